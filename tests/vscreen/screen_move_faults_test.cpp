// Other programs' windows misbehave: they vanish mid-move, refuse to move or
// stop answering. A move must go on with the others and never wait.
#include <gtest/gtest.h>

#include "model/window_routines.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/gather.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

class ScreenMoveFaults : public ::testing::Test {
protected:
    void SetUp() override {
        v.Setup(3, 3, {1024, 768});
        above = v.Add("Above", {10, 10, 310, 210});
        faulty = v.Add("Faulty", {200, 150, 600, 450});
        below = v.Add("Below", {50, 400, 250, 600});
        // Z-order: below was added last, so it is walked first; put the
        // faulty window between the two healthy ones.
        v.world.RaiseToTop(faulty);
        v.world.RaiseToTop(above);
        v.Rescan();
        v.world.ClearCalls();
    }
    void ExpectHealthyMovedBy(Point d) {
        EXPECT_EQ(v.TopLeft(above), (Point{10 + d.x, 10 + d.y}));
        EXPECT_EQ(v.TopLeft(below), (Point{50 + d.x, 400 + d.y}));
    }
    test::VScreen v;
    WindowHandle above = 0, faulty = 0, below = 0;
};

TEST_F(ScreenMoveFaults, AWindowThatVanishesWhenReadIsSkipped) {
    v.world.Get(faulty).vanishOnRead = true;
    ScreenMove(v.app, 2048, 768);
    ExpectHealthyMovedBy({-1024, 0});
    EXPECT_TRUE(v.world.MovesOf(faulty).empty());
    EXPECT_EQ(v.app.state.view.ViewPos, (Point{2048, 768}));
    ScreenMove(v.app, 1024, 768);
    ExpectHealthyMovedBy({0, 0});
}

TEST_F(ScreenMoveFaults, AWindowThatVanishesWhenMovedDoesNotStopTheOthers) {
    v.world.Get(faulty).vanishOnMove = true;
    ScreenMove(v.app, 1024, 0);
    ExpectHealthyMovedBy({0, 768});
    EXPECT_FALSE(v.world.Exists(faulty));
    ScreenMove(v.app, 1024, 768);
    ExpectHealthyMovedBy({0, 0});
    EXPECT_EQ(v.app.state.activity.BusyDepth(), 0);
}

TEST_F(ScreenMoveFaults, AWindowThatRefusesToMoveStaysAndTheOthersMove) {
    v.world.Get(faulty).refuseMove = true;
    ScreenMove(v.app, 0, 768);
    ExpectHealthyMovedBy({1024, 0});
    EXPECT_EQ(v.TopLeft(faulty), (Point{200, 150}));
}

// A hung window gets its moves queued (never a call that would wait for it);
// each later move starts from where the queue will put it, so once it answers
// it lands at its own place on the virtual screen.
TEST_F(ScreenMoveFaults, AHungWindowEndsAtItsVirtualPlaceAfterSeveralMoves) {
    v.world.Get(faulty).hung = true;
    ScreenMove(v.app, 2048, 768);
    ScreenMove(v.app, 2048, 0);
    ScreenMove(v.app, 2000, 10);  // a small one as well
    ExpectHealthyMovedBy({-976, 758});
    EXPECT_EQ(v.TopLeft(faulty), (Point{200, 150})) << "nothing applied while it hangs";
    const auto moves = v.world.MovesOf(faulty);
    ASSERT_EQ(moves.size(), 3u);
    for (const sim::SimCall& c : moves) EXPECT_TRUE(c.flags & ws::kSwpAsyncWindowPos);

    v.world.Resume(faulty);
    EXPECT_EQ(v.TopLeft(faulty), (Point{200 - 976, 150 + 758}));
    // Answering again, it is moved like any other window.
    ScreenMove(v.app, 1024, 768);
    EXPECT_EQ(v.TopLeft(faulty), (Point{200, 150}));
    Rect r;
    ASSERT_TRUE(ReadWindowRect(v.app.mover, faulty, r));
    EXPECT_EQ(r, (Rect{200, 150, 600, 450}));
    EXPECT_EQ(v.app.mover.PendingMoves.count(faulty), 0u) << "seen where it was going";
    EXPECT_TRUE(v.world.waits.empty());
}

TEST_F(ScreenMoveFaults, AHungWindowThatResumesBetweenMovesIsReadLiveAgain) {
    v.world.Get(faulty).hung = true;
    ScreenMove(v.app, 0, 768);
    v.world.Resume(faulty);
    ScreenMove(v.app, 0, 0);
    EXPECT_EQ(v.TopLeft(faulty), (Point{200 + 1024, 150 + 768}));
    ExpectHealthyMovedBy({1024, 768});
}

TEST_F(ScreenMoveFaults, GatheringBringsAHungWindowInFromWhereItIsGoing) {
    v.world.Get(faulty).hung = true;
    ScreenMove(v.app, 2048, 1536);
    GatherWindows(v.app);
    v.world.Resume(faulty);
    // Seen from the initial view it lies one page up and left; gathering
    // brings it in and keeps its place within the page.
    EXPECT_EQ(v.TopLeft(faulty), (Point{200, 150}));
    ExpectHealthyMovedBy({0, 0});
}

TEST_F(ScreenMoveFaults, AHungWindowThatVanishesLeavesNothingBehind) {
    v.world.Get(faulty).hung = true;
    ScreenMove(v.app, 0, 768);
    EXPECT_EQ(v.app.mover.PendingMoves.count(faulty), 1u);
    v.world.DestroyWindow(faulty);
    ScreenMove(v.app, 1024, 768);
    ExpectHealthyMovedBy({0, 0});
    EXPECT_EQ(v.app.mover.PendingMoves.count(faulty), 0u);
}

}  // namespace
}  // namespace orv
