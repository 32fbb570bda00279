// What a page move asks of the window system: the order of the moves, what
// is repainted, and the places kept for windows whose moves are still queued.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/window_routines.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/gather.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

using sim::SimCall;

std::vector<Rect> DesktopAreas(const sim::SimWorld& world) {
    std::vector<Rect> out;
    for (const SimCall& c : world.CallsOf(SimCall::Kind::RedrawDesktop))
        out.push_back({c.x, c.y, c.x + c.cx, c.y + c.cy});
    return out;
}

std::vector<WindowHandle> Redrawn(const sim::SimWorld& world) {
    std::vector<WindowHandle> out;
    for (const SimCall& c : world.CallsOf(SimCall::Kind::RedrawWindow)) out.push_back(c.window);
    return out;
}

// One page to the right (dx = -1024) on a 1024 x 768 screen. Top of the
// z-order first; the map and the icon window are the program's own and stay.
TEST(PageMovePaint, ALongMoveRepaintsWhatTheLeavingWindowsUncoverAndNothingElse) {
    test::VScreen v;
    v.Setup(3, 3, {1024, 768});
    // The map lies at the bottom, in a corner no window leaves.
    v.world.Get(v.app.lader().hWnd()).rect = {900, 0, 1000, 80};
    // Added bottom first (each new window goes on top).
    const WindowHandle saver = v.Add("Saver", {300, 150, 500, 250}, 3000, "Bubbles.SCR");  // stays, under `leaving`
    // Stays, and nothing that leaves lay over it.
    const WindowHandle lone = v.Add("Lone", {700, 600, 900, 700}, 3100, "lone.SCR");
    const WindowHandle leaving = v.Add("Leaving", {100, 100, 500, 400});
    const WindowHandle edge = v.Add("Edge", {-100, 500, 200, 700});  // partly in sight, leaves
    const WindowHandle arriving = v.Add("Arriving", {1124, 200, 1424, 500});
    const WindowHandle far = v.Add("Far", {-900, 100, -600, 300});  // off the screen before and after
    const WindowHandle above = v.Add("Above", {350, 120, 450, 200}, 3200, "top.SCR");  // stays, over `leaving`
    v.Rescan();
    v.world.ClearCalls();

    ScreenMove(v.app, 2048, 768);

    EXPECT_EQ(v.TopLeft(arriving), (Point{100, 200}));
    EXPECT_EQ(v.TopLeft(leaving), (Point{-924, 100}));
    size_t lastSeenMove = 0, farMove = 0, firstRepaint = v.world.calls.size(), lastRepaint = 0;
    for (size_t i = 0; i < v.world.calls.size(); ++i) {
        const SimCall& c = v.world.calls[i];
        if (c.kind == SimCall::Kind::SetWindowPos) (c.window == far ? farMove : lastSeenMove) = i;
        if (c.kind == SimCall::Kind::RedrawDesktop || c.kind == SimCall::Kind::RedrawWindow) {
            firstRepaint = std::min(firstRepaint, i);
            lastRepaint = i;
        }
    }
    EXPECT_GT(firstRepaint, lastSeenMove) << "repainted once, after the last move in sight";
    EXPECT_LT(lastRepaint, farMove) << "before the window out of sight moves";
    // The arriving window paints itself as it lands; the others move unseen.
    struct Expect {
        WindowHandle window;
        bool redraws;
    } moves[] = {{arriving, true}, {leaving, false}, {edge, false}, {far, false}};
    for (const Expect& m : moves) {
        const auto calls = v.world.MovesOf(m.window);
        ASSERT_EQ(calls.size(), 1u) << v.world.Get(m.window).className;
        EXPECT_EQ((calls[0].flags & ws::kSwpNoRedraw) == 0, m.redraws) << v.world.Get(m.window).className;
    }
    // The desktop where the windows left, cut to the screen.
    std::vector<Rect> areas = DesktopAreas(v.world);
    std::sort(areas.begin(), areas.end(), [](const Rect& a, const Rect& b) { return a.top < b.top; });
    EXPECT_EQ(areas, (std::vector<Rect>{{100, 100, 500, 400}, {0, 500, 200, 700}}));
    // Of the windows that stay, only the one that lay beneath a leaving one.
    EXPECT_EQ(Redrawn(v.world), (std::vector<WindowHandle>{saver}));
    (void)lone, (void)above;
    EXPECT_TRUE(v.world.CallsOf(SimCall::Kind::Invalidate).empty());
    EXPECT_TRUE(v.world.CallsOf(SimCall::Kind::RedrawAll).empty());
}

