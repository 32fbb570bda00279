// The cost of one poll tick when nothing changes: the same window in front,
// the pointer still, no keys. The tick runs every 200 ms by default for the
// whole session, so this is the program's idle load.

#include <benchmark/benchmark.h>

#include "input/poll_tick.h"
#include "input/tick_writer.h"
#include "tests/support/sim_app.h"
#include "ui/form1.h"
#include "vscreen/rule_enforcement.h"

namespace orv {
namespace {

// A desktop of `count` other programs' windows, the program started and past
// its warm-up, with the first of those windows in front.
void BootDesktop(test::SimApp& s, int count) {
    sim::SimWorld& world = s.world();
    WindowHandle first = 0;
    for (int i = 0; i < count; ++i) {
        const int32_t x = (i * 37) % 2800 - 1000, y = (i * 53) % 2000 - 700;
        const WindowHandle h = world.AddAppWindow("App" + std::to_string(i % 40), "Window " + std::to_string(i),
                                                  {x, y, x + 400, y + 300}, 2000 + static_cast<uint32_t>(i % 60));
        if (i == 0) first = h;
    }
    s.Start();
    s.app->form1().Timer1.SetInterval(static_cast<uint32_t>(s.app->settings.Interval));
    s.app->form1().Show();
    world.cursor = {512, 384};
    world.SetForeground(first);
    s.sim.ui.Advance(2000);  // warm-up and the activation of `first`
}

// Without the ten-second rebuild: the tick's own work.
void BM_IdleTick(benchmark::State& state) {
    test::SimApp s;
    BootDesktop(s, static_cast<int>(state.range(0)));
    App& app = *s.app;
    for (auto _ : state) {
        TickWriter::Tick(app).ScanTimer = 0;
        PollTick(app);
    }
    state.SetLabel(std::to_string(state.range(0)) + " windows, per tick");
}

// Steady state: every fiftieth tick (at 200 ms) also rebuilds the window table.
void BM_IdleTickWithPeriodicScan(benchmark::State& state) {
    test::SimApp s;
    BootDesktop(s, static_cast<int>(state.range(0)));
    App& app = *s.app;
    for (auto _ : state) PollTick(app);
    state.SetLabel(std::to_string(state.range(0)) + " windows, per tick, rebuild amortised");
}

BENCHMARK(BM_IdleTick)->Arg(100)->Arg(1000);
BENCHMARK(BM_IdleTickWithPeriodicScan)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// The rules' share of an idle tick: 100 entries in each of the six placement
// rows (a tenth of them patterns, a few matching windows that are already in
// place), over 1000 windows. Both routines run at every tick over the whole
// table, so this is what a long rule list costs the session.
void FillRuleRows(App& app) {
    for (int row = PosClass; row <= SolidName; ++row) {
        RuleRow& r = app.rules.PlacementRules[static_cast<size_t>(row)];
        for (int i = 0; i < 100; ++i) {
            RuleEntry& e = r[static_cast<size_t>(i)];
            e.Enabled = kTrue16;
            if (i % 10 == 9) e.Text = (i % 20 == 9 ? "?_absent " : "?=Absent ") + std::to_string(i);
            else e.Text = "Absent" + std::to_string(i);
            e.X = 10 * i;
            e.Y = 5 * i;
        }
    }
    // Matching entries, each holding its windows where they already are.
    const WindowEntry& w = app.WindowTable[static_cast<size_t>(app.WindowCount / 2)];
    Rect rect;
    app.ws().GetWindowRect(w.Handle, rect);
    const Point origin = app.state.view.ViewPos;
    app.rules.PlacementRules[StayName][0] = {w.Title, kTrue16, rect.left + origin.x, rect.top + origin.y};
    app.rules.PlacementRules[SolidName][0] = {"?_" + w.Title, kTrue16, rect.Width(), rect.Height()};
    app.rules.PlacementRules[PosClass][0] = {w.ClassName, kTrue16, 0, 0};  // matches, but none is new
}

void BM_IdleTickWithRules(benchmark::State& state) {
    test::SimApp s;
    BootDesktop(s, static_cast<int>(state.range(0)));
    App& app = *s.app;
    if (state.range(1)) FillRuleRows(app);
    PollTick(app);  // the matches are worked out once per table and rule change
    for (auto _ : state) {
        TickWriter::Tick(app).ScanTimer = 0;
        PollTick(app);
    }
    state.SetLabel(std::to_string(state.range(0)) + " windows, " + (state.range(1) ? "600 rules" : "no rules") +
                   ", per tick");
}

// The two routines alone, and the matching they redo after each table rebuild.
void BM_RulesAlone(benchmark::State& state) {
    test::SimApp s;
    BootDesktop(s, 1000);
    App& app = *s.app;
    FillRuleRows(app);
    const bool rematch = state.range(0) != 0;
    for (auto _ : state) {
        if (rematch) ++app.WindowTableGeneration;
        ApplyStartPositions(app);
        ApplyWindowRules(app);
    }
    state.SetLabel(rematch ? "1000 windows, 600 rules, matched afresh (after a rebuild)" : "1000 windows, 600 rules, per tick");
}

BENCHMARK(BM_IdleTickWithRules)->Args({1000, 0})->Args({1000, 1});
BENCHMARK(BM_RulesAlone)->Arg(0)->Arg(1);

}  // namespace
}  // namespace orv
