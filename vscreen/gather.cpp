#include "vscreen/gather.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/scope_guards.h"
#include "model/in_sight.h"
#include "model/sight.h"
#include "model/window_routines.h"
#include "platform/rounding.h"
#include "tracking/snapshot.h"
#include "tracking/window_filters.h"
#include "vscreen/mascot_groups.h"
#include "vscreen/monitor_pages.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"
#include "vscreen/view_writer.h"

namespace orv {

namespace {

constexpr int kMascotGroupSlots = 16;

constexpr double kSecondsPerDay = 86400;

// Fractional seconds since a time stamp in whole seconds since midnight. The
// stamp is the time rounded to the nearest second, so it may lie up to half a
// second ahead: that is age 0. A stamp further ahead was taken before
// midnight, and only then does the difference wrap.
double AgeOf(Clock& clock, int32_t firstSeen) {
    const double age = clock.SecondsSinceMidnight() - firstSeen;
    if (age >= -0.5) return std::max(age, 0.0);
    return age + kSecondsPerDay;
}

bool IsMascotCharacter(const WindowEntry& entry) {
    return entry.ClassName == "Tunyuuform" || entry.ClassName == "Tmainform";
}

struct ProcessPage {
    uint32_t processId;
    int16_t column;
    int16_t row;
};

// Brings every movable window that is out of sight back to the initial view,
// each keeping its place within its page; mascot groups come back whole.
void BringWindowsHome(App& app) {
    RuntimeState& st = app.state;
    const BusyScope busy(st);
    ViewWriter::View(st).ViewPos = ViewWriter::View(st).InitialViewPos;
    const SightArea area = SightAreaOf(st.metrics);
    MoveBatch batch(app.mover, app.TableView());
    for (int i = 0; i < app.WindowCount; ++i) {
        const WindowEntry& entry = app.WindowTable[static_cast<size_t>(i)];
        Rect r, frame;
        FrameBorders borders;
        // A parked window is where its own program wants it, on no page.
        // Sight and place are the visible frame's; the move is the rectangle's.
        if (ReadWindowRect(app.mover, entry.Handle, r) && !IsParkedPlace(r) &&
            ReadVisibleFrame(app.mover, entry.Handle, frame, borders) && !IsInSight(frame, area, MaximizedOf(entry)) &&
            IsMovableWindow(app.windowFacts(), entry)) {
            // The pages are those of the virtual screen seen from the initial view.
            const Point to = WindowPlaceFor(PlaceInSight(frame, st.view.ViewPos, area, MaximizedOf(entry)), borders);
            batch.Move(i, r, to.x, to.y);
        }
        EscapeTaskbar(app, i);
    }
    // The group code passes over slots that are not in use.
    for (int g = 0; g < kMascotGroupSlots; ++g) RestoreMascotGroup(app, g);
    // The gathered windows paint themselves as they arrive.
    batch.RepaintUncovered();
}

}  // namespace

void GatherWindows(App& app) {
    BringWindowsHome(app);
    // Every window is on the page in view now, whichever monitor it is on.
    AlignMonitorViews(app.state);
    const RuntimeState& st = app.state;
    // Moves nothing more; brings the scroll bars to the view, logs and
    // redraws the map.
    ScreenMove(app, st.view.ViewPos.x, st.view.ViewPos.y);
    Report(app.events.WindowsMoved);
}

void ShowHiddenWindows(App& app) {
    WindowSystem& ws = app.ws();
    const SightArea area = SightAreaOf(app.state.metrics);
    for (HiddenWindow& h : app.HiddenWindows) {
        if (h.className == kHiddenWindowRestored || TrimApiString(ws.GetClassName(h.handle)) != h.className) continue;
        Rect frame;
        FrameBorders borders;
        const Maximized maximized = MaximizedOfStyle(ws.GetStyle(h.handle));
        if (ReadVisibleFrame(app.mover, h.handle, frame, borders) && !IsInSight(frame, area, maximized)) {
            const Point to = WindowPlaceFor(PlaceInSight(frame, app.state.view.ViewPos, area, maximized), borders);
            MoveWindowTo(app.mover, h.handle, to.x, to.y, Redraw::Yes);
        }
        ShowNoActivate(app.mover, h.handle);
        h.className = kHiddenWindowRestored;
    }
}

void DistributeWindows(App& app) {
    std::vector<ProcessPage> pages;
    pages.reserve(static_cast<size_t>(app.WindowCount));
    GatherWindows(app);
    const BusyScope busy(app.state);
    const Coordinates coords = CoordinatesOf(app.state);
    const Rect desktop = coords.Desktop();
    MoveBatch batch(app.mover, app.TableView());
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int i = 0; i < app.WindowCount; ++i) {
        const WindowEntry& entry = app.WindowTable[static_cast<size_t>(i)];
        if (IsMascotCharacter(entry) || !IsMovableWindow(app.windowFacts(), entry)) continue;
        const uint32_t processId = app.ws().GetWindowProcessId(entry.Handle);
        Rect r;
        if (!ReadWindowRect(app.mover, entry.Handle, r) || IsParkedPlace(r)) continue;
        const ProcessPage* page = nullptr;
        for (const ProcessPage& p : pages)
            if (p.processId == processId) page = &p;
        if (!page) {
            const auto column = static_cast<int16_t>(std::floor(uniform(app.Rng) * app.settings.hMulti));
            const auto row = static_cast<int16_t>(std::floor(uniform(app.Rng) * app.settings.vMulti));
            pages.push_back({processId, column, row});
            page = &pages.back();
        }
        // The window keeps its place within the page.
        const Rect to = coords.PageOnScreen({page->column, page->row}).Offset(r.left - desktop.left, r.top - desktop.top);
        batch.Move(i, r, to.left, to.top);
    }
    batch.RepaintUncovered();
    Report(app.events.WindowsMoved);
}

