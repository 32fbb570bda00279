// What the page journal adds to a page move of 100 and 1000 windows on the
// simulated window system: the move alone, the journal write that follows it
// (at the next poll tick), and both. Files are in memory here; a real disk
// adds the write-through of one small file (about 90 bytes a window).
#include <benchmark/benchmark.h>

#include "shell/journal_keeper.h"
#include "shell/journal_writer.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

struct Desk {
    test::VScreen v;
    explicit Desk(int count) {
        v.Setup(3, 3, {1024, 768});
        for (int i = 0; i < count; ++i) {
            const int x = (i * 37) % 2800 - 1000, y = (i * 53) % 2000 - 700;
            v.Add("App" + std::to_string(i % 50), {x, y, x + 400, y + 300}, static_cast<uint32_t>(1000 + i % 40),
                  "app" + std::to_string(i % 40) + ".exe");
        }
        v.Rescan();
        JournalWriter::Journal(v.app).recording = true;
        WriteJournalNow(v.app);
    }
    void Move(bool& right) {
        ScreenMove(v.app, right ? 2048 : 1024, 768);
        right = !right;
        v.world.ClearCalls();
    }
};

void BM_PageMove(benchmark::State& state) {
    Desk d(static_cast<int>(state.range(0)));
    bool right = true;
    for (auto _ : state) d.Move(right);
}

void BM_JournalAfterPageMove(benchmark::State& state) {
    Desk d(static_cast<int>(state.range(0)));
    bool right = true;
    for (auto _ : state) {
        state.PauseTiming();
        d.Move(right);
        state.ResumeTiming();
        JournalTick(d.v.app);
    }
    state.counters["bytes"] = static_cast<double>(d.v.app.journal.lastText.size());
}

void BM_PageMoveAndJournal(benchmark::State& state) {
    Desk d(static_cast<int>(state.range(0)));
    bool right = true;
    for (auto _ : state) {
        d.Move(right);
        JournalTick(d.v.app);
    }
}

BENCHMARK(BM_PageMove)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JournalAfterPageMove)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageMoveAndJournal)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
