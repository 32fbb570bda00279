// Time of one window-table rebuild over a sim world of N foreign windows, all
// seen before (the usual case: carry-over of first-seen times and names).
#include <benchmark/benchmark.h>

#include <string>

#include "tests/support/sim_app.h"
#include "tracking/window_table.h"

namespace orv {
namespace {

void BM_ScanNewWindows(benchmark::State& state) {
    test::SimApp s;
    s.app->state.ProcessApiMode = 2;
    const int windows = static_cast<int>(state.range(0));
    for (int i = 0; i < windows; ++i)
        s.world().AddAppWindow("Class" + std::to_string(i % 37), "Window " + std::to_string(i),
                               {i % 800, i % 600, i % 800 + 200, i % 600 + 150}, static_cast<uint32_t>(2000 + i % 50),
                               "C:\\Program Files\\App\\app" + std::to_string(i % 50) + ".exe");
    ScanNewWindows(*s.app);
    for (auto _ : state) {
        ScanNewWindows(*s.app);
        benchmark::DoNotOptimize(s.app->WindowCount);
    }
    state.counters["windows"] = s.app->WindowCount;
}
BENCHMARK(BM_ScanNewWindows)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
