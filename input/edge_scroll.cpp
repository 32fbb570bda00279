#include "input/edge_scroll.h"

#include <cmath>

#include "core/app.h"
#include "input/carry_window.h"
#include "input/hotkeys.h"
#include "input/input_writer.h"
#include "model/sight.h"
#include "model/window_routines.h"
#include "platform/rounding.h"
#include "vscreen/monitor_pages.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"

namespace orv {

namespace {

constexpr int kWinAlone = 8;
constexpr int kWinCtrl = 10;
// A drag near the edge is caught this far inside the work area (pixels), so
// the window's own frame can still reach the edge before the view moves.
constexpr double kDragInset = 8;
constexpr int32_t kTitleBarDepth = 20;  // pixels below the window's top edge

// Win alone would scroll whenever the user opens the Start menu near an edge.
int EffectiveMask(int mask) { return mask == kWinAlone ? kWinCtrl : mask; }

// Screen pixels; a point beyond any of them is at the edge.
struct EdgeBox {
    int32_t left, top, right, bottom;
};

EdgeBox DragEdgeBox(const ScreenMetrics& metrics) {
    const auto& wa = metrics.WorkArea;  // twips
    const TwipsScale& tpp = metrics.TwipsPerPixel;
    return {RoundToInt(tpp.PixelsX(wa.left) + kDragInset), RoundToInt(tpp.PixelsY(wa.top) + kDragInset),
            RoundToInt(tpp.PixelsX(wa.left + wa.width) - kDragInset),
            RoundToInt(tpp.PixelsY(wa.top + wa.height) - kDragInset)};
}

// With several monitors the edges are those of the monitor under the pointer
// (its work area while dragging), and only where no other monitor lies
// beyond: between two monitors the pointer just crosses over. An edge that
// does not count is pushed out of reach.
EdgeBox DesktopEdgeBox(const std::vector<MonitorInfo>& monitors, Point pointer, bool dragging) {
    constexpr int32_t kNever = 1 << 30;
    const MonitorInfo& m = monitors[MonitorIndexOf(monitors, {pointer.x, pointer.y, pointer.x + 1, pointer.y + 1})];
    const OuterEdges outer = OuterEdgesAt(monitors, m, pointer);
    const Rect& r = dragging ? m.work : m.area;
    const int32_t inset = dragging ? static_cast<int32_t>(kDragInset) : 2;
    return {outer.left ? r.left + inset : -kNever, outer.top ? r.top + inset : -kNever,
            outer.right ? r.right - inset : kNever, outer.bottom ? r.bottom - inset : kNever};
}

}  // namespace

void EdgeAndKeyMoveStep(App& app, int modifierState, Point pointer, WindowHandle foreground, const Rect& foregroundRect) {
    const Settings& s = app.settings;
    RuntimeState& st = app.state;
    if ((s.MoveEnabled == 0 && s.KeyEnabled == 0) || st.activity.BusyDepth() != 0) return;

    const Rect& r = foregroundRect;
    const bool onTitleBar = r.left < pointer.x && pointer.x < r.right && r.top < pointer.y && pointer.y < r.top + kTitleBarDepth;
    const bool dragging = (app.ws().GetKeyState(ws::kVkLButton) & 0x8000) && (s.DragWindow == 0 || (s.DragWindow == 1 && onTitleBar));

    const Rect desktop = DesktopRect(st.metrics);
    EdgeBox box{desktop.left + 2, desktop.top + 2, desktop.right - 2, desktop.bottom - 2};
    if (st.metrics.Monitors.size() > 1) box = DesktopEdgeBox(st.metrics.Monitors, pointer, dragging);
    else if (dragging) box = DragEdgeBox(app.state.metrics);
    if (dragging) {
        // ScreenMove leaves this window under the pointer: it is carried along.
        InputWriter::Foreground(st).TitleDragWindow = foreground;
    }

    const auto& down = st.keys.ActionKeyDown;
    const bool atEdge = (pointer.x < box.left || pointer.x > box.right || pointer.y < box.top || pointer.y > box.bottom) &&
                        s.MoveEnabled != 0;
    const bool keysHeld = (down[0] + down[1] + down[2] + down[3]) != 0 && st.keys.KeyRepeatDelay == 0 && s.KeyEnabled != 0;
    if (!atEdge && !keysHeld) return;

    int32_t stepX = 0, stepY = 0;
    const bool pageModifiers = modifierState == EffectiveMask(s.MoveMask | s.PageMask);
    const bool moveModifiers = modifierState == EffectiveMask(s.MoveMask);
    if (pageModifiers || (s.MapMoveSnap != 0 && moveModifiers)) {
        stepX = PageStepX(app.state);
        stepY = PageStepY(app.state);
    } else if (moveModifiers) {
        stepX = stepY = 4 * st.MoveUnit;
    }

    // Key deltas come from the held flags alone, whether or not they repeat yet.
    int32_t kx, ky;
    const bool carry = CarryModifiersHeld(s, modifierState);
    if ((modifierState | s.PageMask) == modifierState || s.MapMoveSnap != 0 || carry) {
        kx = PageStepX(app.state) * (down[3] - down[2]);
        ky = PageStepY(app.state) * (down[1] - down[0]);
    } else {
        kx = 4 * st.MoveUnit * (down[3] - down[2]);
        ky = 4 * st.MoveUnit * (down[1] - down[0]);
    }
    if (kx == 0 && ky == 0 && stepX == 0) return;

    // Asked before the hand-over's target is forgotten.
    const WindowHandle carried = carry && (kx != 0 || ky != 0) ? WindowToCarry(app) : 0;
    InputWriter::Keys(st).HotkeyTarget = 0;
    app.mapView().Show();
    if (dragging) ForceForeground(app.mover, foreground);
    const bool byKeys = kx != 0 || ky != 0;
    if (!byKeys) {
        kx = pointer.x < box.left ? -stepX : pointer.x > box.right ? stepX : 0;
        ky = pointer.y < box.top ? -stepY : pointer.y > box.bottom ? stepY : 0;
    }
    ActOnPointerMonitor(app.settings, app.state, app.ws());
    const Point before = st.view.ViewPos;
    ScreenMove(app, st.view.ViewPos.x + kx, st.view.ViewPos.y + ky, carried);
    if (byKeys) NoteKeyMove(app.state, app.iconWindow(), before);
}

}  // namespace orv
