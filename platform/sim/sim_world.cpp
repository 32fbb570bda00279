/*
 * Keeps the state of a simulated desktop and applies changes to it. Windows live in a map by
 * handle, while a separate list holds the top-level ones in z-order, and adding, raising and
 * destroying keep the two in step. Moves enter through ApplySetWindowPos, which records each one
 * before it applies, refuses or parks it; calls parked for a window that does not answer run in
 * order when Resume is called. Showing or hiding a window can change the foreground, which raises
 * the new window and then tells the listener.
 */
#include "platform/sim/sim_world.h"

#include <algorithm>
#include <stdexcept>

namespace orv::sim {

SimWorld::SimWorld() = default;

// Handles rise by 0x10 and are not reused, so a handle kept after its window was destroyed never
// names a newer window. Any handle the caller put in w is overwritten.
WindowHandle SimWorld::AddWindow(SimWindow w) {
    w.handle = nextHandle_;
    nextHandle_ += 0x10;
    const WindowHandle h = w.handle;
    // Read before w is moved into the map, because its fields must not be relied on afterwards.
    const bool topmost = (w.exStyle & ws::kExStyleTopmost) != 0;
    if (w.perMonitorDpiAware && w.dpi == 0) w.dpi = static_cast<uint32_t>(MonitorOfRect(w.rect).dpi.w);
    windows_[h] = std::move(w);
    if (topmost) {
        zorder_.insert(zorder_.begin(), h);
    } else {
        // Finds the first window that is not topmost, which is where the ordinary windows begin.
        // With T topmost and A, B ordinary, adding C to T, A, B gives T, C, A, B.
        auto it = std::find_if(zorder_.begin(), zorder_.end(), [&](WindowHandle o) {
            return (windows_[o].exStyle & ws::kExStyleTopmost) == 0;
        });
        zorder_.insert(it, h);
    }
    return h;
}

WindowHandle SimWorld::AddAppWindow(const std::string& className, const std::string& title, Rect rect,
                                    uint32_t processId, const std::string& exeName) {
    SimWindow w;
    w.className = className;
    w.title = title;
    w.rect = rect;
    w.processId = processId;
    w.threadId = processId;
    w.exeName = exeName;
    // Only the first window of a process starts it. A second window must not reset the start time,
    // or the process would look like a new one under the same id.
    if (!processStarts.count(processId)) StartProcess(processId);
    return AddWindow(std::move(w));
}

void SimWorld::StartProcess(uint32_t processId) { processStarts[processId] = FileTimeNow(); }

uint64_t SimWorld::ProcessStartTime(uint32_t processId) const {
    // Checked before the map, so that a process with a known start can still be made to give no
    // answer.
    if (std::find(unaskableProcesses.begin(), unaskableProcesses.end(), processId) != unaskableProcesses.end()) return 0;
    const auto it = processStarts.find(processId);
    return it == processStarts.end() ? 0 : it->second;
}

// Children draw on the same handle counter but never enter zorder_, so z-order walks do not meet
// them. Find and Get do.
WindowHandle SimWorld::AddChild(WindowHandle parent, SimWindow w) {
    w.handle = nextHandle_;
    nextHandle_ += 0x10;
    w.parent = parent;
    w.isChild = true;
    const WindowHandle h = w.handle;
    windows_[h] = std::move(w);
    return h;
}

// Clears the window from the map, the parked calls and the z-order together, since the z-order
// code looks up each listed handle in windows_. Losing the foreground this way sets it to 0
// without calling onForegroundChange or choosing a successor.
void SimWorld::DestroyWindow(WindowHandle h) {
    windows_.erase(h);
    pendingAsync_.erase(h);
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), h), zorder_.end());
    for (auto it = windows_.begin(); it != windows_.end();) {
        // erase returns the next iterator; advancing the erased one would be undefined behaviour.
        if (it->second.isChild && it->second.parent == h) it = windows_.erase(it);
        else ++it;
    }
    if (foreground == h) foreground = 0;
}

