#include "vscreen/rule_enforcement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/scope_guards.h"
#include "model/window_routines.h"
#include "rules/rule_matching.h"
#include "vscreen/screen_metrics.h"  // the rule lists hold virtual positions
#include "vscreen/stalk.h"

namespace orv {

namespace {

// The matches for the table and rules as they are now (App::ruleMatches).
const RuleMatchCache& MatchesNow(App& app) {
    return CurrentRuleMatches(app.ruleMatches, app.rules, app.TableView(), app.WindowTableGeneration);
}

constexpr int kStartAttempts = 2;
constexpr uint32_t kSettleMs = 50;

// While the rules yield, the poll tick and table rebuilds stay out (busy): a
// nested tick would enforce the same rules inside their own wait, and a
// rebuild would change the table under the loop.
void Yield(App& app) {
    BusyScope busy(app.state);
    app.ui().PumpMessages();
}

// Gives a moved window time to settle (or to move itself back) before it is
// looked at again. Messages are handled meanwhile.
void SettleWait(App& app) {
    BusyScope busy(app.state);
    Clock& clock = app.clock();
    const uint32_t start = clock.TickCount();
    for (uint32_t waited = 0; waited < kSettleMs; waited = clock.TickCount() - start) {
        app.ui().PumpMessages();
        app.ui().WaitForInput(kSettleMs - waited);
    }
}

// A single-precision number as the log writes it: up to seven significant
// digits, no trailing zeros.
std::string SingleText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(static_cast<float>(value)));
    return text;
}

bool AtTarget(const Rect& r, Point target) { return r.left == target.x && r.top == target.y; }

Point TargetOf(const App& app, const RuleEntry& entry) {
    const Point origin = RuleOrigin(app.settings, app.state.view, app.state.metrics);
    return {entry.X - origin.x, entry.Y - origin.y};
}

// Long enough for every window of the first table to have stopped counting
// as new (seconds): a handle the system hands out again later is a new window.
constexpr double kOpenAtStartSeconds = 2;

bool WasOpenAtStart(const OpenAtStart& open, WindowHandle h) {
    return std::find(open.windows.begin(), open.windows.end(), h) != open.windows.end();
}

// The first window of the entry's matches that counts as new and is shown
// and not minimised, or -1.
int FirstNewWindow(App& app, const std::vector<int16_t>& hits, double now) {
    for (const int16_t i : hits) {
        if (i >= app.WindowCount) continue;
        const WindowEntry& w = app.WindowTable[static_cast<size_t>(i)];
        if (w.Flags & FlagMinimized) continue;
        if (WasOpenAtStart(app.openAtStart, w.Handle)) continue;
        if (!w.FirstSeen || !(std::fabs(now - *w.FirstSeen) < 1.0)) continue;
        if (!(app.ws().GetStyle(w.Handle) & ws::kStyleVisible)) continue;
        return i;
    }
    return -1;
}

void PlaceAtStart(App& app, const WindowEntry& window, const RuleEntry& entry, double now) {
    const WindowHandle h = window.Handle;
    Rect r;
    if (!ReadWindowRect(app.mover, h, r)) return;
    const Point target = TargetOf(app, entry);
    if (AtTarget(r, target)) return;
    for (int attempt = 0; attempt < kStartAttempts && !AtTarget(r, target); ++attempt) {
        MoveWindowTo(app.mover, h, target.x, target.y, Redraw::Yes);
        const bool present = ReadWindowRect(app.mover, h, r);
        Yield(app);
        SettleWait(app);
        if (!present) break;
        ReadWindowRect(app.mover, h, r);
    }
    app.log.Add("startpos:" + window.ClassName + ":" + std::to_string(window.FirstSeen.value_or(0)) + "/" + SingleText(now));
    Yield(app);
    FollowNextForeground(app.state);
    StalkWindow(app, h);
}

}  // namespace

Point RuleOrigin(const Settings& settings, const ViewGeometry& view, const ScreenMetrics& metrics) {
    const Point toVirtual = CoordinatesOf(metrics, view.ViewPos).ScreenToVirtual(Point{0, 0});
    if (settings.VDispMode == 1) return {toVirtual.x + view.ViewOffset.x, toVirtual.y + view.ViewOffset.y};
    return toVirtual;
}

void NoteWindowsOpenAtStart(App& app) {
    OpenAtStart& open = app.openAtStart;
    open.windows.clear();
    for (int i = 0; i < app.WindowCount; ++i) open.windows.push_back(app.WindowTable[static_cast<size_t>(i)].Handle);
    open.seconds = app.clock().SecondsSinceMidnight();
}

void ApplyStartPositions(App& app) {
    OpenAtStart& open = app.openAtStart;
    // Past midnight the difference is negative: that ends it too.
    if (!open.windows.empty() && !(std::fabs(app.clock().SecondsSinceMidnight() - open.seconds) < kOpenAtStartSeconds))
        open.windows.clear();
    // Entries are visited by index, and the matches brought up to date again
    // after every placement: it yields, and what runs meanwhile may change
    // the rules or the table.
    const RuleMatchCache& matches = MatchesNow(app);
    for (const int row : {PosClass, PosName}) {
        for (size_t e = 0;; ++e) {
            const auto& perEntry = matches.windows[static_cast<size_t>(row)];
            if (e >= perEntry.size()) break;
            if (perEntry[e].empty()) continue;
            const double now = app.clock().SecondsSinceMidnight();
            const int i = FirstNewWindow(app, perEntry[e], now);
            if (i < 0) continue;
            // Copies: both may change while the placement yields.
            const WindowEntry window = app.WindowTable[static_cast<size_t>(i)];
            const RuleEntry entry = matches.rows[static_cast<size_t>(row)][e];
            PlaceAtStart(app, window, entry, now);
            MatchesNow(app);
        }
    }
}

void ApplyWindowRules(App& app) {
    const RuleMatchCache& matches = MatchesNow(app);
    for (int row = StayClass; row <= SolidName; ++row) {
        const bool position = row == StayClass || row == StayName;
        for (size_t e = 0;; ++e) {
            const auto& perEntry = matches.windows[static_cast<size_t>(row)];
            if (e >= perEntry.size()) break;
            const RuleEntry& entry = matches.rows[static_cast<size_t>(row)][e];
            bool acted = false;
            for (const int16_t i : perEntry[e]) {
                if (i >= app.WindowCount) continue;
                const WindowHandle h = app.WindowTable[static_cast<size_t>(i)].Handle;
                // A minimised window is parked by the system; moving or
                // sizing it would pull its icon onto the screen.
                if (app.ws().GetStyle(h) & ws::kStyleMinimize) continue;
                Rect r;
                if (!ReadWindowRect(app.mover, h, r)) continue;
                if (position) {
                    const Point target = TargetOf(app, entry);
                    if (AtTarget(r, target)) continue;
                    MoveWindowTo(app.mover, h, target.x, target.y, Redraw::Yes);
                } else {
                    if (r.Width() == entry.X && r.Height() == entry.Y) continue;
                    ResizeWindow(app.mover, h, entry.X, entry.Y, Redraw::Yes);
                }
                acted = true;
            }
            // Only after real work: an idle tick over a long list stays cheap.
            if (acted) {
                Yield(app);
                MatchesNow(app);
            }
        }
    }
}

}  // namespace orv
