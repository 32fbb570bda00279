#include "core/guardian.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/page_journal.h"
#include "model/api_text.h"
#include "model/sight.h"  // the guardian brings windows into sight as the program does
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/processes.h"
#include "platform/visible_frame.h"
#include "platform/window_system.h"

namespace orv {

namespace {

// The executable of a process as the window table reads it (PSAPI first).
std::string ExeNameOf(WindowSystem& ws, uint32_t processId) {
    if (ws.HasPsapi()) {
        std::string name = ws.ExeNameByPsapi(processId);
        name = name.substr(0, name.find('\0'));
        if (!name.empty()) return name;
    }
    return ws.HasToolhelp() ? TrimApiString(ws.ExeNameByToolhelp(processId)) : std::string();
}

struct Named {
    const JournalWindow* entry;
    uint32_t thread;
};

enum class Settled : bool { No, Yes };

// Where windows are brought: the monitors the user sees now, as the system
// reports them, since the layout may have changed since the journal was
// written; the journal's where the system reports none. One monitor is the
// screen with the journal's work area (the program measured it exactly).
SightArea RescueArea(WindowSystem& ws, const Journal& journal, Size screen) {
    std::vector<MonitorInfo> live = ws.EnumMonitors();
    if (live.size() > 1) {
        const Rect page = BoundingRect(live);
        return {Size{page.Width(), page.Height()}, Point{page.left, page.top}, std::move(live)};
    }
    if (live.empty() && journal.monitors.size() > 1)
        return {journal.screen, DesktopOriginOf(journal), journal.monitors};
    return {screen, HasPages(journal) ? journal.workArea : Rect{0, journal.workAreaTop, screen.w, screen.h}};
}

class Rescue {
public:
    Rescue(WindowSystem& ws, const Journal& journal, Size screen)
        : ws_(ws), journal_(journal), area_(RescueArea(ws, journal, screen)), coords_(CoordinatesOf(journal)) {}

    // Whether the window was moved or shown.
    bool Bring(const JournalWindow& entry, Settled settled) {
        const WindowHandle window = entry.handle;
        const uint32_t style = ws_.GetStyle(window);
        const bool hidden = entry.show == ShowState::Hidden;
        // A minimised window comes back from the taskbar where it belongs.
        if ((style & ws::kStyleMinimize) && !hidden) return false;
        Rect live;
        if (!ws_.GetWindowRect(window, live)) return false;
        // Parked far off by its own program (the program never puts a window
        // there): where that program wants it.
        if (IsParkedPlace(live) && !hidden) return false;
        const Maximized maximized = MaximizedOfStyle(style);
        // Where the program meant the window to be (screen pixels).
        const Rect planned = coords_.VirtualToScreen(entry.rect);
        // Sight and places are the visible frame's; the move is the rectangle's.
        const FrameBorders borders = InvisibleBorders(ws_, window);
        const Rect liveFrame = FrameOf(live, borders), plannedFrame = FrameOf(planned, borders);
        const auto placed = [&](const Rect& frame) {
            return WindowPlaceFor(PlaceInSight(frame, journal_.viewPos, area_, maximized), borders);
        };
        Point to{live.left, live.top};
        if (hidden) {
            // A parked character's place is its tracked one, not where it
            // was hidden.
            to = IsInSight(plannedFrame, area_, maximized) ? Point{planned.left, planned.top} : placed(plannedFrame);
        } else if (settled == Settled::Yes) {
            if (IsInSight(liveFrame, area_, maximized)) return false;
            to = placed(liveFrame);
        } else if (!IsInSight(liveFrame, area_, maximized)) {
            to = IsInSight(plannedFrame, area_, maximized) ? Point{planned.left, planned.top} : placed(liveFrame);
        }
        // Even a window in sight whose owner is silent gets its place queued:
        // the move lands after the dead program's, and keeps it where it is.
        const bool moves = to.x != live.left || to.y != live.top;
        if (moves || settled == Settled::No) Move(window, to);
        // Shown without taking the focus from whatever the user works in.
        if (hidden) ws_.ShowWindowAsync(window, ws::kShowNA);
        return moves || hidden;
    }

private:
    void Move(WindowHandle window, Point to) {
        // Moved, never sized: a maximised window stays maximised. Queued to
        // the window's owner, which applies it and repaints: a busy or hung
        // program cannot hold up the others.
        const uint32_t flags = ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate | ws::kSwpAsyncWindowPos;
        ws_.SetWindowPos(window, ws::kInsertTop, to.x, to.y, 0, 0, flags);
    }