SimWindow* SimWorld::Find(WindowHandle h) {
    auto it = windows_.find(h);
    return it == windows_.end() ? nullptr : &it->second;
}

const SimWindow* SimWorld::Find(WindowHandle h) const {
    auto it = windows_.find(h);
    return it == windows_.end() ? nullptr : &it->second;
}

SimWindow& SimWorld::Get(WindowHandle h) {
    SimWindow* w = Find(h);
    if (!w) throw std::out_of_range("no such sim window");
    return *w;
}

// Raises within the window's own band: a topmost window goes to the very front, another one just
// behind the last topmost. Foreground and onForegroundChange are not touched.
void SimWorld::RaiseToTop(WindowHandle h) {
    SimWindow* w = Find(h);
    if (!w || w->isChild) return;
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), h), zorder_.end());
    if (w->exStyle & ws::kExStyleTopmost) {
        zorder_.insert(zorder_.begin(), h);
    } else {
        auto it = std::find_if(zorder_.begin(), zorder_.end(), [&](WindowHandle o) {
            return (windows_[o].exStyle & ws::kExStyleTopmost) == 0;
        });
        zorder_.insert(it, h);
    }
}

// A walk from the top asks for the successor of each window in turn, and the hint then already
// points at h, so no search is needed. The hint is compared with h before use, so a list changed
// in between costs a search but not a wrong answer. An unknown h gives the list's size as index
// and thus 0.
WindowHandle SimWorld::NextInZOrder(WindowHandle h) const {
    size_t i = walkHint_ < zorder_.size() && zorder_[walkHint_] == h
                   ? walkHint_
                   : static_cast<size_t>(std::find(zorder_.begin(), zorder_.end(), h) - zorder_.begin());
    if (i + 1 >= zorder_.size()) return 0;
    walkHint_ = i + 1;
    return zorder_[i + 1];
}

std::string SimWorld::ExeNameOf(uint32_t processId) const {
    // The map is ordered by handle, so when windows of one process carry different names, the
    // earliest added window still present decides.
    for (const auto& [h, w] : windows_)
        if (w.processId == processId) return w.exeName;
    return {};
}

void SimWorld::SetVisible(WindowHandle h, bool visible) {
    if (SimWindow* w = Find(h)) {
        if (visible) w->style |= ws::kStyleVisible;
        else w->style &= ~ws::kStyleVisible;
    }
}

namespace {
void SetKeyIn(std::array<bool, 256>& keys, int vk, bool down) {
    keys[static_cast<size_t>(vk & 0xFF)] = down;
    // The generic modifier codes follow their left and right keys.
    auto either = [&](int generic, int l, int r) {
        // Computed from both sides after the key itself was stored. Releasing left Shift while
        // right Shift is held therefore leaves the generic Shift down.
        keys[static_cast<size_t>(generic)] = keys[static_cast<size_t>(l)] || keys[static_cast<size_t>(r)];
    };
    if (vk == ws::kVkLShift || vk == ws::kVkRShift) either(ws::kVkShift, ws::kVkLShift, ws::kVkRShift);
    if (vk == ws::kVkLControl || vk == ws::kVkRControl) either(ws::kVkControl, ws::kVkLControl, ws::kVkRControl);
    if (vk == ws::kVkLMenu || vk == ws::kVkRMenu) either(ws::kVkMenu, ws::kVkLMenu, ws::kVkRMenu);
}
}  // namespace

void SimWorld::SetKey(int vk, bool down) {
    SetKeyIn(keys_, vk, down);
    SetKeyIn(threadKeys_, vk, down);
}

// Changes only the world's key table and leaves threadKeys_ as it was, so KeyDown and
// ThreadKeyDown can then disagree.
void SimWorld::SetKeyUnseenByProgram(int vk, bool down) { SetKeyIn(keys_, vk, down); }

