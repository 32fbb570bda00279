#pragma once
// A virtual screen over the sim: the grid, the screen and the view set up as
// the program's set-up leaves them, and the window table filled from the
// world.

#include <cmath>
#include <string>
#include <vector>

#include "core/app.h"
#include "map/lader.h"
#include "map/map_window.h"
#include "tests/support/sim_app.h"
#include "tracking/window_filters.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/view_writer.h"

namespace orv::test {

struct VScreen {
    SimApp s;
    App& app = *s.app;
    sim::SimWorld& world = s.world();

    // relative: VDispMode 1. topLeft: InitPos non-zero. taskbarTop: pixels of
    // a taskbar docked at the top (the work area starts below it).
    void Setup(int hMulti, int vMulti, Size screen, int relative = 0, bool topLeft = false, int taskbarTop = 0) {
        world.screen = screen;
        world.workArea = {0, taskbarTop, screen.w, screen.h - (taskbarTop ? 0 : 40)};
        RuntimeState& st = app.state;
        ViewWriter::Metrics(st).ScreenSize = screen;
        ViewWriter::Metrics(st).TwipsPerPixel = {15, 15};
        ViewWriter::Metrics(st).WorkArea = {0, taskbarTop * 15, screen.w * 15, (world.workArea.bottom - taskbarTop) * 15};
        app.settings.hMulti = static_cast<int16_t>(hMulti);
        app.settings.vMulti = static_cast<int16_t>(vMulti);
        app.settings.VDispMode = static_cast<int16_t>(relative);
        app.settings.InitPos = topLeft ? 1 : 0;
        LoadBuiltInExclusions(app.rules);
        // The program's own set-up: start view, scroll ranges, the map shown.
        InitVirtualScreen(app);
    }

    // Setup on the monitors of `monitors` (none: the one 1024 x 768 screen),
    // measured as start-up measures them, the view on the centre page.
    void SetupOn(const std::vector<MonitorInfo>& monitors, int hMulti = 3, int vMulti = 3) {
        world.monitors = monitors;
        Setup(hMulti, vMulti, {1024, 768});
        MeasureMonitors(app.ws(), ViewWriter::Metrics(app.state));
        InitVirtualScreen(app);
    }

    WindowHandle Add(const std::string& className, Rect rect, uint32_t processId = 1000,
                     const std::string& exe = "app.exe") {
        return world.AddAppWindow(className, className + " window", rect, processId, exe);
    }

    // The table as a rebuild makes it: visible top-level windows in z-order,
    // all detected now.
    void Rescan() {
        app.WindowTable.clear();
        const auto now = static_cast<int32_t>(std::nearbyint(app.clock().SecondsSinceMidnight()));
        for (WindowHandle h : world.ZOrder()) {
            const sim::SimWindow& w = world.Get(h);
            if (!(w.style & ws::kStyleVisible)) continue;
            WindowEntry& e = app.WindowTable.emplace_back();
            e.Handle = h;
            e.Title = w.title;
            e.ClassName = w.className;
            e.Flags = FlagVisible;
            if (w.style & ws::kStyleMinimize) e.Flags |= FlagMinimized;
            if (w.style & ws::kStyleMaximize) e.Flags |= FlagMaximized;
            e.FirstSeen = now;
            e.ProcessId = w.processId;
            e.ExeName = w.exeName;
        }
        app.WindowCount = static_cast<int32_t>(app.WindowTable.size());
    }

    WindowEntry* EntryOf(WindowHandle h) {
        for (int i = 0; i < app.WindowCount; ++i)
            if (app.WindowTable[static_cast<size_t>(i)].Handle == h) return &app.WindowTable[static_cast<size_t>(i)];
        return nullptr;
    }

    Rect RectOf(WindowHandle h) { return world.Get(h).rect; }
    Point TopLeft(WindowHandle h) { return {RectOf(h).left, RectOf(h).top}; }
    // Where a window lies on the virtual screen (virtual pixels). In relative
    // mode the view stays put and only ViewOffset tells how far it went.
    Point VirtualTopLeft(WindowHandle h) {
        const Point view = app.settings.VDispMode == 1 ? app.state.view.ViewOffset : app.state.view.ViewPos;
        return {RectOf(h).left + view.x, RectOf(h).top + view.y};
    }
};

}  // namespace orv::test