    WindowSystem& ws_;
    const Journal& journal_;
    SightArea area_;
    // Virtual to screen pixels as the program reckoned them.
    Coordinates coords_;
};

}  // namespace

std::string JournalPath(FileSystem& files) { return files.JoinPath(files.ProgramFolder(), kJournalFileName); }

namespace {

// What the program knew last: the journal file or the copy it shared, the
// one written later. A journal of another run is not ours to act on: a newer
// program may already have started over it.
bool LastJournalOf(FileSystem& files, WatchedProcess& program, Journal& journal) {
    const auto ours = [&](const std::string& text, Journal& j) {
        return ReadJournal(text, j) && j.ownerProcessId == program.ProcessId();
    };
    std::string bytes;
    Journal fromFile, shared;
    const bool haveFile = files.ReadFile(JournalPath(files), bytes) && ours(bytes, fromFile);
    const bool haveShared = ours(program.SharedJournal(), shared);
    if (!haveFile && !haveShared) return false;
    journal = haveFile && (!haveShared || fromFile.written >= shared.written) ? std::move(fromFile) : std::move(shared);
    return true;
}

}  // namespace

int RescueWindows(WindowSystem& ws, FileSystem& files, Clock& clock, WatchedProcess& program) {
    Journal journal;
    if (!LastJournalOf(files, program, journal) || journal.closed) return 0;
    DropEntriesOutOfRange(journal);
    Size screen{ws.GetSystemMetrics(ws::kSmCxScreen), ws.GetSystemMetrics(ws::kSmCyScreen)};
    if (screen.w <= 0 || screen.h <= 0) screen = journal.screen;

    std::map<uint32_t, std::string> exeNames;
    std::vector<Named> waiting;
    for (const JournalWindow& entry : journal.windows) {
        const WindowHandle window = entry.handle;
        if (!ws.IsWindow(window)) continue;
        const uint32_t processId = ws.GetWindowProcessId(window);
        auto exe = exeNames.find(processId);
        if (exe == exeNames.end()) exe = exeNames.emplace(processId, ExeNameOf(ws, processId)).first;
        LiveWindow live{processId, ws.ProcessStartTime(processId), TrimApiString(ws.GetClassName(window)),
                        exe->second, {}};
        // Wherever it is now: the guardian only brings windows into sight.
        if (!IsSameWindow(entry, journal, live, PlaceKept::Any)) continue;
        waiting.push_back({&entry, ws.GetWindowThreadId(window)});
    }

    Rescue rescue(ws, journal, screen);
    int brought = 0;
    const uint32_t start = clock.TickCount();
    uint32_t paused = 0;
    for (;;) {
        // One question per owner thread and round: its windows settle together.
        std::set<uint32_t> answered, silent;
        std::vector<Named> still;
        for (const Named& n : waiting) {
            if (!ws.IsWindow(n.entry->handle)) continue;
            if (silent.count(n.thread)) {
                still.push_back(n);
                continue;
            }
            if (!answered.count(n.thread)) {
                if (!ws.AnswersWithin(n.entry->handle, kAnswerMs)) {
                    silent.insert(n.thread);
                    still.push_back(n);
                    continue;
                }
                answered.insert(n.thread);
            }
            if (rescue.Bring(*n.entry, Settled::Yes)) ++brought;
        }
        waiting = std::move(still);
        // The clock, or the pauses alone where the clock stands still.
        const uint32_t waited = std::max(clock.TickCount() - start, paused);
        if (waiting.empty() || waited >= kSettleMs) break;
        program.Pause(kSettleRoundMs);
        paused += kSettleRoundMs;
    }
    for (const Named& n : waiting)
        if (rescue.Bring(*n.entry, Settled::No)) ++brought;
    return brought;
}

int RunGuardian(WindowSystem& ws, FileSystem& files, Clock& clock, WatchedProcess& program) {
    program.WaitForEnd();
    RescueWindows(ws, files, clock, program);
    return 0;
}

}  // namespace orv
