// Windows that do not move when moved: an elevated program's, whose moves the
// system refuses, and one whose owner keeps it in place. Found, they stay on
// the screen on every page and nothing else acts on a place they never had.
#include <gtest/gtest.h>

#include <string>

#include "core/page_journal.h"
#include "model/window_routines.h"
#include "shell/startup.h"
#include "tests/core/journal_fixture.h"
#include "tracking/refused_moves.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

using test::JournalRun;

enum class Fault { CallFails, Undoes };

struct FaultCase {
    const char* name;
    Fault fault;
};
const FaultCase kFaults[] = {{"the call fails (elevated)", Fault::CallFails}, {"the owner undoes it", Fault::Undoes}};

void Inject(sim::SimWindow& w, Fault fault) {
    if (fault == Fault::CallFails) w.refuseMove = true;
    else w.undoMoves = true;
}

size_t CountOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// 3 x 3 pages of 1024 x 768, the view on the centre page. One helper on the
// shown page, one a page to the right; the stubborn window on the shown page.
class RefusedMoves : public testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        helpers = r.Open({{100, 100}, {1124, 150}});
        stubborn = r.world.AddAppWindow("Stubborn", "stubborn", {300, 200, 700, 500}, 2500, "taskmgr.exe");
        Inject(r.world.Get(stubborn), GetParam().fault);
        ASSERT_TRUE(r.s.Start());
        start = r.app().state.view.ViewPos;
    }
    // A page move and the next table rebuild (every ten seconds).
    void MoveAndSettle(int32_t dx) {
        ScreenMove(r.app(), r.app().state.view.ViewPos.x + dx, r.app().state.view.ViewPos.y);
        r.s.sim.ui.Advance(11000);
    }
    Point StubbornPlace() { return r.Positions({stubborn})[0]; }
    std::string Log() { return r.app().state.DebugLogText; }

    JournalRun r;
    std::vector<WindowHandle> helpers;
    WindowHandle stubborn = 0;
    Point start;
};

TEST_P(RefusedMoves, TheWindowStaysOnEveryPageIsToldOfOnceAndNeverJournaled) {
    MoveAndSettle(1024);
    App& app = r.app();
    EXPECT_TRUE(app.mover.Immovable.Contains(stubborn));
    EXPECT_EQ(StubbornPlace(), (Point{300, 200}));
    // The program sees it where it is, not where it was sent.
    Rect seen;
    ASSERT_TRUE(ReadWindowRect(app.mover, stubborn, seen));
    EXPECT_EQ(seen, (Rect{300, 200, 700, 500}));
    EXPECT_EQ(r.Positions(helpers), (std::vector<Point>{{100 - 1024, 100}, {100, 150}}));
    Journal journal = r.OnDisk();
    EXPECT_EQ(r.EntryOf(journal, stubborn).handle, 0u) << "a window that stays is not journaled";
    EXPECT_NE(r.EntryOf(journal, helpers[0]).handle, 0u);

    // More pages, and back: it is left alone, said once, one balloon.
    MoveAndSettle(-2048);
    MoveAndSettle(1024);
    EXPECT_EQ(StubbornPlace(), (Point{300, 200}));
    EXPECT_EQ(r.Positions(helpers), (std::vector<Point>{{100, 100}, {1124, 150}}));
    EXPECT_EQ(CountOf(Log(), "immovable:"), 1u) << Log();
    EXPECT_EQ(CountOf(Log(), "immovable:" + std::to_string(stubborn) + "/Stubborn"), 1u);
    ASSERT_EQ(r.s.sim.ui.trayBalloons.size(), 1u);
    EXPECT_NE(r.s.sim.ui.trayBalloons[0].text.find("同じ権限"), std::string::npos);
    EXPECT_TRUE(app.mover.Immovable.Contains(stubborn)) << "checked again at each rebuild, and still refusing";
}

