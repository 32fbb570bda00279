// One page move of 10, 100, 1000 and 2000 windows on the simulated window system:
// the program's own cost per move (the sim's calls are near free).
#include <benchmark/benchmark.h>

#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

void BM_PageMove(benchmark::State& state) {
    test::VScreen v;
    v.Setup(3, 3, {1024, 768});
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const int x = (i * 37) % 2800 - 1000, y = (i * 53) % 2000 - 700;
        v.Add("App" + std::to_string(i % 50), {x, y, x + 400, y + 300}, static_cast<uint32_t>(1000 + i % 40));
    }
    v.Rescan();
    bool right = true;
    for (auto _ : state) {
        ScreenMove(v.app, right ? 2048 : 1024, 768);
        right = !right;
        v.world.ClearCalls();
    }
    state.counters["windows"] = v.app.WindowCount;
}

BENCHMARK(BM_PageMove)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
