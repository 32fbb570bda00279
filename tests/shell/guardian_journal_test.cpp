// The guardian: when the program dies without closing its journal, every
// journaled window out of sight comes onto the visible page.
#include <gtest/gtest.h>

#include <functional>

#include "core/guardian.h"
#include "shell/journal_keeper.h"
#include "platform/sim/sim_processes.h"
#include "tests/core/journal_fixture.h"
#include "tracking/window_table.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

using test::JournalRun;

// Screen 1024 x 768, 3 x 3 pages, view on the centre page. A window comes to
// the same place within its own page: x - floor(centre x / 1024) * 1024, and
// y likewise with 768 (240 x 160 windows).
struct Placed {
    Point atStart;
    Point rescued;  // after the view moved to (2048, 1536), one page right and down
};
const Placed kCases[] = {
    {{100, 100}, {100, 100}},     // centre page: now up-left of the view
    {{1124, 150}, {100, 150}},    // right: now above
    {{300, 900}, {300, 132}},     // below: now left
    {{-800, -600}, {224, 168}},   // up-left: two pages up-left
    {{1500, 1000}, {476, 232}},   // right and below: now the page in view
};

TEST(Guardian, AKillRightAfterAMoveStillBringsEveryWindowIntoSight) {
    JournalRun r;
    std::vector<Point> at;
    for (const Placed& c : kCases) at.push_back(c.atStart);
    auto helpers = r.Open(at);
    ASSERT_TRUE(r.s.Start());
    r.s.sim.ui.Advance(1000);
    // A window that joins the table just before the move, with no idle
    // moment between, is named by the journal all the same.
    const WindowHandle late = r.world.AddAppWindow("Late", "late", {-700, 200, -460, 360}, 1700, "late.exe");
    ScanNewWindows(r.app());
    ScreenMove(r.app(), 2048, 1536);
    r.Kill();

    EXPECT_EQ(r.Guardian(), 5);
    std::vector<Point> rescued;
    for (const Placed& c : kCases) rescued.push_back(c.rescued);
    EXPECT_EQ(r.Positions(helpers), rescued);
    // (-700, 200) on the page left of the centre page was at (-1724, -568).
    EXPECT_EQ(r.Positions({late}), (std::vector<Point>{{324, 200}}));
}

// More windows than any fixed table of old held (1025): a page move takes
// every one along, and a kill right after brings every one back to its place
// within its page. 1100 windows in rows of 10 on the centre page.
TEST(Guardian, EveryOneOfManyWindowsTakesThePageMoveAndComesBackAfterAKill) {
    JournalRun r;
    std::vector<Point> at;
    for (int i = 0; i < 1100; ++i) at.push_back({(i % 10) * 70, (i / 10) % 50 * 10});
    const auto helpers = r.Open(at);
    ASSERT_TRUE(r.s.Start());
    ASSERT_GE(r.app().WindowCount, 1100);
    ScreenMove(r.app(), 2048, 768);  // one page right: every window a page to the left
    std::vector<Point> moved;
    for (const Point p : at) moved.push_back({p.x - 1024, p.y});
    EXPECT_EQ(r.Positions(helpers), moved);
    r.s.sim.ui.Advance(1000);
    r.Kill();
    EXPECT_EQ(r.Guardian(), 1100);
    EXPECT_EQ(r.Positions(helpers), at);
}

// A window its own program parked far off (not minimised) is where that
// program wants it: the guardian leaves it there.
TEST(Guardian, LeavesAWindowParkedFarOffByItsProgram) {
    JournalRun r;
    const auto helpers = r.Open({{100, 100}, {100, 300}});
    ASSERT_TRUE(r.s.Start());
    ScreenMove(r.app(), 2048, 768);
    r.s.sim.ui.Advance(1000);
    r.world.Get(helpers[1]).rect = {32000, 300, 32240, 460};
    r.Kill();
    r.world.ClearCalls();
    EXPECT_EQ(r.Guardian(), 1);
    EXPECT_EQ(r.Positions(helpers), (std::vector<Point>{{100, 100}, {32000, 300}}));
    EXPECT_TRUE(r.world.MovesOf(helpers[1]).empty());
}

