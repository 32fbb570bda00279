// The page move of 400 windows over two monitors: all monitors together
// (every window moves), one monitor of its own pages (only its windows move,
// each one asked which monitor it belongs to), and with the second held.
#include <benchmark/benchmark.h>

#include "core/command_table.h"
#include "tests/support/monitor_layouts.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

void PageMoves(benchmark::State& state, int16_t mode) {
    test::VScreen v;
    v.app.settings.MonitorPages = mode;
    v.app.settings.HeldMonitors = 1 << 2;
    v.SetupOn({test::kPrimary, test::kRightSmall});
    for (int i = 0; i < 400; ++i) {
        // Half on each monitor, spread over the pages of the grid.
        const int x = (i % 2 == 0 ? 100 : 1100) + (i * 37) % 500 + ((i / 2) % 3 - 1) * 1824;
        const int y = 50 + (i * 53) % 300 + ((i / 6) % 3 - 1) * 768;
        v.Add("App" + std::to_string(i % 50), {x, y, x + 300, y + 200}, static_cast<uint32_t>(1000 + i % 40));
    }
    v.Rescan();
    v.world.cursor = {1400, 300};  // on the second monitor
    bool right = true;
    for (auto _ : state) {
        v.app.commands.Run("move", {right ? 1 : -1, 0, 0, ""}, CommandSource::Key);
        right = !right;
        v.world.ClearCalls();
    }
    state.counters["windows"] = v.app.WindowCount;
}

void BM_TogetherPageMove(benchmark::State& state) { PageMoves(state, 0); }
void BM_OneMonitorsPageMove(benchmark::State& state) { PageMoves(state, 1); }
void BM_HeldMonitorPageMove(benchmark::State& state) { PageMoves(state, 2); }

BENCHMARK(BM_TogetherPageMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneMonitorsPageMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeldMonitorPageMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
