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

}  // namespace

WindowHandle TopWindowInSight(App& app) {
    WindowSystem& ws = app.ws();
    const uint32_t ownProcess = ws.GetCurrentProcessId();
    const WindowHandle desktop = ws.GetDesktopWindow();
    const Rect screen{0, 0, app.state.metrics.ScreenSize.w, app.state.metrics.ScreenSize.h};  // pixels
    for (WindowHandle h = ws.GetTopWindow(); h != 0; h = ws.GetNextWindow(h)) {
        if (h == desktop || !ws.IsWindowVisible(h)) continue;
        const uint32_t style = ws.GetStyle(h);
        if (style & (ws::kStyleMinimize | kStyleDisabled)) continue;
        const uint32_t ex = ws.GetExStyle(h);
        if ((ex & ws::kExStyleToolWindow) && !(ex & ws::kExStyleAppWindow)) continue;
        if (ws.GetWindowProcessId(h) == ownProcess) continue;
        if (IsShellWindow(TrimApiString(ws.GetClassName(h)))) continue;
        Rect r;
        if (!ReadWindowRect(app.mover, h, r) || r.IsEmpty() || !r.Overlaps(screen)) continue;
        return h;
    }
    return 0;
}

bool GiveKeyboardToWindowInSight(App& app) {
    const WindowHandle target = TopWindowInSight(app);
    if (target == 0) return false;
    ForceForeground(app.mover, target);
    return true;
}

}  // namespace orv
