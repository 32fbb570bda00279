#pragma once
// The running program over the sim for the shell's tests: two other
// programs' windows, a settings file planted before start if wanted, the
// poll tick driven through time. A plain struct, so a table of cases can
// build one per row.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/app.h"
#include "ui/form1.h"
#include "map/lader.h"
#include "tests/support/sim_app.h"
#include "ui/frm_caret.h"
#include "ui/system_menu.h"

namespace orv::test {

struct Shell {
    SimApp s;
    App& app = *s.app;
    sim::SimWorld& world = s.world();
    RuntimeState& st = app.state;
    WindowHandle notepad = 0;
    WindowHandle editor = 0;

    // Lines of "orvane.ini" read at start (CR LF added).
    void PlantSettings(std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        s.sim.files.WriteFile(s.sim.files.PathOf("orvane.ini"), text);
    }
    // Start-up; `configure` changes settings afterwards, as the running
    // program would see them. Then notepad in front and the warm-up passed.
    void Boot(const std::function<void(Settings&)>& configure = {}) {
        notepad = world.AddAppWindow("Notepad", "memo", {100, 100, 500, 400}, 2000, "notepad.exe");
        editor = world.AddAppWindow("Editor", "text", {200, 150, 700, 500}, 3000, "editor.exe");
        ASSERT_TRUE(s.Start());
        if (configure) configure(app.settings);
        world.cursor = {512, 384};
        world.SetForeground(notepad);
        Ticks(6);
        st.DebugLogText.clear();
    }
    void Ticks(int n = 1) { s.sim.ui.Advance(static_cast<uint32_t>(app.settings.Interval) * static_cast<uint32_t>(n)); }
    size_t LogCount(const std::string& text) const {
        size_t n = 0;
        for (size_t at = st.DebugLogText.find(text); at != std::string::npos; at = st.DebugLogText.find(text, at + 1)) ++n;
        return n;
    }

    Form1& form() { return app.form1(); }
    Lader& map() { return app.lader(); }
    FrmCaret& caret() { return app.frmCaret(); }
    sim::SimToolkit& kit() { return s.sim.ui; }
    // The window's place in screen pixels.
    Rect RectOf(WindowHandle h) { return world.Get(h).rect; }
};

}  // namespace orv::test
