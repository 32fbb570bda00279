#include "model/window_routines.h"

#include <algorithm>
#include <iterator>
#include <utility>


namespace orv {

namespace {

constexpr uint32_t kPlainMove = ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate;
constexpr uint32_t kPlainSize = ws::kSwpNoMove | ws::kSwpNoZOrder | ws::kSwpNoActivate;
constexpr uint32_t kTopmostChange = ws::kSwpNoActivate | ws::kSwpNoMove | ws::kSwpNoSize;

// A window still at the place it had when its moves were queued, this long
// after the last of them, while the system does not call it hung, has
// answered and not taken them (a window may keep itself in place): its own
// rectangle is the truth again. Longer than the 5 s after which the system
// calls a silent window hung.
constexpr uint32_t kPlanPatienceMs = 6000;

// Plans kept beyond one per table entry before those of gone windows are sought out.
constexpr size_t kPlansBeyondTable = 64;

uint32_t RedrawFlag(Redraw redraw) { return redraw == Redraw::No ? ws::kSwpNoRedraw : 0; }

// Where a SetWindowPos with these arguments puts a window now at `current`.
Rect PlannedRect(Rect current, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
    if (!(flags & ws::kSwpNoMove)) current = current.Offset(x - current.left, y - current.top);
    if (!(flags & ws::kSwpNoSize)) {
        current.right = current.left + cx;
        current.bottom = current.top + cy;
    }
    return current;
}

// Reads the window's own rectangle (`live`) and settles its plan against it;
// `rect` is where the window is going. False when the window has gone.
bool ReadLiveAndPlanned(WindowMover& mover, WindowHandle window, Rect& live, Rect& rect) {
    auto& plans = mover.PendingMoves;
    if (!mover.ws().GetWindowRect(window, live)) {
        plans.erase(window);
        rect = live;
        return false;
    }
    rect = live;
    if (plans.empty()) return true;
    const auto it = plans.find(window);
    if (it == plans.end()) return true;
    WindowMover::PendingMove& plan = it->second;
    const bool recent = mover.clock().TickCount() - plan.queuedAtMs < kPlanPatienceMs;
    if (live == plan.steps.back()) {
        // There and back again (a page move, then a gather): still where it
        // started, it may have taken none of the moves yet. The plan stays
        // while they can still come, so a read that catches the window part
        // of the way knows where it ends.
        const bool roundTrip = live == plan.from && std::any_of(plan.steps.begin(), plan.steps.end() - 1,
                                                                [&](const Rect& r) { return r != live; });
        if (!roundTrip || !(recent || mover.ws().IsHungAppWindow(window))) plans.erase(it);
        return true;
    }
    // Seen part of the way: the moves up to there are applied.
    const auto step = std::find(plan.steps.rbegin() + 1, plan.steps.rend(), live);
    if (step != plan.steps.rend()) {
        plan.steps.erase(plan.steps.begin(), step.base());
        plan.from = live;
    }
    const bool waiting = live == plan.from && (recent || mover.ws().IsHungAppWindow(window));
    // Anywhere else, something after our moves placed it: it is where it is.
    if (!waiting) {
        plans.erase(it);
        return true;
    }
    rect = plan.steps.back();
    return true;
}

// Whose window it is, when the caller already knows.
enum class Owner { Ask, Program, Other };

// SetWindowPos that never waits for another program. A synchronous call to
// another thread's window waits until its owner has handled it, and an owner
// that is busy or has stopped answering would freeze the whole program; queued,
// the move is applied when the owner next answers. The place it is going to is
// kept for the next reader. `current` is where ReadWindowRect last put it.
//
// Another program's window is never moved from a parked place, nor to a
// place beyond the reach: the system would cut a move past its coordinate
// range short, and the window would come back off by the part cut off.
// False when the call was not made or failed.
bool SetWindowPosNeverWaiting(WindowMover& mover, WindowHandle window, const Rect* current, Owner owner,
                              WindowHandle insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
    WindowSystem& ws = mover.ws();
    if (owner == Owner::Program || (owner == Owner::Ask && IsOwnThreadWindow(mover, window)))
        return ws.SetWindowPos(window, insertAfter, x, y, cx, cy, flags);
    Rect live, planned;
    if (current) {
        planned = *current;
        live = *current;  // with no plan of its own, what was read is the window's own rectangle
    } else if (!ReadLiveAndPlanned(mover, window, live, planned)) {
        return false;
    }
    const Rect target = PlannedRect(planned, x, y, cx, cy, flags);
    if (!(flags & ws::kSwpNoMove) && (IsParkedPlace(planned) || IsParkedPlace(target))) return false;
    if (!ws.SetWindowPos(window, insertAfter, x, y, cx, cy, flags | ws::kSwpAsyncWindowPos)) {
        // A window that is there and still cannot be moved belongs to a
        // program with higher rights than ours: the system refuses every move.
        if (!(flags & ws::kSwpNoMove) && ws.IsWindow(window))
            mover.Immovable.Mark(window, Refusal::CallFails, ws.GetWindowProcessId(window));
        return false;
    }
    auto& plans = mover.PendingMoves;
    auto it = plans.find(window);
    if (it == plans.end()) {
        if (target == live) return true;
        it = plans.emplace(window, WindowMover::PendingMove{live, {}, 0}).first;
    }
    it->second.steps.push_back(target);
    it->second.queuedAtMs = mover.clock().TickCount();
    return true;
}

void ShowNeverWaiting(WindowMover& mover, WindowHandle window, int command) {
    if (IsOwnThreadWindow(mover, window)) mover.ws().ShowWindow(window, command);
    else mover.ws().ShowWindowAsync(window, command);
}

}  // namespace

bool WindowMover::MixedDpi() const {
    return std::any_of(monitors_.begin(), monitors_.end(),
                       [&](const MonitorInfo& m) { return m.dpi != monitors_.front().dpi; });
}

bool PendingDestination(const WindowMover& mover, WindowHandle window, Rect& rect) {
    const auto it = mover.PendingMoves.find(window);
    if (it == mover.PendingMoves.end() || it->second.steps.empty()) return false;
    rect = it->second.steps.back();
    return true;
}

bool ReadWindowRect(WindowMover& mover, WindowHandle window, Rect& rect) {
    Rect live;
    return ReadLiveAndPlanned(mover, window, live, rect);
}

bool ReadVisibleFrame(WindowMover& mover, WindowHandle window, Rect& frame, FrameBorders& borders) {
    Rect r;
    if (!ReadWindowRect(mover, window, r)) {
        frame = r;
        borders = {};
        return false;
    }
    borders = InvisibleBorders(mover.ws(), window);
    frame = FrameOf(r, borders);
    return true;
}

void RestoreSizesAfterReturn(WindowMover& mover) {
    WindowSystem& ws = mover.ws();
    const Rect desktop = mover.Coords().Desktop();
    auto& away = mover.SizesAway;
    for (auto it = away.begin(); it != away.end();) {
        const WindowHandle window = it->first;
        // Read through its plan, which the read settles: with none left, the
        // rectangle is the window's own.
        Rect live;
        if (!ReadWindowRect(mover, window, live)) {
            it = away.erase(it);
            continue;
        }
        // Still away, or its move back not applied yet (then the DPI is not
        // the one it lands at either).
        if (!live.Overlaps(desktop) || mover.PendingMoves.count(window)) {
            ++it;
            continue;
        }
        const WindowMover::SizeAway left = it->second;
        it = away.erase(it);
        if (ws.GetWindowDpi(window) != left.dpi || (live.Width() == left.size.w && live.Height() == left.size.h)) continue;
        ResizeWindow(mover, window, left.size.w, left.size.h, Redraw::Yes);
    }
}

bool IsOwnThreadWindow(WindowMover& mover, WindowHandle window) {
    WindowSystem& ws = mover.ws();
    const uint32_t thread = ws.GetWindowThreadId(window);
    return thread != 0 && thread == ws.GetCurrentThreadId();
}

void MoveWindowTo(WindowMover& mover, WindowHandle window, int32_t x, int32_t y, Redraw redraw) {
    SetWindowPosNeverWaiting(mover, window, nullptr, Owner::Ask, ws::kInsertTop, x, y, 0, 0,
                             kPlainMove | RedrawFlag(redraw));
}

void MoveWindowToVirtual(WindowMover& mover, WindowHandle window, int32_t x, int32_t y, Redraw redraw) {
    const Point screen = mover.Coords().VirtualToScreen(Point{x, y});
    MoveWindowTo(mover, window, screen.x, screen.y, redraw);
}

void ResizeWindow(WindowMover& mover, WindowHandle window, int32_t width, int32_t height, Redraw redraw) {
    SetWindowPosNeverWaiting(mover, window, nullptr, Owner::Ask, ws::kInsertTop, 0, 0, width, height,
                             kPlainSize | RedrawFlag(redraw));
}

void SizeWindow(WindowMover& mover, WindowHandle window, int32_t width, int32_t height, Redraw redraw) {
    ResizeWindow(mover, window, width, height, redraw);
}

void HideWindow(WindowMover& mover, WindowHandle window) { ShowNeverWaiting(mover, window, ws::kShowHide); }

void ShowAndActivate(WindowMover& mover, WindowHandle window) { ShowNeverWaiting(mover, window, ws::kShow); }

void ShowNoActivate(WindowMover& mover, WindowHandle window) { ShowNeverWaiting(mover, window, ws::kShowNA); }

void SetTopmost(WindowMover& mover, WindowHandle window) {
    SetWindowPosNeverWaiting(mover, window, nullptr, Owner::Ask, ws::kInsertTopmost, 0, 0, 0, 0, kTopmostChange);
}

void ClearTopmost(WindowMover& mover, WindowHandle window) {
    SetWindowPosNeverWaiting(mover, window, nullptr, Owner::Ask, ws::kInsertNoTopmost, 0, 0, 0, 0, kTopmostChange);
}

// Reading the style asks nothing of the window; writing it notifies the
// window, which for another program's window is written beside the
// program's thread.
void SetThickFrame(WindowMover& mover, WindowHandle window, ThickFrame frame) {
    uint32_t style = mover.ws().GetStyle(window);
    if (frame == ThickFrame::Remove) style &= ~ws::kStyleThickFrame;
    else style |= ws::kStyleThickFrame;
    if (IsOwnThreadWindow(mover, window)) mover.ws().SetStyle(window, style);
    else mover.ws().SetStyleNoWait(window, style);
}

void ForceForeground(WindowMover& mover, WindowHandle window) {
    WindowSystem& ws = mover.ws();
    // Only a thread attached to the foreground thread's input may take the
    // foreground away from it.
    const WindowHandle foreground = ws.GetForegroundWindow();
    // It has the foreground already: attached to its own thread's input,
    // Wine would hand the keys to the next window.
    if (foreground == window) {
        ws.BringWindowToTop(window);
        return;
    }
    const uint32_t self = ws.GetCurrentThreadId();
    const uint32_t foregroundThread = ws.GetWindowThreadId(foreground);
    // Never to the window's own thread either (another window of its program
    // in front): attached there, the window gets the foreground without the
    // keys under Wine.
    const bool attach = foregroundThread != self && foregroundThread != ws.GetWindowThreadId(window);
    if (attach) ws.AttachThreadInput(self, foregroundThread, true);
    ws.SetForegroundWindow(window);
    if (attach) ws.AttachThreadInput(self, foregroundThread, false);
    ws.BringWindowToTop(window);
}

void RepaintScreen(WindowMover& mover) {
    mover.ws().InvalidateScreenRect(mover.Coords().Desktop());
    // Invalidating client areas is not enough where windows were moved with
    // SWP_NOREDRAW: their frames would stay unpainted (black under Wine).
    mover.ws().RedrawAllWindows();
}

bool IsSeenMove(const Rect& desktop, const Rect& from, Point to) {
    return from.Overlaps(desktop) || from.Offset(to.x - from.left, to.y - from.top).Overlaps(desktop);
}

MoveBatch::MoveBatch(WindowMover& mover, WindowTableView table)
    : mover_(mover),
      table_(table),
      screen_(mover.Coords().Desktop()),
      ownProcess_(mover.ws().GetCurrentProcessId()),
      keepsSizesAway_(mover.MixedDpi()),
      moved_(static_cast<size_t>(std::max<int>(table.count, 0)), false) {
    // A plan is dropped when its window is read again; the plans of windows
    // that went unread would pile up over a long session.
    auto& plans = mover.PendingMoves;
    if (plans.size() > moved_.size() + kPlansBeyondTable) {
        for (auto it = plans.begin(); it != plans.end();)
            it = mover.ws().IsWindow(it->first) ? std::next(it) : plans.erase(it);
    }
}

bool MoveBatch::Move(int index, const Rect& from, int32_t x, int32_t y) {
    const WindowEntry& entry = table_[index];
    const WindowHandle window = entry.Handle;
    const Rect to = from.Offset(x - from.left, y - from.top);
    const bool arrives = to.Overlaps(screen_);
    // Read just now by the caller through ReadWindowRect: no second read.
    // The table knows the window's process: no question to the system.
    const Owner owner = entry.ProcessId == ownProcess_ ? Owner::Program : Owner::Other;
    // Before the move: its owner may answer it at once with a DPI change.
    if (keepsSizesAway_ && !arrives && !mover_.SizesAway.count(window)) {
        if (const uint32_t dpi = mover_.ws().GetWindowDpi(window); dpi != 0)
            mover_.SizesAway[window] = {Size{from.Width(), from.Height()}, dpi};
    }
    if (!SetWindowPosNeverWaiting(mover_, window, &from, owner, ws::kInsertTop, x, y, 0, 0,
                                  kPlainMove | RedrawFlag(arrives ? Redraw::Yes : Redraw::No))) {
        mover_.SizesAway.erase(window);
        return false;
    }
    moved_[static_cast<size_t>(index)] = true;
    // A window that stays partly in sight is moved with redrawing, which
    // repaints what it uncovers as well.
    if (!arrives && from.Overlaps(screen_)) left_.emplace_back(index, from.Intersect(screen_));
    return true;
}

void MoveBatch::MovedElsewhere(int index) { moved_[static_cast<size_t>(index)] = true; }

void MoveBatch::RepaintUncoveredSoFar() {
    std::vector<LeftArea> gone, staying;
    for (const LeftArea& l : left_) {
        Rect live;
        const bool away = !mover_.ws().GetWindowRect(table_[l.first].Handle, live) || !live.Overlaps(screen_);
        (away ? gone : staying).push_back(l);
    }
    left_ = std::move(staying);
    Repaint(gone);
}

void MoveBatch::RepaintUncovered() {
    Repaint(left_);
    left_.clear();
}

void MoveBatch::Repaint(const std::vector<LeftArea>& areas) {
    if (areas.empty()) return;
    std::vector<Rect> desktop;
    desktop.reserve(areas.size());
    for (const auto& [index, area] : areas) desktop.push_back(area);
    mover_.ws().RedrawDesktop(desktop);
    // A window that stays and lay beneath (later in the table, which is in
    // z-order) a window that left shows again where that one was.
    const int count = std::min<int>(table_.count, static_cast<int>(moved_.size()));
    for (int j = 0; j < count; ++j) {
        if (moved_[static_cast<size_t>(j)]) continue;
        const WindowHandle window = table_[j].Handle;
        if (!mover_.ws().IsWindowVisible(window)) continue;
        Rect r;
        if (!ReadWindowRect(mover_, window, r) || !r.Overlaps(screen_)) continue;
        const bool uncovered =
            std::any_of(areas.begin(), areas.end(), [&](const auto& l) { return l.first < j && l.second.Overlaps(r); });
        if (uncovered) mover_.ws().RedrawWindow(window);
    }
}

}  // namespace orv