// The owner sleeps through the move: the program's move waits in its queue
// while the window still shows where it was. The guardian must not take that
// place for the last word.
TEST(Guardian, WaitsForABusyOwnerToApplyTheQueuedMoveThenBringsTheWindowBack) {
    for (const bool journaledAfterTheMove : {true, false}) {
        SCOPED_TRACE(journaledAfterTheMove ? "journal written after the move" : "killed before the journal was written");
        JournalRun r;
        const auto helpers = r.Open({{100, 200}});
        ASSERT_TRUE(r.s.Start());
        r.s.sim.ui.Advance(1000);
        r.world.Get(helpers[0]).sleeping = true;
        ScreenMove(r.app(), 2048, 768);  // one page right: the move queued is to (-924, 200)
        if (journaledAfterTheMove) r.s.sim.ui.Advance(1000);
        r.Kill();
        ASSERT_EQ(r.Positions(helpers), (std::vector<Point>{{100, 200}})) << "the move is still queued";
        // The owner wakes 5 seconds into the guardian's watch.
        uint32_t paused = 0;
        r.onGuardianPause = [&] {
            paused += kSettleRoundMs;
            if (paused == 5000) r.world.Resume(helpers[0]);
        };
        EXPECT_EQ(r.Guardian(), 1);
        r.world.Resume(helpers[0]);  // awake by now in any case
        EXPECT_EQ(r.Positions(helpers), (std::vector<Point>{{100, 200}}));
        EXPECT_EQ(r.guardianPausedMs, 5000u) << "it stops watching once every owner has answered";
    }
}

// 120 windows of 40 owners, two page moves queued to each; the owners work
// through their queues while the guardian watches, but 4 owners (12 windows)
// answer only after it gave up. Every window ends on the visible page.
TEST(Guardian, WindowsOfOwnersStillWorkingThroughQueuedMovesAllEndInSight) {
    JournalRun r;
    std::vector<WindowHandle> windows;
    std::vector<Point> at;
    for (int i = 0; i < 120; ++i) {
        const Point p{20 + (i % 12) * 60, 20 + (i / 12) * 50};
        at.push_back(p);
        const auto made = r.Open({p}, static_cast<uint32_t>(2000 + i / 3), "owner" + std::to_string(i / 3) + ".exe");
        r.world.Get(made[0]).threadId = static_cast<uint32_t>(2000 + i / 3);
        windows.push_back(made[0]);
    }
    ASSERT_TRUE(r.s.Start());
    r.s.sim.ui.Advance(1000);
    for (const WindowHandle h : windows) r.world.Get(h).sleeping = true;
    ScreenMove(r.app(), 2048, 768);
    ScreenMove(r.app(), 2048, 1536);  // right, then down: two moves queued to every owner
    r.Kill();
    // One owner (its three windows) wakes at each round; the last four sleep on.
    size_t woken = 0;
    r.onGuardianPause = [&] {
        for (int k = 0; k < 3 && woken < windows.size() - 12; ++k) r.world.Resume(windows[woken++]);
    };
    r.Guardian();
    EXPECT_LE(r.guardianPausedMs, kSettleMs);
    for (size_t i = windows.size() - 12; i < windows.size(); ++i) r.world.Resume(windows[i]);
    // Each comes back to its place within its page, which is where it started.
    EXPECT_EQ(r.Positions(windows), at);
}