void SimWorld::SetAltGr(bool down) {
    altGr_ = down;
    SetKey(ws::kVkRMenu, down);
    SetKey(ws::kVkLControl, down);
}

// The new foreground is stored before the window is raised and the listener called, so a listener
// that asks sees the new state, and one that sets the same window again returns at once. Passing 0
// clears the foreground and leaves the z-order alone.
void SimWorld::SetForeground(WindowHandle h) {
    if (h == foreground) return;
    const WindowHandle old = foreground;
    foreground = h;
    if (h) RaiseToTop(h);
    if (onForegroundChange) onForegroundChange(old, h);
}

void SimWorld::ForegroundHidden(WindowHandle h) {
    if (foreground != h) return;
    const auto activatable = [&](WindowHandle c) {
        const SimWindow* w = Find(c);
        return c != h && w && !w->isChild && (w->style & ws::kStyleVisible);
    };
    WindowHandle next = 0;
    if (handsOnForeground) {
        // If h is not in the z-order, the search below is skipped and the one from the top covers
        // the whole list. Otherwise, with A, B, C, D and B hidden, the candidates are tried in the
        // order C, D, A.
        const auto at = std::find(zorder_.begin(), zorder_.end(), h);
        for (auto it = at == zorder_.end() ? at : at + 1; it != zorder_.end() && !next; ++it)
            if (activatable(*it)) next = *it;
        for (auto it = zorder_.begin(); it != at && !next; ++it)
            if (activatable(*it)) next = *it;
    }
    // With no candidate, next is still 0 and the desktop is left without a foreground window.
    SetForeground(next);
}

