#pragma once
// A started program over the sim, with the options dialog driven by a test:
// the driver runs while the dialog is shown modally and presses its buttons.

#include <functional>
#include <string>

#include "core/app.h"
#include "map/lader.h"
#include "tests/support/sim_app.h"
#include "tracking/window_table.h"
#include "ui/frm_config.h"
#include "ui/system_menu.h"

namespace orv::test {

struct Options {
    SimApp s;
    App& app = *s.app;
    sim::SimWorld& world = s.world();
    sim::SimToolkit& ui = s.sim.ui;
    int writes = 0;

    Options() {
        world.layered = true;
        s.sim.files.onWrite = [this](const std::string&) { ++writes; };
    }
    bool Start() {
        const bool started = s.Start();
        writes = 0;
        return started;
    }
    // Opens the dialog from the system menu; `act` works on the open dialog.
    void Open(std::function<void(FrmConfig&)> act) {
        ui.modalDrivers["frmConfig"] = [act](ui::Form& f) { act(static_cast<FrmConfig&>(f)); };
        ui::MenuItem& item = app.lader().mnuConfig;
        ASSERT_TRUE(item.enabled && item.Click) << "the options item works";
        item.Click();
    }
    // Another program's window, already in the window table.
    WindowHandle AddWindow(const std::string& className, Rect rect) {
        const WindowHandle h = world.AddAppWindow(className, className + " window", rect);
        ScanNewWindows(app);
        return h;
    }
    std::string Ini() { return s.FileText("orvane.ini"); }
    bool IniHas(const std::string& line) { return Ini().find("\r\n" + line + "\r\n") != std::string::npos; }
};

}  // namespace orv::test
