#include "vscreen/window_routines.h"

#include "core/app.h"

namespace orv {

namespace {

constexpr uint32_t kPlainMove = ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate;
constexpr uint32_t kPlainSize = ws::kSwpNoMove | ws::kSwpNoZOrder | ws::kSwpNoActivate;
constexpr uint32_t kTopmostChange = ws::kSwpNoActivate | ws::kSwpNoMove | ws::kSwpNoSize;

uint32_t RedrawFlag(Redraw redraw) { return redraw == Redraw::No ? ws::kSwpNoRedraw : 0; }

// SetWindowPos that never waits for another program. A synchronous call to a
// window whose thread has stopped answering blocks until it answers, which
// would freeze the whole program; queued, it is applied when the window
// resumes. Until then its rectangle still shows the old place, so the place it
// is going to have is kept (screen pixels) for the next reader.
void SetWindowPosNeverWaiting(App& app, WindowHandle window, WindowHandle insertAfter, int32_t x, int32_t y,
                              int32_t cx, int32_t cy, uint32_t flags) {
    WindowSystem& ws = app.ws();
    auto& pending = app.state.PendingWindowRects;
    if (!ws.IsHungAppWindow(window)) {
        pending.erase(window);
        ws.SetWindowPos(window, insertAfter, x, y, cx, cy, flags);
        return;
    }
    Rect planned;
    if (!ReadWindowRect(app, window, planned)) return;
    if (!ws.SetWindowPos(window, insertAfter, x, y, cx, cy, flags | ws::kSwpAsyncWindowPos)) return;
    if (!(flags & ws::kSwpNoMove)) planned = planned.Offset(x - planned.left, y - planned.top);
    if (!(flags & ws::kSwpNoSize)) {
        planned.right = planned.left + cx;
        planned.bottom = planned.top + cy;
    }
    pending[window] = planned;
}

}  // namespace

bool ReadWindowRect(App& app, WindowHandle window, Rect& rect) {
    auto& pending = app.state.PendingWindowRects;
    if (!app.ws().GetWindowRect(window, rect)) {
        pending.erase(window);
        return false;
    }
    if (pending.empty()) return true;
    const auto it = pending.find(window);
    if (it == pending.end()) return true;
    // Once the window answers again it has applied its queue: its own
    // rectangle is the truth from then on.
    if (app.ws().IsHungAppWindow(window)) rect = it->second;
    else pending.erase(it);
    return true;
}

void MoveWindowTo(App& app, WindowHandle window, int32_t x, int32_t y, Redraw redraw) {
    SetWindowPosNeverWaiting(app, window, ws::kInsertTop, x, y, 0, 0, kPlainMove | RedrawFlag(redraw));
}

void MoveWindowToVirtual(App& app, WindowHandle window, int32_t x, int32_t y, Redraw redraw) {
    MoveWindowTo(app, window, x - app.state.ViewPos.x, y - app.state.ViewPos.y, redraw);
}

void ResizeWindow(App& app, WindowHandle window, int32_t width, int32_t height, Redraw redraw) {
    SetWindowPosNeverWaiting(app, window, ws::kInsertTop, 0, 0, width, height, kPlainSize | RedrawFlag(redraw));
}

void SizeWindow(App& app, WindowHandle window, int32_t width, int32_t height, Redraw redraw) {
    ResizeWindow(app, window, width, height, redraw);
}

void HideWindow(App& app, WindowHandle window) { app.ws().ShowWindow(window, ws::kShowHide); }

void ShowAndActivate(App& app, WindowHandle window) { app.ws().ShowWindow(window, ws::kShow); }

void ShowNoActivate(App& app, WindowHandle window) { app.ws().ShowWindow(window, ws::kShowNA); }

void SetTopmost(App& app, WindowHandle window) {
    SetWindowPosNeverWaiting(app, window, ws::kInsertTopmost, 0, 0, 0, 0, kTopmostChange);
}

void ClearTopmost(App& app, WindowHandle window) {
    SetWindowPosNeverWaiting(app, window, ws::kInsertNoTopmost, 0, 0, 0, 0, kTopmostChange);
}

void SetThickFrame(App& app, WindowHandle window, ThickFrame frame) {
    uint32_t style = app.ws().GetStyle(window);
    if (frame == ThickFrame::Remove) style &= ~ws::kStyleThickFrame;
    else style |= ws::kStyleThickFrame;
    app.ws().SetStyle(window, style);
}

void ForceForeground(App& app, WindowHandle window) {
    WindowSystem& ws = app.ws();
    // Only a thread attached to the foreground thread's input may take the
    // foreground away from it.
    const uint32_t self = ws.GetCurrentThreadId();
    const uint32_t foregroundThread = ws.GetWindowThreadId(ws.GetForegroundWindow());
    ws.AttachThreadInput(self, foregroundThread, true);
    ws.SetForegroundWindow(window);
    ws.AttachThreadInput(self, foregroundThread, false);
    ws.BringWindowToTop(window);
}

void RepaintScreen(App& app) {
    const Size screen = app.state.ScreenSize;
    app.ws().InvalidateScreenRect({0, 0, screen.w, screen.h});
    // Invalidating client areas is not enough where windows were moved with
    // SWP_NOREDRAW: their frames would stay unpainted (black under Wine).
    app.ws().RedrawAllWindows();
}

}  // namespace orv