TEST(Guardian, OneEndedFromOutsideIsStartedAgainWithinTwoSeconds) {
    JournalRun r;
    r.Open({{100, 100}});
    sim::SimProcesses& processes = r.s.sim.processes;
    ASSERT_TRUE(r.s.Start());
    ASSERT_EQ(processes.guardianStarts, 1);
    r.s.sim.ui.Advance(10000);
    EXPECT_EQ(processes.guardianStarts, 1) << "a running guardian is left alone";

    processes.guardianEnded = true;
    r.s.sim.ui.Advance(2200);
    EXPECT_EQ(processes.guardianStarts, 2);
    EXPECT_TRUE(processes.GuardianRunning());

    // A start that fails is not tried at every check.
    processes.guardianEnded = true;
    processes.failGuardianStart = true;
    r.s.sim.ui.Advance(10000);
    EXPECT_EQ(processes.guardianStartAttempts, 3);
    processes.failGuardianStart = false;
    r.s.sim.ui.Advance(10000);
    EXPECT_EQ(processes.guardianStartAttempts, 3);
    EXPECT_EQ(processes.guardianStarts, 2);
}

TEST(Guardian, MovesWithoutResizingOrShowingAndNeverWaitsForAnyWindow) {
    JournalRun r;
    const auto helpers = r.Open({{1124, 150}, {1124, 400}, {1124, 600}});
    const WindowHandle maximized = helpers[0], minimized = helpers[1], hung = helpers[2];
    r.world.Get(maximized).style |= ws::kStyleMaximize;
    r.world.Get(maximized).rect = {1020, -4, 2052, 772};
    ASSERT_TRUE(r.s.Start());
    ScreenMove(r.app(), 0, 768);  // one page left: the right page is two away
    r.s.sim.ui.Advance(1000);
    r.Kill();
    r.world.Get(minimized).style |= ws::kStyleMinimize;
    r.world.Get(minimized).rect = {-32000, -32000, -31840, -31976};
    r.world.Get(hung).hung = true;
    r.world.ClearCalls();

    EXPECT_EQ(r.Guardian(), 2);
    EXPECT_EQ(r.Positions({maximized}), (std::vector<Point>{{-4, -4}}));
    EXPECT_NE(r.world.Get(maximized).style & ws::kStyleMaximize, 0u) << "still maximised";
    EXPECT_EQ(r.world.Get(maximized).rect.Width(), 1032);
    EXPECT_TRUE(r.world.MovesOf(minimized).empty()) << "a minimised window comes back from the taskbar";
    for (const sim::SimCall& call : r.world.calls) {
        EXPECT_EQ(call.kind, sim::SimCall::Kind::SetWindowPos);
        EXPECT_NE(call.flags & ws::kSwpNoSize, 0u);
        EXPECT_NE(call.flags & ws::kSwpNoActivate, 0u);
        EXPECT_NE(call.flags & ws::kSwpAsyncWindowPos, 0u) << call.window;
    }
    EXPECT_TRUE(r.world.waits.empty()) << "nothing waited for the hung window";
    r.world.Resume(hung);
    // (100, 600) on its page, pulled up into the work area: 728 - 160.
    EXPECT_EQ(r.Positions({hung}), (std::vector<Point>{{100, 568}}));
}

TEST(Guardian, LeavesEverythingAloneForAJournalOfAnotherRun) {
    JournalRun r;
    const auto helpers = r.Open({{100, 100}});
    ASSERT_TRUE(r.s.Start());
    ScreenMove(r.app(), 2048, 768);
    r.s.sim.ui.Advance(1000);
    r.Kill();
    // A newer program wrote it, or an older one left it: not the watched one's.
    EXPECT_EQ(r.GuardianOf(r.s.sim.processes.processId), 0);
    EXPECT_EQ(r.GuardianOf(r.s.sim.processes.processId - 2), 0);
    EXPECT_EQ(r.Positions(helpers), (std::vector<Point>{{-924, 100}}));
    // The guardian of the run that wrote it does bring the window back.
    EXPECT_EQ(r.Guardian(), 1);
}