void EscapeTaskbar(App& app, int index) {
    const WindowEntry& entry = app.WindowTable[static_cast<size_t>(index)];
    if (!entry.FirstSeen) return;
    const double age = AgeOf(app.clock(), *entry.FirstSeen);
    if (!(age >= 0 && age < 1) || !IsMovableWindow(app.windowFacts(), entry)) return;
    app.log.Add("bar_esc:" + entry.ClassName);
    Rect r;
    if (!ReadWindowRect(app.mover, entry.Handle, r)) return;
    // The taskbar of the window's own monitor: each monitor may have its
    // own, at its own edge, or none (screen pixels).
    const std::vector<MonitorInfo> monitors = MonitorsOf(app.state.metrics);
    const MonitorInfo& m = monitors[MonitorIndexOf(monitors, r)];
    const int32_t workTop = m.work.top;
    // Only a top edge under a top taskbar, not one far above the monitor.
    if (workTop - 8 > r.top && r.top >= m.area.top - 63 && r.right > m.area.left && r.left < m.area.right)
        MoveWindowTo(app.mover, entry.Handle, r.left, workTop, Redraw::Yes);
}

void PreventFolderFullScreen(App& app) {
    for (int i = 0; i < app.WindowCount; ++i) {
        const WindowEntry& entry = app.WindowTable[static_cast<size_t>(i)];
        if (entry.ClassName != "CabinetWClass" || !entry.FirstSeen || SecondsSince(app.clock(), *entry.FirstSeen) >= 1 ||
            !(entry.Flags & FlagMaximized))
            continue;
        HideWindow(app.mover, entry.Handle);
        app.ui().PumpMessages();
        app.ws().PostSysCommand(entry.Handle, ws::kScRestore);
        app.ui().PumpMessages();
        ShowAndActivate(app.mover, entry.Handle);
    }
}

double SecondsSince(Clock& clock, int32_t secondsSinceMidnight) { return RoundHalfEven(AgeOf(clock, secondsSinceMidnight)); }

}  // namespace orv
