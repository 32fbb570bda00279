// The cost of one poll tick when nothing changes: the same window in front,
// the pointer still, no keys. The tick runs every 200 ms by default for the
// whole session, so this is the program's idle load.

#include <benchmark/benchmark.h>

#include "core/form1.h"
#include "input/poll_tick.h"
#include "tests/support/sim_app.h"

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
        app.tick.ScanTimer = 0;
        Timer1Tick(app);
    }
    state.SetLabel(std::to_string(state.range(0)) + " windows, per tick");
}

// Steady state: every fiftieth tick (at 200 ms) also rebuilds the window table.
void BM_IdleTickWithPeriodicScan(benchmark::State& state) {
    test::SimApp s;
    BootDesktop(s, static_cast<int>(state.range(0)));
    App& app = *s.app;
    for (auto _ : state) Timer1Tick(app);
    state.SetLabel(std::to_string(state.range(0)) + " windows, per tick, rebuild amortised");
}

BENCHMARK(BM_IdleTick)->Arg(100)->Arg(1000);
BENCHMARK(BM_IdleTickWithPeriodicScan)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace orv