// Away on another page when the program ends, by its exit or by a kill: the
// helpers come back, the stubborn window is not "brought back" anywhere.
TEST_P(RefusedMoves, GatheringTheGuardianAndTheNextStartLeaveItWhereItIs) {
    MoveAndSettle(1024);
    ASSERT_TRUE(r.app().mover.Immovable.Contains(stubborn));
    ScreenMove(r.app(), start.x + 2048, start.y + 768);  // the bottom-right page
    r.s.sim.ui.Advance(11000);
    const std::vector<Point> away = r.Positions(helpers);

    r.Kill();
    EXPECT_EQ(r.Guardian(), 2) << "the two helpers";
    EXPECT_EQ(StubbornPlace(), (Point{300, 200}));
    // The next start puts the helpers back on their pages, and the stubborn
    // window nowhere.
    ASSERT_TRUE(r.s.Start());
    EXPECT_EQ(r.Positions(helpers), away);
    EXPECT_EQ(StubbornPlace(), (Point{300, 200}));

    EndProc(r.app());
    EXPECT_EQ(r.Positions(helpers), (std::vector<Point>{{100, 100}, {100, 150}}));
    EXPECT_EQ(StubbornPlace(), (Point{300, 200}));
}

// The owner gives up its refusal (the elevated program ended its dialog, the
// program let go): the probe at a rebuild finds it moving, it is put back
// where it was and moves with the pages again.
TEST_P(RefusedMoves, AWindowThatCanBeMovedAgainIsManagedAgain) {
    MoveAndSettle(1024);
    ASSERT_TRUE(r.app().mover.Immovable.Contains(stubborn));
    sim::SimWindow& w = r.world.Get(stubborn);
    w.refuseMove = w.undoMoves = false;
    r.s.sim.ui.Advance(22000);  // a rebuild probes, the next one finds the probe taken
    EXPECT_FALSE(r.app().mover.Immovable.Contains(stubborn));
    EXPECT_EQ(StubbornPlace(), (Point{300, 200})) << "put back after the probe";
    EXPECT_EQ(CountOf(Log(), " movable:" + std::to_string(stubborn)), 1u) << Log();
    MoveAndSettle(-1024);
    EXPECT_EQ(StubbornPlace(), (Point{300 + 1024, 200}));
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusedMoves, testing::ValuesIn(kFaults),
                         [](const auto& param) { return param.param.fault == Fault::CallFails ? "CallFails" : "Undoes"; });

// A window that has not answered since its move was queued is not judged:
// its owner may still be about to apply it.
TEST(RefusedMovesSilent, AWindowWhoseOwnerHasNotAnsweredIsNotMarked) {
    JournalRun r;
    const WindowHandle slow = r.world.AddAppWindow("Slow", "slow", {300, 200, 700, 500}, 2600, "slow.exe");
    ASSERT_TRUE(r.s.Start());
    r.world.Get(slow).sleeping = true;
    ScreenMove(r.app(), r.app().state.view.ViewPos.x + 1024, r.app().state.view.ViewPos.y);
    r.world.nowMs += 2000;
    CheckRefusedMoves({r.app().mover, r.app().TableView(), r.app().log, r.app().events});
    EXPECT_FALSE(r.app().mover.Immovable.Contains(slow));
    r.world.Resume(slow);
    CheckRefusedMoves({r.app().mover, r.app().TableView(), r.app().log, r.app().events});
    EXPECT_FALSE(r.app().mover.Immovable.Contains(slow));
    EXPECT_EQ(r.Positions({slow})[0], (Point{300 - 1024, 200}));
}

// A check asks only a few owners, so a rebuild never waits long on busy
// programs: the others are asked at the next check.
TEST(RefusedMovesSilent, AFewOwnersAreAskedInOneCheckTheOthersAtTheNext) {
    JournalRun r;
    std::vector<WindowHandle> stubborn;
    for (int i = 0; i < kRefusalQuestions + 2; ++i) {
        const auto pid = static_cast<uint32_t>(2700 + i);
        stubborn.push_back(r.world.AddAppWindow("Stubborn", "stubborn", {300, 200, 700, 500}, pid, "keep.exe"));
        r.world.Get(stubborn.back()).threadId = pid;
        r.world.Get(stubborn.back()).undoMoves = true;
    }
    ASSERT_TRUE(r.s.Start());
    ScreenMove(r.app(), r.app().state.view.ViewPos.x + 1024, r.app().state.view.ViewPos.y);
    r.world.nowMs += 2000;
    const auto marked = [&] {
        int n = 0;
        for (const WindowHandle h : stubborn) n += r.app().mover.Immovable.Contains(h) ? 1 : 0;
        return n;
    };
    CheckRefusedMoves({r.app().mover, r.app().TableView(), r.app().log, r.app().events});
    EXPECT_EQ(marked(), kRefusalQuestions);
    CheckRefusedMoves({r.app().mover, r.app().TableView(), r.app().log, r.app().events});
    EXPECT_EQ(marked(), kRefusalQuestions + 2);
}

}  // namespace
}  // namespace orv
