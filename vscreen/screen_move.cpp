#include "vscreen/screen_move.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/scope_guards.h"
#include "model/window_routines.h"
#include "platform/rounding.h"
#include "tracking/refused_moves.h"
#include "tracking/window_filters.h"
#include "vscreen/mascot_groups.h"
#include "vscreen/monitor_pages.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/view_writer.h"

namespace orv {

namespace {

// A short move redraws every window as it goes; a longer one redraws only the
// windows that end on the screen and repaints once what the others uncover,
// which avoids a cascade of repaints when a whole page changes at once. dx,
// dy in pixels.
bool IsSmallMove(int32_t dx, int32_t dy) { return -100 < dx && dx < 100 && -45 < dy && dy < 45; }

// Keeps the view inside the virtual screen (virtual pixels).
void ClampToViewRange(const App& app, int32_t& x, int32_t& y) {
    x = std::max<int32_t>(std::min<int32_t>(x, app.ViewRange.w), 0);
    y = std::max<int32_t>(std::min<int32_t>(y, app.ViewRange.h), 0);
}

enum class Rounding { Nearest, Down };

// A monitor with its own pages always shows a whole page: a page step moves
// its windows by whole desktops, so none lands on another monitor. Virtual
// pixels; `page` is the desktop's size.
void SnapToPage(Size page, int32_t& x, int32_t& y, Rounding rounding = Rounding::Nearest) {
    const auto snap = [rounding](int32_t& v, int32_t size) {
        if (size <= 0) return;
        const int64_t n = rounding == Rounding::Down ? FloorDiv(v, size) : FloorDiv(int64_t{v} * 2 + size, 2 * int64_t{size});
        v = static_cast<int32_t>(n * size);
    };
    snap(x, page.w);
    snap(y, page.h);
}

// The window that travels with the view: the one the map was last opened
// beside, when the user asked for that.
bool TravelsWithView(App& app, WindowHandle window) {
    return window == app.state.foreground.LastActiveWindow && app.state.map.MapAtCaret != 0 && app.settings.TakeSticked != 0;
}

// Owner chains are short; a longer one is a loop.
constexpr int kOwnerDepthLimit = 32;

// The window at the top of `window`'s owner chain: itself when it has no owner.
WindowHandle RootOwnerOf(WindowSystem& ws, WindowHandle window) {
    for (int depth = 0; depth < kOwnerDepthLimit; ++depth) {
        const WindowHandle owner = ws.GetOwner(window);
        if (owner == 0) return window;
        window = owner;
    }
    return window;
}

// A window of the table to be moved: entry `index`, read at `from`, going
// `to` (screen pixels).
struct PlannedMove {
    int index;
    Rect from;
    Point to;
};

// The move of every managed window by (dx, dy) pixels, handed to `take` as
// soon as the window is read, from the bottom of the z-order up: a window
// that leaves uncovers the ones beneath it, and those have already gone by
// then, so nothing repaints only to move. Mascot groups are moved here, by
// their own code.
void PlanMoves(App& app, MoveBatch& batch, int32_t dx, int32_t dy, bool mascotsPresent, WindowHandle carried,
               const std::function<void(const PlannedMove&)>& take) {
    RuntimeState& st = app.state;
    // A carried dialog brings its owner and the owner's other windows along:
    // left on another page, an owner a modal dialog has disabled could not be
    // reached, and the dialog would be cut off from its program.
    const WindowHandle carriedGroup = carried != 0 ? RootOwnerOf(app.ws(), carried) : 0;
    const std::vector<MonitorInfo> monitors = MonitorsOf(st.metrics);
    // With pages for each monitor only the acting monitor's windows go.
    const bool perMonitor = OwnPagesPerMonitor(app.settings, st);
    const Rect desktop = DesktopRect(st.metrics);
    for (int i = app.WindowCount - 1; i >= 0; --i) {
        const WindowEntry& entry = app.WindowTable[static_cast<size_t>(i)];
        Rect rect;
        // A window that has gone since the table was built is simply passed over.
        if (!ReadWindowRect(app.mover, entry.Handle, rect)) continue;
        if (!IsMovableWindow(app.windowFacts(), entry)) continue;
        if (TravelsWithView(app, entry.Handle) || entry.Handle == carried) continue;
        if (carriedGroup != 0 && RootOwnerOf(app.ws(), entry.Handle) == carriedGroup) continue;
        // Minimised, or hidden away by its own program: on no page.
        if (IsParkedPlace(rect)) continue;
        // A held monitor keeps its windows through every page change; one
        // the user drags onto it stays from then on.
        if (OnHeldMonitor(app.settings, monitors, rect)) continue;
        if (perMonitor && HomeMonitorOf(monitors, desktop, rect) != st.view.ActingMonitor) continue;
        // Moved beyond the reach, the window could end past the system's
        // range, which would cut the move short: it stays where it is.
        if (IsParkedPlace(rect.Offset(dx, dy))) {
            app.log.Add("beyond reach: " + entry.ClassName + " " + std::to_string(rect.left) + "," +
                                 std::to_string(rect.top));
            continue;
        }
        const bool inGroup = IsInMascotGroup(app, entry.Handle);
        if (app.settings.Mikire == 0 || !inGroup || !mascotsPresent) {
            // The window being dragged by its title bar is carried to the new page.
            if (st.foreground.TitleDragWindow != 0 && st.foreground.TitleDragWindow == entry.Handle) continue;
            take({i, rect, {rect.left + dx, rect.top + dy}});
        } else {
            batch.MovedElsewhere(i);
            MoveMascotGroup(app, i, rect, dx);
        }
    }
}

void MakeMove(App& app, MoveBatch& batch, const PlannedMove& move, bool smallMove) {
    const WindowHandle window = app.WindowTable[static_cast<size_t>(move.index)].Handle;
    if (smallMove) MoveWindowTo(app.mover, window, move.to.x, move.to.y, Redraw::Yes);
    else batch.Move(move.index, move.from, move.to.x, move.to.y);
}

// An owner is handed its paints only once nothing else waits in its queue:
// the moves out of sight queued right behind those in sight would hold the
// new page unpainted until the last of them was applied. So the windows in
// sight are given the moment to land and paint first. A window that makes
// no progress (its owner busy, or it keeps itself in place) holds the rest
// up no longer than kPageStallMs.
constexpr uint32_t kPageStallMs = 40;
constexpr uint32_t kPageWaitLimitMs = 1500;

void WaitForThePage(App& app, const std::vector<PlannedMove>& seen) {
    struct Landing {
        WindowHandle window;
        Point to;  // screen pixels
    };
    std::vector<Landing> waiting;
    waiting.reserve(seen.size());
    for (const PlannedMove& move : seen)
        waiting.push_back({app.WindowTable[static_cast<size_t>(move.index)].Handle, move.to});
    WindowSystem& ws = app.ws();
    const Rect desktop = app.mover.Coords().Desktop();
    const uint32_t start = app.clock().TickCount();
    uint32_t lastProgress = start;
    // An owner applies its moves in the order they were queued: each round
    // asks about the windows from the first still waiting on, and stops at
    // the first that is not there yet, so waiting costs the owners (who
    // share the system's server with us) next to nothing.
    size_t next = 0;
    while (true) {
        const size_t before = next;
        for (; next < waiting.size(); ++next) {
            const Landing& l = waiting[next];
            // The window's own rectangle and update region: asked of the
            // system, not of the window.
            Rect live;
            if (!ws.GetWindowRect(l.window, live)) continue;
            if (live.left != l.to.x || live.top != l.to.y) break;
            if (live.Overlaps(desktop) && ws.HasUnpaintedArea(l.window)) break;
        }
        const uint32_t now = app.clock().TickCount();
        if (next > before) lastProgress = now;
        if (next == waiting.size() || now - lastProgress >= kPageStallMs || now - start >= kPageWaitLimitMs) return;
        app.ui().WaitForInput(1);
        app.ui().PumpMessages();
    }
}

// Moves every managed window by (dx, dy) pixels in `order`; a long move
// repaints what the leaving windows uncover once they are on their way.
void MoveWindows(App& app, MoveBatch& batch, int32_t dx, int32_t dy, bool smallMove, bool mascotsPresent,
                 WindowHandle carried, MoveOrder order) {
    if (order == MoveOrder::ZOrder) {
        PlanMoves(app, batch, dx, dy, mascotsPresent, carried,
                  [&](const PlannedMove& move) { MakeMove(app, batch, move, smallMove); });
        app.ui().PumpMessages();
        if (!smallMove) batch.RepaintUncovered();
        return;
    }
    // A window in sight is moved as soon as it is read, so its owner starts
    // on the page at once; those that stay out of sight are moved unseen
    // afterwards: the user waits for the page, not for them.
    const Rect desktop = app.mover.Coords().Desktop();
    std::vector<PlannedMove> seen, unseen;
    PlanMoves(app, batch, dx, dy, mascotsPresent, carried, [&](const PlannedMove& move) {
        if (!IsSeenMove(desktop, move.from, move.to)) {
            unseen.push_back(move);
            return;
        }
        MakeMove(app, batch, move, smallMove);
        seen.push_back(move);
    });
    app.ui().PumpMessages();
    // With every window in sight, the one repaint at the end is the whole of it.
    if (!unseen.empty()) {
        if (!smallMove) batch.RepaintUncoveredSoFar();
        WaitForThePage(app, seen);
        if (!smallMove) batch.RepaintUncoveredSoFar();
    }
    for (const PlannedMove& move : unseen) MakeMove(app, batch, move, smallMove);
    app.ui().PumpMessages();
    // What the first repaint had to leave: windows whose owners had not yet
    // taken them away.
    if (!smallMove) batch.RepaintUncovered();
}

std::string CarriedClassName(App& app, WindowHandle window) {
    for (int i = 0; i < app.WindowCount; ++i)
        if (app.WindowTable[static_cast<size_t>(i)].Handle == window) return app.WindowTable[static_cast<size_t>(i)].ClassName;
    return {};
}

}  // namespace

void ScreenMove(App& app, int32_t x, int32_t y, WindowHandle carried, MoveOrder order) {
    RuntimeState& st = app.state;
    Report(app.events.ScreenMoveAsked);
    // A request made inside another move's yields (the scroll bars that move
    // brings along, a timer) is dropped: that move is making the view anyway.
    if (st.activity.ScreenMoveActive()) return;
    // One made while the table is rebuilt is what the user asked for (a key,
    // a menu command): it is made once the rebuild ends. Only the last one
    // counts, as each names the whole view.
    if (st.activity.ScanActive()) {
        ViewWriter::Moves(st).DeferredViewMove = Point{x, y};
        ViewWriter::Moves(st).DeferredCarriedWindow = carried;
        return;
    }
    ViewWriter::Moves(st).DeferredViewMove.reset();
    ViewWriter::Moves(st).DeferredCarriedWindow = 0;

    const BusyScope busy(st);
    const ScreenMoveScope moving(st);
    app.ui().PumpMessages();

    const bool perMonitor = OwnPagesPerMonitor(app.settings, st);
    if (perMonitor) {
        KeepMonitorViews(st);
        SnapToPage(st.metrics.ScreenSize, x, y);
    }
    // In relative mode the view is unbounded and the scroll bars stay put.
    if (app.settings.VDispMode == 0) {
        ClampToViewRange(app, x, y);
        if (perMonitor) SnapToPage(st.metrics.ScreenSize, x, y, Rounding::Down);
        Report(app.events.ViewChosen, Point{x, y});
    }

    const bool mascotsPresent = UpdateMascotGroups(app);
    const Point old = st.view.ViewPos;
    const int32_t dx = old.x - x;
    const int32_t dy = old.y - y;
    app.log.Add("screenmove:" + std::to_string(old.x) + "," + std::to_string(old.y) + " -> " +
                         std::to_string(x) + "," + std::to_string(y) + " :" + std::to_string(dx) + "," +
                         std::to_string(dy) + "\\");
    const bool smallMove = IsSmallMove(dx, dy);
    app.log.Add(" windowcount: " + std::to_string(app.WindowCount));

    MoveBatch batch(app.mover, app.TableView());
    // Only what the moves uncovered is repainted: the arriving windows paint themselves.
    MoveWindows(app, batch, dx, dy, smallMove, mascotsPresent, carried, order);
    // A window whose move the system refused stays, and is told of now.
    ReportImmovableWindows({app.mover, app.TableView(), app.log, app.events});
    if (carried != 0 && (dx != 0 || dy != 0))
        app.log.Add("carry:" + std::to_string(static_cast<int32_t>(carried)) + "/" +
                             CarriedClassName(app, carried));

    app.ui().PumpMessages();
    app.ui().PumpMessages();

    // The windows that came back have had their moves applied by now, where
    // their owners answer; a rebuild sees to the others.
    RestoreSizesAfterReturn(app.mover);

    // Only now, with every window moved: code that ran in the yields saw the
    // old view throughout.
    ViewWriter::View(st).ViewPos = app.settings.VDispMode == 1 ? ViewWriter::View(st).InitialViewPos : Point{x, y};
    ViewWriter::View(st).ViewOffset.x -= dx;
    ViewWriter::View(st).ViewOffset.y -= dy;
    if (perMonitor) ViewWriter::View(st).MonitorViews[ViewWriter::View(st).ActingMonitor] = ViewWriter::View(st).ViewPos;
    // A move that changes nothing leaves the last carry standing: a held
    // key repeating against the grid's edge still has its window along.
    if (dx != 0 || dy != 0) ViewWriter::Moves(st).CarriedWindow = carried;
    Report(app.events.ViewMoved);
    Report(app.events.WindowsMoved);
}

void MakeDeferredScreenMove(App& app) {
    RuntimeState& st = app.state;
    if (!st.moves.DeferredViewMove || st.activity.ScanActive()) return;
    const Point target = *st.moves.DeferredViewMove;
    const WindowHandle carried = st.moves.DeferredCarriedWindow;
    ViewWriter::Moves(st).DeferredViewMove.reset();
    ViewWriter::Moves(st).DeferredCarriedWindow = 0;
    ScreenMove(app, target.x, target.y, carried);
}

void ScreenMoveX(App& app, int32_t x) { ScreenMove(app, x, app.state.view.ViewPos.y); }

void ScreenMoveY(App& app, int32_t y) { ScreenMove(app, app.state.view.ViewPos.x, y); }

void JumpToInitialPos(App& app) {
    RuntimeState& st = app.state;
    const BusyDepthCleared cleared(st);
    // In relative mode the way back is the whole distance travelled.
    const Point target = app.settings.VDispMode == 1
                             ? Point{st.view.ViewPos.x - st.view.ViewOffset.x, st.view.ViewPos.y - st.view.ViewOffset.y}
                             : st.view.InitialViewPos;
    if (OwnPagesPerMonitor(app.settings, st)) {
        // Every monitor goes home, the one acting last.
        const std::size_t acting = st.view.ActingMonitor;
        KeepMonitorViews(st);
        for (std::size_t m = st.view.MonitorViews.size(); m-- > 0;) {
            const std::size_t index = m == acting ? 0 : m == 0 ? acting : m;
            ActOnMonitor(app, index);
            ScreenMove(app, target.x, target.y);
        }
    } else {
        ScreenMove(app, target.x, target.y);
    }
    // Bounded like every such wait: a level that never falls must not freeze the program.
    const uint32_t start = app.clock().TickCount();
    while (st.activity.BusyDepth() > 0 && app.clock().TickCount() - start < kOperationWaitLimitMs) app.ui().PumpMessages();
    if (!st.map.MapVisible) Report(app.events.MapWanted);
}

void ForgetCarriedWindow(RuntimeState& state) { ViewWriter::Moves(state).CarriedWindow = 0; }

void DropDeferredScreenMove(RuntimeState& state) { ViewWriter::Moves(state).DeferredViewMove.reset(); }

}  // namespace orv
