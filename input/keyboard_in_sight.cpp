#include "input/keyboard_in_sight.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/app.h"
#include "model/window_routines.h"
#include "tracking/snapshot.h"
#include "tracking/window_filters.h"
#include "vscreen/screen_metrics.h"

namespace orv {

namespace {

constexpr uint32_t kStyleDisabled = 0x08000000;

// The shell's own windows: they lie on every page and never hold the work.
bool IsShellWindow(const std::string& className) {
    return className == "Shell_TrayWnd" || className == "Shell_SecondaryTrayWnd" || className == "Progman" ||
           className == "WorkerW" || className == "Button";
}

bool InSight(App& app, WindowHandle h) {
    WindowSystem& ws = app.ws();
    if (h == ws.GetDesktopWindow() || !ws.IsWindowVisible(h)) return false;
    const uint32_t style = ws.GetStyle(h);
    if (style & (ws::kStyleMinimize | kStyleDisabled)) return false;
    const uint32_t ex = ws.GetExStyle(h);
    if ((ex & ws::kExStyleToolWindow) && !(ex & ws::kExStyleAppWindow)) return false;
    if (ws.GetWindowProcessId(h) == ws.GetCurrentProcessId()) return false;
    if (IsShellWindow(TrimApiString(ws.GetClassName(h)))) return false;
    Rect r;  // screen pixels
    if (!ReadWindowRect(app.mover, h, r) || r.IsEmpty()) return false;
    // Shown by some monitor: the bounding box of several has gaps, and the
    // desktop's corner may lie left of or above the primary's.
    const std::vector<MonitorInfo> monitors = MonitorsOf(app.state.metrics);
    return std::any_of(monitors.begin(), monitors.end(), [&](const MonitorInfo& m) { return r.Overlaps(m.area); });
}

// A window the move left where it was: one the program does not move, or
// one it does not track. It lies on every page.
bool StaysOnEveryPage(App& app, WindowHandle h) {
    for (int i = 0; i < app.WindowCount; ++i) {
        const WindowEntry& entry = app.WindowTable[static_cast<size_t>(i)];
        if (entry.Handle == h) return !IsMovableWindow(app.windowFacts(), entry);
    }
    return true;
}

}  // namespace

WindowHandle TopWindowInSight(App& app) {
    WindowSystem& ws = app.ws();
    // What came into sight with the page is what the user moved there for;
    // a window kept on every page only when nothing else is there.
    WindowHandle staying = 0;
    for (const WindowHandle h : ws.TopLevelWindows()) {
        if (!InSight(app, h)) continue;
        if (!StaysOnEveryPage(app, h)) return h;
        if (staying == 0) staying = h;
    }
    return staying;
}

WindowHandle KeyboardWindowAfterMove(App& app) {
    // The user took that window along to work on it there, whatever lies
    // above it now.
    const WindowHandle carried = app.state.moves.CarriedWindow;
    if (carried != 0 && InSight(app, carried)) return carried;
    // A step smaller than a page leaves the window the user types in where
    // it can be seen: it keeps the keyboard, whatever the moves did to the
    // z-order (Wine may raise a window moved below it).
    const WindowHandle typing = app.ws().GetForegroundWindow();
    if (typing != 0 && InSight(app, typing) && !StaysOnEveryPage(app, typing)) return typing;
    return TopWindowInSight(app);
}

}  // namespace orv