TEST(PageMovePaint, MovesAreIssuedFromTheBottomOfTheZOrderUp) {
    for (const Point target : {Point{2048, 768}, Point{1074, 768}}) {  // a page, and a short move
        test::VScreen v;
        v.Setup(3, 3, {1024, 768});
        std::vector<WindowHandle> windows;
        for (int i = 0; i < 5; ++i) windows.push_back(v.Add("W" + std::to_string(i), {100 + 50 * i, 100, 400, 300}));
        v.Rescan();
        v.world.ClearCalls();
        ScreenMove(v.app, target.x, target.y);
        std::vector<WindowHandle> order;
        for (const SimCall& c : v.world.CallsOf(SimCall::Kind::SetWindowPos)) order.push_back(c.window);
        // Each was added on top of the last: the first one is the bottom one.
        EXPECT_EQ(order, windows) << "to " << target.x;
    }
}

class PendingMoves : public ::testing::Test {
protected:
    void SetUp() override {
        v.Setup(3, 3, {1024, 768});
        other = v.Add("Other", {10, 10, 310, 210});
        slow = v.Add("Slow", {200, 150, 600, 450});
        v.Rescan();
        // Its owner sleeps: it answers nothing, and the system does not yet
        // call it hung.
        v.world.Get(slow).sleeping = true;
    }
    Rect Read(WindowHandle h) {
        Rect r;
        EXPECT_TRUE(ReadWindowRect(v.app.mover, h, r));
        return r;
    }
    bool Planned(WindowHandle h) { return v.app.mover.PendingMoves.count(h) != 0; }
    test::VScreen v;
    WindowHandle other = 0, slow = 0;
};

TEST_F(PendingMoves, ASleepingWindowHoldsNobodyAndIsMovedAgainFromWhereItIsGoing) {
    v.world.ClearCalls();
    ScreenMove(v.app, 2048, 768);
    EXPECT_TRUE(v.world.waits.empty());
    EXPECT_EQ(v.TopLeft(other), (Point{10 - 1024, 10}));
    EXPECT_EQ(v.TopLeft(slow), (Point{200, 150})) << "not applied yet";
    EXPECT_EQ(Read(slow), (Rect{200 - 1024, 150, 600 - 1024, 450}));

    ScreenMove(v.app, 2048, 0);
    const auto moves = v.world.MovesOf(slow);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ((Point{moves[1].x, moves[1].y}), (Point{200 - 1024, 150 + 768})) << "from the planned place";
    EXPECT_TRUE(v.world.waits.empty());

    v.world.Resume(slow);
    EXPECT_EQ(v.TopLeft(slow), (Point{200 - 1024, 150 + 768}));
    EXPECT_EQ(Read(slow), v.RectOf(slow));
    EXPECT_FALSE(Planned(slow)) << "seen where it was going";
}

TEST_F(PendingMoves, GatheringStartsFromThePlannedPlace) {
    ScreenMove(v.app, 2048, 1536);
    GatherWindows(v.app);
    v.world.Resume(slow);
    // From the initial view it lies one page up and left; gathered, it keeps
    // its place within the page.
    EXPECT_EQ(v.TopLeft(slow), (Point{200, 150}));
    EXPECT_EQ(v.TopLeft(other), (Point{10, 10}));
    EXPECT_TRUE(v.world.waits.empty());
}

TEST_F(PendingMoves, APlanSeenPartWayKeepsTheRestAndIsDroppedAtTheEnd) {
    ScreenMove(v.app, 2048, 768);
    ScreenMove(v.app, 2048, 0);
    const Rect first{200 - 1024, 150, 600 - 1024, 450};
    const Rect second = first.Offset(0, 768);
    // The owner has applied the first of its two queued moves.
    v.world.Get(slow).rect = first;
    EXPECT_EQ(Read(slow), second);
    ASSERT_TRUE(Planned(slow));
    EXPECT_EQ(v.app.mover.PendingMoves[slow].steps, (std::vector<Rect>{second}));
    v.world.Get(slow).rect = second;
    EXPECT_EQ(Read(slow), second);
    EXPECT_FALSE(Planned(slow));
}

