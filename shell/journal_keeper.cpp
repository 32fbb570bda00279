#include "shell/journal_keeper.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/guardian.h"
#include "core/texts.h"
#include "map/lader.h"
#include "model/in_sight.h"
#include "model/window_routines.h"
#include "platform/processes.h"
#include "shell/journal_writer.h"
#include "tracking/snapshot.h"
#include "tracking/window_filters.h"
#include "ui/form1.h"
#include "ui/tray_icon.h"
#include "vscreen/monitor_pages.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"

namespace orv {

namespace {

// Windows moved by hand reach the journal within this time (milliseconds).
constexpr uint32_t kRefreshMs = 10000;
// A guardian ended from outside (Task Manager) is started again within this time.
constexpr uint32_t kGuardianCheckMs = 2000;

uint32_t OwnProcessId(App& app) { return app.platform.processes ? app.platform.processes->CurrentProcessId() : 0; }

ShowState ShowOf(uint16_t flags) {
    if (flags & FlagMinimized) return ShowState::Minimized;
    if (flags & FlagMaximized) return ShowState::Maximized;
    return ShowState::Normal;
}

// A minimised window is not moved with the pages, but it is still one of the
// managed windows: it is recorded with its show state.
bool IsJournaled(App& app, const WindowEntry& entry) {
    if (!(entry.Flags & FlagMinimized)) return IsMovableWindow(app.windowFacts(), entry);
    WindowEntry shown = entry;
    shown.Flags = static_cast<uint16_t>(shown.Flags & ~FlagMinimized);
    return IsMovableWindow(app.windowFacts(), shown);
}

bool TableChangedSinceWrite(const App& app) {
    const std::vector<WindowHandle>& known = app.journal.tableHandles;
    if (known.size() != static_cast<size_t>(app.WindowCount)) return true;
    for (size_t i = 0; i < known.size(); ++i)
        if (known[i] != app.WindowTable[i].Handle) return true;
    return false;
}

// The executable of a table entry's process, from the table where it has it.
const std::string& ExeNameOf(App& app, const WindowEntry& entry) {
    if (!entry.ExeName.empty()) return entry.ExeName;
    auto& names = JournalWriter::Journal(app).exeNames;
    auto it = names.find(entry.ProcessId);
    if (it == names.end()) it = names.emplace(entry.ProcessId, GetProcessExeName(app.ws(), app.state.ProcessApiMode, entry.ProcessId)).first;
    return it->second;
}

uint64_t ProcessStartOf(App& app, uint32_t processId) {
    auto& starts = JournalWriter::Journal(app).processStarts;
    auto it = starts.find(processId);
    if (it == starts.end()) it = starts.emplace(processId, app.ws().ProcessStartTime(processId)).first;
    return it->second;
}

// The windows the program hid, as the journal names them: shown again on the
// visible page (its tracked place for a parked mascot character).
int ShowHiddenAgain(App& app, const Journal& journal, const SightArea& area) {
    WindowSystem& ws = app.ws();
    int shown = 0;
    for (const JournalWindow& saved : journal.windows) {
        // One the guardian showed already is the user's again.
        if (saved.show != ShowState::Hidden || !ws.IsWindow(saved.handle) || ws.IsWindowVisible(saved.handle)) continue;
        const uint32_t processId = ws.GetWindowProcessId(saved.handle);
        LiveWindow live{processId, ws.ProcessStartTime(processId), TrimApiString(ws.GetClassName(saved.handle)),
                        GetProcessExeName(app.ws(), app.state.ProcessApiMode, processId), {}};
        if (!ws.GetWindowRect(saved.handle, live.rect) || !IsSameWindow(saved, journal, live, PlaceKept::Size)) continue;
        const Rect planned = CoordinatesOf(journal).VirtualToScreen(saved.rect);
        const Point to = IsInSight(planned, area, Maximized::No)
                             ? Point{planned.left, planned.top}
                             : PlaceInSight(planned, journal.viewPos, area, Maximized::No);
        MoveWindowTo(app.mover, saved.handle, to.x, to.y, Redraw::Yes);
        ShowNoActivate(app.mover, saved.handle);
        ++shown;
    }
    return shown;
}

// The monitors the journal was written on are those measured now: the same
// places and sizes, the same primary. Their work areas may differ (a taskbar
// moved, shown or hidden): the pages are the same pages. One monitor each way
// is the screen, whose size the caller compares.
bool SameMonitors(const Journal& journal, const ScreenMetrics& metrics) {
    if (journal.monitors.size() <= 1 && metrics.Monitors.size() <= 1) return true;
    const auto same = [](const MonitorInfo& a, const MonitorInfo& b) { return a.area == b.area && a.primary == b.primary; };
    return std::equal(journal.monitors.begin(), journal.monitors.end(), metrics.Monitors.begin(), metrics.Monitors.end(), same);
}

// A window restored to `at` (screen pixels) on its page: where it is in sight
// once that page is shown. The work area may have changed since the journal
// was written; the window stays on its page.
Point InSightOnItsPage(const RuntimeState& st, const Rect& at, const SightArea& area, Maximized maximized) {
    const PagePlace place = PagePlaceOf(st, at);
    if (IsInSight(place.onScreen, area, maximized)) return {at.left, at.top};
    const Size page = st.metrics.ScreenSize;
    const Point to = PlaceInSight(place.onScreen, {place.page.x * page.w, place.page.y * page.h}, area, maximized);
    const Rect back =
        ScreenRectOf(st, place.page, place.onScreen.Offset(to.x - place.onScreen.left, to.y - place.onScreen.top));
    return {back.left, back.top};
}

// Puts each window the journal names, still the same window, back at its
// virtual position: after a kill, with the view where it was; after a clean
// end, at the view the start chose, only those still where the end left
// them. Every other window stays where it is: on the screen, whichever page
// that now shows.
void RestorePages(App& app, const Journal& journal) {
    RuntimeState& st = app.state;
    // Pages of another screen size, monitor layout or grid are other places:
    // the windows are only brought into sight, the view stays. A journal of a
    // program that did not write its grid is taken at its word.
    const bool sameGrid = !HasPages(journal) || (journal.grid.w == app.settings.hMulti &&
                                                 journal.grid.h == app.settings.vMulti);
    const bool samePages = journal.screen == st.metrics.ScreenSize && SameMonitors(journal, st.metrics) && sameGrid;
    const bool sameMode = samePages && (app.settings.VDispMode == 1) == (journal.mode == 1);
    // A clean end left every window in sight: on other pages there is nothing
    // to bring back.
    if (journal.closed && !sameMode) {
        app.log.Add("journal: the pages of the last run are not these");
        return;
    }
    if (!journal.closed && sameMode && app.settings.VDispMode == 1) {
        RestoreViewOffset(st, journal.viewOffset);
    } else if (!journal.closed && sameMode) {
        RestoreViewPos(st, {std::clamp<int32_t>(journal.viewPos.x, 0, std::max<int32_t>(app.ViewRange.w, 0)),
                            std::clamp<int32_t>(journal.viewPos.y, 0, std::max<int32_t>(app.ViewRange.h, 0))});
    }
    const SightArea area = SightAreaOf(st.metrics);
    const PlaceKept kept = journal.closed ? PlaceKept::Exact : PlaceKept::Size;
    std::map<WindowHandle, const JournalWindow*> byHandle;
    for (const JournalWindow& w : journal.windows)
        if (w.show != ShowState::Hidden) byHandle.emplace(w.handle, &w);
    MoveBatch batch(app.mover, app.TableView());
    int moved = 0;
    for (int i = 0; i < app.WindowCount; ++i) {
        const WindowEntry& entry = app.WindowTable[static_cast<size_t>(i)];
        const auto it = byHandle.find(entry.Handle);
        if (it == byHandle.end()) continue;
        const JournalWindow& saved = *it->second;
        if (saved.show == ShowState::Minimized || !IsMovableWindow(app.windowFacts(), entry)) continue;
        Rect r;
        if (!ReadWindowRect(app.mover, entry.Handle, r)) continue;
        const LiveWindow live{entry.ProcessId, ProcessStartOf(app, entry.ProcessId), entry.ClassName,
                              ExeNameOf(app, entry), r};
        if (!IsSameWindow(saved, journal, live, kept)) continue;
        const Maximized maximized = MaximizedOf(entry);
        // Sight and places are the visible frame's; the move is the rectangle's.
        const FrameBorders borders = InvisibleBorders(app.ws(), entry.Handle);
        Point to;
        if (samePages) {
            // Virtual to screen pixels at the view now; after a clean end, as
            // seen from the page the end showed, so that a window left on it
            // stays even if this start shows another.
            to = journal.closed ? CoordinatesOf(journal).VirtualToScreen(Point{saved.rect.left, saved.rect.top})
                                : VirtualToScreen(st, {saved.rect.left, saved.rect.top});
            const Rect at = FrameOf({to.x, to.y, to.x + r.Width(), to.y + r.Height()}, borders);
            to = WindowPlaceFor(InSightOnItsPage(st, at, area, maximized), borders);
        } else {
            const Rect frame = FrameOf(r, borders);
            if (IsInSight(frame, area, maximized)) continue;
            to = WindowPlaceFor(PlaceInSight(frame, st.view.ViewPos, area, maximized), borders);
        }
        if (r.left == to.x && r.top == to.y) continue;
        batch.Move(i, r, to.x, to.y);
        ++moved;
    }
    batch.RepaintUncovered();
    if (!journal.closed) moved += ShowHiddenAgain(app, journal, area);
    app.log.Add("journal: restored " + std::to_string(moved));
    // Moves nothing more: brings the scroll bars to the view and redraws the map.
    ScreenMove(app, st.view.ViewPos.x, st.view.ViewPos.y);
}

// Told once a run: the write is tried again at every refresh, and the
// guardian still has what the program shared with it.
void NoteWriteFailed(App& app) {
    JournalState& js = JournalWriter::Journal(app);
    if (!js.writeFailing) app.log.Add("journal: could not be written");
    js.writeFailing = true;
    if (js.toldWriteFailing) return;
    js.toldWriteFailing = true;
    ShowTrayBalloon(app, ui::TextOf(app.language, ui::Text::JournalWriteFailedTitle), ui::TextOf(app.language, ui::Text::JournalWriteFailed));
}

void KeepGuardian(App& app) {
    JournalState& js = JournalWriter::Journal(app);
    const uint32_t now = app.clock().TickCount();
    if (!js.guardianStarted || now - js.lastGuardianCheckMs < kGuardianCheckMs) return;
    js.lastGuardianCheckMs = now;
    Processes& processes = *app.platform.processes;
    if (processes.GuardianRunning()) return;
    // One try: a guardian that cannot be started now will not be at the next check either.
    js.guardianStarted = processes.StartGuardian();
    app.log.Add(js.guardianStarted ? "guardian: started again" : "guardian: could not be started again");
}

// The journal's view and screen, without windows.
Journal ViewJournal(App& app) {
    const RuntimeState& st = app.state;
    Journal j;
    j.ownerProcessId = OwnProcessId(app);
    j.mode = app.settings.VDispMode == 1 ? 1 : 0;
    j.viewPos = st.view.ViewPos;
    j.initialViewPos = st.view.InitialViewPos;
    j.viewOffset = st.view.ViewOffset;
    j.screen = st.metrics.ScreenSize;
    const SightArea area = SightAreaOf(st.metrics);
    j.workAreaTop = area.workArea.top;
    j.workArea = area.workArea;
    j.grid = {app.settings.hMulti, app.settings.vMulti};
    if (st.metrics.Monitors.size() > 1) j.monitors = st.metrics.Monitors;
    return j;
}

// What the program hid, at the place each would be shown (virtual pixels).
void AddHiddenWindows(App& app, Journal& j) {
    WindowSystem& ws = app.ws();
    const Coordinates coords = CoordinatesOf(app.state);
    const auto add = [&](WindowHandle window, const std::string& className, const Rect& at) {
        if (window == 0 || className.empty()) return;
        // A parked character may be in the table as well: hidden wins.
        const auto same = std::find_if(j.windows.begin(), j.windows.end(),
                                       [window](const JournalWindow& w) { return w.handle == window; });
        if (same != j.windows.end()) {
            same->show = ShowState::Hidden;
            same->rect = coords.ScreenToVirtual(at);
            return;
        }
        const uint32_t processId = ws.GetWindowProcessId(window);
        j.windows.push_back({window, processId, GetProcessExeName(app.ws(), app.state.ProcessApiMode, processId), className, ShowState::Hidden,
                             coords.ScreenToVirtual(at), ProcessStartOf(app, processId), {}});
    };
    Rect r;
    for (const HiddenWindow& h : app.HiddenWindows) {
        // Shown again from the menu, or gone, or a new window under an old handle.
        if (h.className == kHiddenWindowRestored || ws.IsWindowVisible(h.handle) ||
            TrimApiString(ws.GetClassName(h.handle)) != h.className || !ws.GetWindowRect(h.handle, r))
            continue;
        add(h.handle, h.className, r);
    }
    for (const MascotGroup& group : app.Mascots.Slots)
        for (const MascotMember& m : group.Members) {
            if (m.Handle == 0 || m.ParkState == 0 || m.ParkedHidden || !ws.GetWindowRect(m.Handle, r)) continue;
            add(m.Handle, TrimApiString(ws.GetClassName(m.Handle)), {m.ParkedX, r.top, m.ParkedX + r.Width(), r.bottom});
        }
}

}  // namespace

Journal CollectJournal(App& app) {
    const RuntimeState& st = app.state;
    Journal j = ViewJournal(app);
    j.windows.reserve(static_cast<size_t>(app.WindowCount));
    for (int i = 0; i < app.WindowCount; ++i) {
        const WindowEntry& entry = app.WindowTable[static_cast<size_t>(i)];
        if (entry.Handle == 0 || entry.ClassName.empty() || !IsJournaled(app, entry)) continue;
        Rect r;
        if (!ReadWindowRect(app.mover, entry.Handle, r)) continue;
        // Each window on the page of its own monitor's grid: where each
        // monitor has its own pages, a page move of one leaves that in place.
        j.windows.push_back({entry.Handle, entry.ProcessId, ExeNameOf(app, entry), entry.ClassName, ShowOf(entry.Flags),
                             OwnCoordinatesOf(app.settings, st, r).ScreenToVirtual(r), ProcessStartOf(app, entry.ProcessId), {}});
    }
    AddHiddenWindows(app, j);
    return j;
}

void WriteJournalNow(App& app) {
    JournalState& js = JournalWriter::Journal(app);
    if (TableChangedSinceWrite(app)) {
        js.exeNames.clear();
        js.processStarts.clear();
    }
    Journal j = CollectJournal(app);
    // Unchanged since the last write, it is the very text written then.
    j.written = js.lastWritten;
    std::string text = WriteJournal(j);
    js.tableHandles.clear();
    for (int i = 0; i < app.WindowCount; ++i) js.tableHandles.push_back(app.WindowTable[static_cast<size_t>(i)].Handle);
    js.dirty = false;
    js.lastWriteMs = app.clock().TickCount();
    if (text == js.lastText) return;
    j.written = app.ws().SystemTimeNow();
    text = WriteJournal(j);
    // The guardian holds what the program knew last, whatever the disk does.
    if (app.platform.processes) app.platform.processes->ShareJournal(text);
    // A failed write is tried again at the next refresh.
    if (!app.files().ReplaceFileUnforced(JournalPath(app.files()), text)) {
        NoteWriteFailed(app);
        return;
    }
    js.lastText = std::move(text);
    js.lastWritten = j.written;
    if (js.writeFailing) app.log.Add("journal: written again");
    js.writeFailing = false;
}

void StartPageJournal(App& app) {
    std::string bytes;
    Journal last;
    if (app.files().ReadFile(JournalPath(app.files()), bytes) && ReadJournal(bytes, last)) {
        if (const size_t dropped = DropEntriesOutOfRange(last))
            app.log.Add("journal: dropped " + std::to_string(dropped) + " entries outside the coordinate range");
        // A clean end gathered the windows; the option brings them back.
        if (!last.closed || (app.settings.RestorePages != 0 && !last.windows.empty())) RestorePages(app, last);
    }
    JournalWriter::Journal(app).recording = true;
    WriteJournalNow(app);
    if (app.platform.processes) JournalWriter::Journal(app).guardianStarted = app.platform.processes->StartGuardian();
    JournalWriter::Journal(app).lastGuardianCheckMs = app.clock().TickCount();
}

void NoteWindowsMoved(App& app) {
    JournalState& js = JournalWriter::Journal(app);
    if (!js.recording) return;
    js.dirty = true;
    if (TableChangedSinceWrite(app)) WriteJournalNow(app);
    else app.form1().tmrJournal.SetTimerEnabled(true);
}

void JournalTick(App& app) {
    JournalState& js = JournalWriter::Journal(app);
    const RuntimeState& st = app.state;
    // Mid-move the windows and the view disagree.
    if (!js.recording || st.activity.BusyDepth() != 0 || st.activity.ScreenMoveActive() || st.activity.ScanActive()) return;
    KeepGuardian(app);
    if (js.dirty || TableChangedSinceWrite(app) || app.clock().TickCount() - js.lastWriteMs >= kRefreshMs)
        WriteJournalNow(app);
}

void WriteJournalAfterMove(App& app) {
    JournalTick(app);
    // Mid-move it waits for the next round.
    if (!app.journal.recording || !app.journal.dirty) app.form1().tmrJournal.SetTimerEnabled(false);
}

void NotePagesAtEnd(App& app) {
    JournalState& js = JournalWriter::Journal(app);
    if (!js.recording) return;
    js.pagesAtEnd = CollectJournal(app).windows;
}

void ClosePageJournal(App& app) {
    JournalState& js = JournalWriter::Journal(app);
    if (!js.recording) return;
    js.recording = false;
    app.form1().tmrJournal.SetTimerEnabled(false);
    Journal closed = ViewJournal(app);
    closed.closed = true;
    closed.written = app.ws().SystemTimeNow();
    // Each window's page, and where the end left it: the next start knows a
    // window the user has not moved since.
    for (JournalWindow& w : js.pagesAtEnd) {
        // What the program hid it has shown again, and a minimised window
        // waits on the taskbar: both are the user's now.
        if (w.show == ShowState::Hidden || w.show == ShowState::Minimized) continue;
        if (!ReadWindowRect(app.mover, w.handle, w.leftAt)) continue;
        closed.windows.push_back(std::move(w));
    }
    js.pagesAtEnd.clear();
    const std::string path = JournalPath(app.files());
    const std::string text = WriteJournal(closed);
    if (app.platform.processes) app.platform.processes->ShareJournal(text);
    // An open journal left behind would move the windows at the next start.
    if (!app.files().ReplaceFileUnforced(path, text)) app.files().DeleteFile(path);
}

}  // namespace orv
