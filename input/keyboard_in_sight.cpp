#include "input/keyboard_in_sight.h"

#include <string>

#include "core/app.h"
#include "tracking/snapshot.h"
#include "vscreen/window_routines.h"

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
    const Rect screen = app.mover.Coords().Desktop();  // screen pixels
    Rect r;
    return ReadWindowRect(app.mover, h, r) && !r.IsEmpty() && r.Overlaps(screen);
}

}  // namespace

WindowHandle TopWindowInSight(App& app) {
    WindowSystem& ws = app.ws();
    for (const WindowHandle h : ws.TopLevelWindows())
        if (InSight(app, h)) return h;
    return 0;
}

WindowHandle KeyboardWindowAfterMove(App& app) {
    // The user took that window along to work on it there, whatever lies
    // above it now.
    const WindowHandle carried = app.state.moves.CarriedWindow;
    if (carried != 0 && InSight(app, carried)) return carried;
    return TopWindowInSight(app);
}

bool GiveKeyboardToWindowInSight(App& app) {
    const WindowHandle target = TopWindowInSight(app);
    if (target == 0) return false;
    ForceForeground(app.mover, target);
    return true;
}

}  // namespace orv