LocalTime SimWorld::Now() const {
    LocalTime t = startTime;
    // Summed in 64 bits because nowMs may use the full 32-bit range. From a 12:00:00.000 start,
    // nowMs = 90500 gives 43290500, which splits into 12:01:30.500.
    uint64_t ms = static_cast<uint64_t>(t.hour) * 3600000 + static_cast<uint64_t>(t.minute) * 60000 +
                  static_cast<uint64_t>(t.second) * 1000 + static_cast<uint64_t>(t.millisecond) + nowMs;
    // Keeps the time within one day; the date stays that of startTime.
    ms %= 86400000ULL;
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

std::vector<SimCall> SimWorld::CallsOf(SimCall::Kind kind) const {
    std::vector<SimCall> out;
    for (const SimCall& c : calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

std::vector<SimCall> SimWorld::MovesOf(WindowHandle h) const {
    std::vector<SimCall> out;
    // Calls are recorded before their outcome is known, so refused, parked and blocked moves are
    // in this list too.
    for (const SimCall& c : calls)
        if (c.kind == SimCall::Kind::SetWindowPos && c.window == h && !(c.flags & ws::kSwpNoMove)) out.push_back(c);
    return out;
}

bool SimWorld::Unanswering(WindowHandle h) const {
    const SimWindow* w = Find(h);
    return w && (w->hung || w->sleeping);
}

bool SimWorld::ApplySetWindowPos(WindowHandle h, WindowHandle insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy,
                                 uint32_t flags) {
    // Recorded before the window is looked up, so attempts on a missing window show as well.
    // onCall runs inside this and may change the world, so the pointer is fetched afterwards.
    Record({SimCall::Kind::SetWindowPos, h, insertAfter, x, y, cx, cy, flags});
    SimWindow* w = Find(h);
    if (!w) return false;
    if (w->vanishOnMove) {
        DestroyWindow(h);
        return false;
    }
    if (w->refuseMove) return false;
    if (Unanswering(h)) {
        // A synchronous call blocks until the window answers (the test sees
        // it in `waits`; the move is then lost to the caller's view); an
        // asynchronous one is queued and applied when it resumes.
        if (flags & ws::kSwpAsyncWindowPos) pendingAsync_[h].push_back(calls.back());
        else waits.push_back(calls.back());
        // An asynchronous call reports success although nothing has moved yet. A synchronous one
        // fails and is kept only in waits, so Resume does not carry it out later.
        return (flags & ws::kSwpAsyncWindowPos) != 0;
    }
    ApplyGeometry(*w, insertAfter, x, y, cx, cy, flags);
    if (w->ownedByProgram && onOwnWindowMoved) onOwnWindowMoved(h);
    return true;
}

void SimWorld::ApplyGeometry(SimWindow& w, WindowHandle insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy,
                             uint32_t flags) {
    const WindowHandle h = w.handle;
    // The system keeps a window's corner within its coordinate range: a move
    // past it ends at the range's end.
    x = std::clamp(x, kCoordinateMin, kCoordinateMax);
    y = std::clamp(y, kCoordinateMin, kCoordinateMax);
    // Moving keeps the size: the new rectangle is built in full from the old width and height
    // before it replaces the old one.
    if (!(flags & ws::kSwpNoMove) && !w.undoMoves) w.rect = Rect{x, y, x + w.rect.Width(), y + w.rect.Height()};
    // Has to follow the move, since the size is measured from the corner now in force. A window at
    // (10, 10) sent to (200, 100) with size 300 x 200 ends at right 500, bottom 300.
    if (!(flags & ws::kSwpNoSize)) w.rect.right = w.rect.left + cx, w.rect.bottom = w.rect.top + cy;
    if (!(flags & ws::kSwpNoZOrder) && !w.isChild) {
        if (insertAfter == ws::kInsertTopmost) {
            // The style bit must change before RaiseToTop, which picks the band from it.
            w.exStyle |= ws::kExStyleTopmost;
            RaiseToTop(h);
        } else if (insertAfter == ws::kInsertNoTopmost) {
            w.exStyle &= ~ws::kExStyleTopmost;
            RaiseToTop(h);
        } else if (insertAfter == ws::kInsertTop) {
            RaiseToTop(h);
        }
    }
    // Done last, when place and size are final, because the monitor is chosen by overlap. The size
    // asked for may thus be scaled once more.
    if (!(flags & ws::kSwpNoMove) || !(flags & ws::kSwpNoSize)) FollowMonitorDpi(w);
    if (flags & ws::kSwpShowWindow) w.style |= ws::kStyleVisible;
    if (flags & ws::kSwpHideWindow) w.style &= ~ws::kStyleVisible;
}

MonitorInfo SimWorld::MonitorOfRect(const Rect& rect) const {
    const std::vector<MonitorInfo> all = Monitors();
    const MonitorInfo* best = nullptr;
    int64_t bestArea = 0;
    for (const MonitorInfo& m : all) {
        const Rect common = m.area.Intersect(rect);
        if (common.IsEmpty()) continue;
        const int64_t area = int64_t{common.Width()} * common.Height();
        // The comparison is strict, so on equal overlap the monitor listed first wins.
        if (area > bestArea) best = &m, bestArea = area;
    }
    if (best) return *best;
    // Reached when nothing overlaps, which includes an empty rectangle. For a monitor spanning 0
    // to 1024 across, a window at left 1100 and level with it has dx = 76, dy = 0 and a squared
    // distance of 5776; the squares order the same way as the distances, so no root is taken.
    int64_t bestDistance = -1;
    for (const MonitorInfo& m : all) {
        const int64_t dx = std::max({0, m.area.left - rect.right, rect.left - m.area.right});
        const int64_t dy = std::max({0, m.area.top - rect.bottom, rect.top - m.area.bottom});
        const int64_t distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) best = &m, bestDistance = distance;
    }
    // Monitors() always yields at least one entry, so best is set here. It points into the local
    // list, hence the return by value.
    return *best;
}

// WM_DPICHANGED as a per-monitor v2 program answers it: the suggested
// rectangle is the window's scaled by new / old DPI (MulDiv, halves away
// from zero), from the same top-left corner, and the program takes it.
void SimWorld::FollowMonitorDpi(SimWindow& w) {
    if (!w.perMonitorDpiAware || w.dpi == 0) return;
    const auto to = static_cast<uint32_t>(MonitorOfRect(w.rect).dpi.w);
    if (to == w.dpi || to == 0) return;
    const auto scale = [&](int32_t v) {
        // Adding half the divisor rounds to nearest. From 96 to 144 DPI, a width of 101 gives
        // (14544 + 48) / 96 = 152. The 64-bit product cannot overflow for such values.
        return static_cast<int32_t>((int64_t{v} * to + w.dpi / 2) / w.dpi);
    };
    w.rect.right = w.rect.left + scale(w.rect.Width());
    w.rect.bottom = w.rect.top + scale(w.rect.Height());
    w.dpi = to;
}

// Returns whether the window was visible before the call, not whether the call worked; false also
// stands for an unknown handle.
bool SimWorld::ApplyShow(WindowHandle h, int command) {
    SimWindow* w = Find(h);
    if (!w) return false;
    const bool was = (w->style & ws::kStyleVisible) != 0;
    switch (command) {
        case ws::kShowHide: w->style &= ~ws::kStyleVisible; break;
        case ws::kShowMinimized:
        case ws::kShowMinNoActive:
            w->style |= ws::kStyleVisible | ws::kStyleMinimize;
            w->style &= ~ws::kStyleMaximize;
            break;
        case ws::kShowMaximized:
            w->style |= ws::kStyleVisible | ws::kStyleMaximize;
            w->style &= ~ws::kStyleMinimize;
            break;
        case ws::kShowRestore:
        case ws::kShowNormal:
            w->style |= ws::kStyleVisible;
            w->style &= ~(ws::kStyleMinimize | ws::kStyleMaximize);
            break;
        default: w->style |= ws::kStyleVisible; break;
    }
    // Comes after the style change. Minimising does not pass through here, so a minimised window
    // keeps the foreground.
    if (command == ws::kShowHide) ForegroundHidden(h);
    if (command == ws::kShow || command == ws::kShowNormal || command == ws::kShowRestore ||
        command == ws::kShowMaximized)
        SetForeground(h);
    return was;
}

// Does not record, since the caller already has; replaying from Resume therefore adds no second
// entry to calls.
void SimWorld::Queue(const SimCall& call) {
    if (Unanswering(call.window)) {
        pendingAsync_[call.window].push_back(call);
        return;
    }
    SimWindow* w = Find(call.window);
    if (!w) return;
    switch (call.kind) {
        case SimCall::Kind::SetWindowPos:
            ApplyGeometry(*w, call.insertAfter, call.x, call.y, call.cx, call.cy, call.flags);
            break;
        case SimCall::Kind::ShowWindowAsync: ApplyShow(call.window, static_cast<int>(call.flags)); break;
        // The field flags holds the complete new style here, so the visible bit is replaced along
        // with the rest.
        case SimCall::Kind::SetStyleNoWait: w->style = call.flags; break;
        default: break;
    }
}

void SimWorld::Resume(WindowHandle h) {
    SimWindow* w = Find(h);
    if (!w) return;
    // Both flags must be cleared before the replay, or Queue would park every call again.
    w->hung = false;
    w->sleeping = false;
    // The list is moved out and its entry erased before the loop, so nothing that happens during
    // the replay can alter the sequence being walked.
    auto pending = std::move(pendingAsync_[h]);
    pendingAsync_.erase(h);
    for (const SimCall& c : pending) Queue(c);
}

std::vector<MonitorInfo> SimWorld::Monitors() const {
    if (!monitors.empty()) return monitors;
    // Built anew on each call, so a test that changes screen, workArea or dpi sees it at once, as
    // long as monitors is empty.
    return {MonitorInfo{{0, 0, screen.w, screen.h}, workArea, true, dpi}};
}

Rect SimWorld::VirtualScreen() const { return BoundingRect(Monitors()); }

}  // namespace orv::sim