struct AfterWake {
    const char* name;
    bool refuses;       // the window keeps itself in place when it answers
    bool hung;          // the system calls it hung (it never answered)
    uint32_t laterMs;   // time after the move when it is read
    bool planKept;
};

// Once the window answers, a window still where it was must have refused
// the move, and one anywhere else was placed by something after the move:
// its own rectangle is the truth. Only within a few seconds of the move, or
// while the system calls it hung, is the plan trusted over it.
// A page move away and a gather back, both still queued: the window stands
// where both end, yet has taken neither. A read then must keep the plan, or
// a read that catches the owner between the two would take the page it is
// passing through for its place, and a later move would send it back there.
TEST_F(PendingMoves, ThereAndBackAgainKeepsThePlanUntilTheOwnerIsThrough) {
    ScreenMove(v.app, 2048, 768);
    GatherWindows(v.app);
    const Rect home{200, 150, 600, 450}, away = home.Offset(-1024, 0);
    EXPECT_EQ(Read(slow), home);
    EXPECT_TRUE(Planned(slow));
    v.world.Get(slow).rect = away;  // the owner has taken the first move only
    EXPECT_EQ(Read(slow), home);
    ScreenMove(v.app, v.app.state.view.ViewPos.x, v.app.state.view.ViewPos.y);
    v.world.Resume(slow);
    EXPECT_EQ(v.RectOf(slow), home);
}

TEST_F(PendingMoves, APlanIsTrustedOnlyWhileTheMoveCanStillCome) {
    const AfterWake cases[] = {
        {"still asleep, just after", false, false, 100, true},
        {"hung, long after", false, true, 60000, true},
        {"woke and refused, just after", true, false, 100, true},
        {"woke and refused, long after", true, false, 7000, false},
    };
    for (const AfterWake& c : cases) {
        test::VScreen w;
        w.Setup(3, 3, {1024, 768});
        const WindowHandle h = w.Add("Slow", {200, 150, 600, 450});
        w.Rescan();
        w.world.Get(h).sleeping = true;
        w.world.Get(h).hung = c.hung;
        ScreenMove(w.app, 2048, 768);
        if (c.refuses) {
            w.world.Get(h).undoMoves = true;
            w.world.Resume(h);
        }
        w.world.nowMs += c.laterMs;
        Rect r;
        ASSERT_TRUE(ReadWindowRect(w.app.mover, h, r));
        const Rect planned{200 - 1024, 150, 600 - 1024, 450}, own{200, 150, 600, 450};
        EXPECT_EQ(r, c.planKept ? planned : own) << c.name;
        EXPECT_EQ(w.app.mover.PendingMoves.count(h), c.planKept ? 1u : 0u) << c.name;
    }
}

TEST_F(PendingMoves, AWindowPlacedElsewhereOrGoneDropsItsPlan) {
    ScreenMove(v.app, 2048, 768);
    v.world.Resume(slow);
    v.world.Get(slow).rect = {5, 5, 405, 305};  // the user dragged it as soon as it woke
    EXPECT_EQ(Read(slow), (Rect{5, 5, 405, 305}));
    EXPECT_FALSE(Planned(slow));

    v.world.Get(other).sleeping = true;
    ScreenMove(v.app, 1024, 768);
    ASSERT_TRUE(Planned(other));
    v.world.DestroyWindow(other);
    Rect r;
    EXPECT_FALSE(ReadWindowRect(v.app.mover, other, r));
    EXPECT_FALSE(Planned(other));
}

TEST_F(PendingMoves, PlansOfWindowsThatWentUnreadDoNotPileUp) {
    std::vector<WindowHandle> passing;
    for (int i = 0; i < 100; ++i) {
        passing.push_back(v.Add("Passing", {0, 0, 10, 10}));
        v.world.Get(passing.back()).sleeping = true;
        MoveWindowTo(v.app.mover, passing.back(), 2000, 0, Redraw::No);
    }
    for (WindowHandle h : passing) v.world.DestroyWindow(h);
    ScreenMove(v.app, 2048, 768);
    for (WindowHandle h : passing) EXPECT_FALSE(Planned(h));
    EXPECT_TRUE(Planned(slow)) << "the live window's plan stays";
}

}  // namespace
}  // namespace orv