TEST(Guardian, WaitsForTheProgramToEndBeforeItReadsTheJournal) {
    JournalRun r;
    const auto helpers = r.Open({{100, 100}});
    uint32_t watched = 0;
    // At its start the guardian finds this run's journal already there.
    r.s.sim.processes.onGuardianStart = [&] { watched = r.OnDisk().ownerProcessId; };
    ASSERT_TRUE(r.s.Start());
    EXPECT_EQ(watched, r.s.sim.processes.processId);
    ScreenMove(r.app(), 2048, 768);
    r.s.sim.ui.Advance(1000);
    r.Kill();

    sim::SimWatchedProcess program(watched);
    EXPECT_EQ(RunGuardian(r.s.sim.ws, r.s.sim.files, r.s.sim.clock, program), 0);
    EXPECT_EQ(program.waits, 1);
    EXPECT_EQ(r.Positions(helpers), (std::vector<Point>{{100, 100}}));
}

// No journal can be written: the user is told once, the program keeps
// trying, and the guardian still brings every window into sight from what
// the program handed it in memory.
TEST(JournalWriteFailing, TheUserIsToldOnceTheWriteIsTriedAgainAndTheGuardianStillRescues) {
    struct Case {
        const char* what;
        std::function<void(sim::SimFileSystem&, bool failing)> set;
    };
    const Case cases[] = {
        {"a read-only folder", [](sim::SimFileSystem& f, bool failing) { f.folderReadOnly = failing; }},
        {"a full disk", [](sim::SimFileSystem& f, bool failing) { f.failWritesAfter = failing ? 0 : -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JournalRun r;
        std::vector<Point> at;
        for (const Placed& p : kCases) at.push_back(p.atStart);
        const auto helpers = r.Open(at);
        sim::SimFileSystem& files = r.s.sim.files;
        const std::string journal = files.PathOf(kJournalFileName);
        c.set(files, true);
        ASSERT_TRUE(r.s.Start());
        ScreenMove(r.app(), 2048, 1536);
        r.s.sim.ui.Advance(25000);
        ScreenMove(r.app(), 1024, 1536);
        r.s.sim.ui.Advance(1000);
        ScreenMove(r.app(), 2048, 1536);
        r.s.sim.ui.Advance(1000);
        EXPECT_FALSE(files.Exists(journal));
        const auto& balloons = r.s.sim.ui.trayBalloons;
        ASSERT_EQ(balloons.size(), 1u) << "told once";
        EXPECT_EQ(balloons[0].title, "ページの記録を保存できません");
        EXPECT_NE(r.app().state.DebugLogText.find("journal: could not be written"), std::string::npos);

        r.Kill();
        EXPECT_EQ(r.Guardian(), 4);  // all but the one on the page in view
        std::vector<Point> rescued;
        for (const Placed& p : kCases) rescued.push_back(p.rescued);
        EXPECT_EQ(r.Positions(helpers), rescued);
    }
}

TEST(JournalWriteFailing, TheJournalIsWrittenOnceTheDiskTakesItAgain) {
    JournalRun r;
    r.Open({{100, 100}, {1124, 150}});
    r.s.sim.files.failAllWrites = true;
    ASSERT_TRUE(r.s.Start());
    ScreenMove(r.app(), 2048, 768);
    r.s.sim.ui.Advance(1000);
    ASSERT_FALSE(r.s.sim.files.Exists(r.s.sim.files.PathOf(kJournalFileName)));
    r.s.sim.files.failAllWrites = false;
    r.s.sim.ui.Advance(10500);
    const Journal j = r.OnDisk();
    EXPECT_EQ(j.ownerProcessId, r.s.sim.processes.processId);
    EXPECT_EQ(j.viewPos, (Point{2048, 768}));
    EXPECT_NE(r.app().state.DebugLogText.find("journal: written again"), std::string::npos);
    // A later failure is not told again in the same run.
    r.s.sim.files.failAllWrites = true;
    ScreenMove(r.app(), 1024, 768);
    r.s.sim.ui.Advance(1000);
    EXPECT_EQ(r.s.sim.ui.trayBalloons.size(), 1u);
}

}  // namespace
}  // namespace orv
