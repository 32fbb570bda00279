/*
 * Checks that moving the view carries other programs' windows the opposite way, so that each keeps
 * its place on the virtual screen. A property test makes random moves over several grids; the
 * ScreenMoveTest fixture then pins single behaviours on a 3 x 3 grid of 1024 x 768 pages, whose
 * view starts at (1024, 768); a last scenario goes through the real start-up. Tests add windows,
 * call Rescan so that the table knows them, and read results from the window rectangles, app.state
 * and the recorded calls. Calls are cleared at the end of the fixture's set-up, so counts cover
 * the test's own moves.
 */
#include "vscreen/screen_move.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "input/input_writer.h"
#include "map/map_writer.h"
#include "tests/support/activity_access.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/gather.h"

namespace orv {
namespace {

using sim::SimCall;

// One grid to test. The value in relative is passed on to Setup and also enters the random seed,
// so both modes of the same grid get different moves.
struct Grid {
    int hMulti, vMulti;
    Size screen;
    int relative;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Grid;
// without it a failing case would be shown as raw bytes.
void PrintTo(const Grid& g, std::ostream* os) {
    *os << g.hMulti << "x" << g.vMulti << " pages of " << g.screen.w << "x" << g.screen.h
        << (g.relative ? " relative" : " normal");
}

// Adds nothing to the base; it only ties the Grid parameter to a suite name.
class ScreenMoveInvariants : public ::testing::TestWithParam<Grid> {};

// Random views, in and far out of range, small steps and page jumps: every
// movable window keeps its place on the virtual screen, the others keep their
// place on the physical one.
TEST_P(ScreenMoveInvariants, WindowsKeepTheirPlacesOverRandomMoves) {
    const Grid g = GetParam();
    test::VScreen v;
    v.Setup(g.hMulti, g.vMulti, g.screen, g.relative);
    const Size scr = g.screen;
    // The seed comes from the grid alone, so a failing case repeats its moves on the next run with
    // the same standard library.
    std::mt19937 rng(static_cast<uint32_t>(g.hMulti * 131 + g.vMulti * 17 + scr.w + g.relative));
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    std::vector<WindowHandle> movable;
    for (int i = 0; i < 12; ++i) {
        // The place is drawn on the virtual screen and then turned into a physical one by taking
        // off the view. On the 3 x 3 grid x is drawn from -512 to 3072, which with the view at
        // 1024 gives -1536 to 2048 on the screen.
        const int x = uniform(-scr.w / 2, g.hMulti * scr.w) - v.app.state.view.ViewPos.x;
        const int y = uniform(-scr.h / 2, g.vMulti * scr.h) - v.app.state.view.ViewPos.y;
        movable.push_back(v.Add("App" + std::to_string(i), {x, y, x + uniform(100, 800), y + uniform(80, 600)},
                                static_cast<uint32_t>(2000 + i % 4)));
    }
    // Windows a move must pass over: the program's own map, the taskbar, one whose program is a
    // .SCR file and, added below, a minimised one.
    std::vector<WindowHandle> staying{v.app.lader().hWnd(), v.Add("Shell_TrayWnd", {0, scr.h - 40, scr.w, scr.h}),
                                      v.Add("Saver", {0, 0, scr.w, scr.h}, 3000, "Bubbles.SCR")};
    const WindowHandle minimized = v.Add("Minimized", {-32000, -32000, -31840, -31970});
    v.world.Get(minimized).style |= ws::kStyleMinimize;
    staying.push_back(minimized);
    // The rebuild comes after the minimise style is set, so the table is made from the final state
    // of the windows.
    v.Rescan();

    // start and screenPlace are physical places, virtualPlace takes the view into account. Only
    // the last may be compared while the view is away from its first position.
    std::map<WindowHandle, Point> start, virtualPlace, screenPlace;
    for (WindowHandle h : movable) start[h] = v.TopLeft(h), virtualPlace[h] = v.VirtualTopLeft(h);
    for (WindowHandle h : staying) screenPlace[h] = v.TopLeft(h);

    // An ASSERT in here leaves the lambda only; the test itself goes on with the next statement.
    auto randomMoves = [&](int count) {
        for (int step = 0; step < count; ++step) {
            const Point now = v.app.state.view.ViewPos;
            // One step in three is a nudge. Its reach of 120 across and 60 down lies on both sides
            // of the 100 and 45 pixel limits, so short and long moves both occur.
            const bool nudge = uniform(0, 2) == 0;
            // A jump may aim up to two pages past either end: on the 3 x 3 grid from -2048 to
            // 4096, while the view may only lie between 0 and 2048.
            const int x = nudge ? now.x + uniform(-120, 120) : uniform(-2 * scr.w, (g.hMulti + 1) * scr.w);
            const int y = nudge ? now.y + uniform(-60, 60) : uniform(-2 * scr.h, (g.vMulti + 1) * scr.h);
            ScreenMove(v.app, x, y);
            const Point view = v.app.state.view.ViewPos;
            if (g.relative) {
                // In relative mode the view position stands still and the distance travelled is
                // kept in ViewOffset instead.
                EXPECT_EQ(view, v.app.state.view.InitialViewPos);
            } else {
                EXPECT_EQ(view.x, std::clamp(x, 0, (g.hMulti - 1) * scr.w));
                EXPECT_EQ(view.y, std::clamp(y, 0, (g.vMulti - 1) * scr.h));
                EXPECT_EQ(v.app.lader().HSlide.Value(), view.x);
                EXPECT_EQ(v.app.lader().VSlide.Value(), view.y);
            }
            for (WindowHandle h : movable) ASSERT_EQ(v.VirtualTopLeft(h), virtualPlace[h]) << "step " << step;
            for (WindowHandle h : staying) ASSERT_EQ(v.TopLeft(h), screenPlace[h]) << "step " << step;
            EXPECT_EQ(v.app.state.activity.BusyDepth(), 0);
            EXPECT_EQ(v.app.state.activity.ScreenMoveActive(), 0);
        }
    };

    randomMoves(40);
    // However many moves went before, the windows must return to the exact pixel; an error of one
    // pixel in a single step would remain visible here.
    JumpToInitialPos(v.app);
    for (WindowHandle h : movable) EXPECT_EQ(v.TopLeft(h), start[h]) << "back where it started";
    if (g.relative) {
        EXPECT_EQ(v.app.state.view.ViewOffset, (Point{0, 0}));
    }

    randomMoves(10);
    GatherWindows(v.app);
    EXPECT_EQ(v.app.state.view.ViewPos, v.app.state.view.InitialViewPos);
    for (WindowHandle h : movable) {
        const Rect r = v.RectOf(h);
        // Some overlap with the page is enough. A window near an edge may still stick out after
        // gathering.
        EXPECT_TRUE(r.right > 0 && r.left < scr.w && r.bottom > 0 && r.top < scr.h)
            << "in sight after gathering: " << r.left << "," << r.top;
    }
    for (WindowHandle h : staying) EXPECT_EQ(v.TopLeft(h), screenPlace[h]);
}

// The single-page grids have no scroll range: in normal mode every request is clamped to (0, 0),
// while in relative mode the windows still travel.
INSTANTIATE_TEST_SUITE_P(Grids, ScreenMoveInvariants,
                         ::testing::Values(Grid{3, 3, {1024, 768}, 0}, Grid{3, 3, {1024, 768}, 1},
                                           Grid{1, 1, {1024, 768}, 0}, Grid{1, 1, {800, 600}, 1},
                                           Grid{4, 2, {1920, 1080}, 0}, Grid{4, 2, {1920, 1080}, 1},
                                           Grid{10, 10, {1600, 1200}, 0}, Grid{2, 5, {800, 600}, 1}));

// Window a lies on the visible page. Window b is off the screen at virtual (-900 + 1024, 1000 +
// 768) = (124, 1768), on the bottom left page.
class ScreenMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        v.Setup(3, 3, {1024, 768});
        a = v.Add("A", {100, 100, 400, 300});
        b = v.Add("B", {-900, 1000, -500, 1300});
        v.Rescan();
        v.world.ClearCalls();
    }
    test::VScreen v;
    WindowHandle a = 0, b = 0;
};

// The request (5000, -10) is cut to (2048, 0), so the view goes by (1024, -768) and the windows by
// (-1024, 768). ViewOffset takes the sign of the view, the last pair in the log that of the
// windows. Only the end of the log is compared, since set-up may have written before it.
TEST_F(ScreenMoveTest, ClampsToTheScrollRangeAndLogsTheMove) {
    ScreenMove(v.app, 5000, -10);
    EXPECT_EQ(v.app.state.view.ViewPos, (Point{2048, 0}));
    EXPECT_EQ(v.app.state.view.ViewOffset, (Point{1024, -768}));
    EXPECT_EQ(v.TopLeft(a), (Point{100 - 1024, 100 + 768}));
    EXPECT_EQ(v.TopLeft(b), (Point{-900 - 1024, 1000 + 768}));
    EXPECT_EQ(v.app.lader().HSlide.Value(), 2048);
    EXPECT_EQ(v.app.lader().VSlide.Value(), 0);
    const std::string expected = "screenmove:1024,768 -> 2048,0 :-1024,768\\\r\n12:00:00  windowcount: " +
                                 std::to_string(v.app.WindowCount) + "\r\n";
    const std::string& log = v.app.state.DebugLogText;
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(log.substr(log.size() - expected.size()), expected);
}

TEST_F(ScreenMoveTest, RelativeModeNeverClampsAndLeavesTheScrollBars) {
    v.app.settings.VDispMode = 1;
    // ViewPos stays at 1024, so the five calls ask for the same 2048 and each adds one page: 5 *
    // 1024 = 5120, far past the end of the normal range.
    for (int i = 0; i < 5; ++i) ScreenMove(v.app, v.app.state.view.ViewPos.x + 1024, v.app.state.view.ViewPos.y);
    EXPECT_EQ(v.app.state.view.ViewPos, v.app.state.view.InitialViewPos);
    EXPECT_EQ(v.app.state.view.ViewOffset, (Point{5120, 0}));
    EXPECT_EQ(v.TopLeft(a), (Point{100 - 5120, 100}));
    EXPECT_EQ(v.app.lader().HSlide.Value(), 1024);

    JumpToInitialPos(v.app);
    EXPECT_EQ(v.TopLeft(a), (Point{100, 100}));
    EXPECT_EQ(v.app.state.view.ViewOffset, (Point{0, 0}));
}

TEST_F(ScreenMoveTest, SameViewMovesNothingButStillLogsAndRedraws) {
    ScreenMove(v.app, 1024, 768);
    EXPECT_EQ(v.TopLeft(a), (Point{100, 100}));
    EXPECT_NE(v.app.state.DebugLogText.find("screenmove:1024,768 -> 1024,768 :0,0\\"), std::string::npos);
    EXPECT_NE(v.app.state.DebugLogText.find(" windowcount: "), std::string::npos);
}

// dx and dy are what the windows travel, not the view; small says whether the move counts as
// short.
struct Displacement {
    int32_t dx, dy;
    bool small;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SmallMoveThreshold : public ScreenMoveTest, public ::testing::WithParamInterface<Displacement> {};

// A short move redraws each window as it goes. A longer one redraws only the
// windows that end on the screen (they paint themselves as they land) and
// moves the others without redrawing; the whole screen is never repainted.
TEST_P(SmallMoveThreshold, RedrawPerWindowOrOnlyWhereTheWindowEnds) {
    const Displacement d = GetParam();
    // The view goes against the windows: for dx 100 it is sent to 924. All the cases stay inside
    // the scroll range, so clamping does not alter the distance.
    ScreenMove(v.app, 1024 - d.dx, 768 - d.dy);
    EXPECT_EQ(v.TopLeft(a), (Point{100 + d.dx, 100 + d.dy}));
    const Rect screen{0, 0, 1024, 768};
    int moves = 0;
    for (const SimCall& c : v.world.calls) {
        if (c.kind != SimCall::Kind::SetWindowPos || (c.window != a && c.window != b)) continue;
        ++moves;
        // The final rectangle stands for where the call put the window, which holds because each
        // window is moved once. In all cases a ends on the screen and b off it, so both outcomes
        // of the redraw rule are met.
        const Rect to = v.RectOf(c.window);
        const bool endsOnScreen = to.left < screen.right && to.right > 0 && to.top < screen.bottom && to.bottom > 0;
        EXPECT_EQ((c.flags & ws::kSwpNoRedraw) != 0, !d.small && !endsOnScreen) << (c.window == a ? "a" : "b");
        EXPECT_EQ(c.flags & (ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate),
                  ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate);
    }
    EXPECT_EQ(moves, 2);
    EXPECT_TRUE(v.world.CallsOf(SimCall::Kind::Invalidate).empty());
    EXPECT_TRUE(v.world.CallsOf(SimCall::Kind::RedrawAll).empty());
    EXPECT_TRUE(v.world.CallsOf(SimCall::Kind::RedrawDesktop).empty()) << "nothing left the screen";
}

// 99 across with 44 down is still short; 100 across or 45 down alone makes the move long, in
// either direction.
INSTANTIATE_TEST_SUITE_P(Thresholds, SmallMoveThreshold,
                         ::testing::Values(Displacement{-99, 44, true}, Displacement{99, -44, true},
                                           Displacement{100, 0, false}, Displacement{0, -45, false},
                                           Displacement{-100, 0, false}, Displacement{0, 45, false}));

// A handler that runs inside the yields of a move asks for another move: it is
// dropped, and it still sees the old view.
TEST_F(ScreenMoveTest, NestedMoveFromATimerIsDroppedAndSeesTheOldView) {
    Lader& map = v.app.lader();
    std::vector<Point> seen;
    // Replaces the map's own tick. It notes the view before asking for (0, 0), so it shows both
    // that the new view is not yet set during the yields and that the request has no effect.
    map.Timer2.Tick = [&] {
        seen.push_back(v.app.state.view.ViewPos);
        ScreenMove(v.app, 0, 0);
    };
    map.Timer2.SetInterval(1);
    map.Timer2.SetTimerEnabled(true);
    // The map's scroll bars ask for moves of their own when set.
    int scrollRequests = 0;
    // Setting the bars at the end of a move fires these handlers, which ask for a move again. Were
    // those requests not dropped, a would be moved more than once.
    map.HSlide.Change = [&] { ++scrollRequests, ScreenMoveX(v.app, map.HSlide.Value()); };
    map.VSlide.Change = [&] { ++scrollRequests, ScreenMoveY(v.app, map.VSlide.Value()); };

    ScreenMove(v.app, 2048, 1536);
    map.Timer2.SetTimerEnabled(false);
    ASSERT_GE(seen.size(), 3u) << "the timer fired during the yields";
    for (const Point& p : seen) EXPECT_EQ(p, (Point{1024, 768}));
    EXPECT_EQ(scrollRequests, 2);
    EXPECT_EQ(v.app.state.view.ViewPos, (Point{2048, 1536}));
    EXPECT_EQ(v.TopLeft(a), (Point{100 - 1024, 100 - 768}));
    EXPECT_EQ(v.world.MovesOf(a).size(), 1u);
}

// The request to stop the animation must be made even though the move is refused. Nothing else may
// change: no window, view, log text or busy level.
TEST_F(ScreenMoveTest, NoMoveWhileTheTableIsRebuiltButTheAnimationIsCutShort) {
    SetScanActive(v.app.state.activity, 1);
    MapWriter::Map(v.app.state).MapAnimating = 1;
    const std::string log = v.app.state.DebugLogText;
    ScreenMove(v.app, 0, 0);
    EXPECT_EQ(v.app.state.map.AnimationAbort, 1);
    EXPECT_EQ(v.app.state.view.ViewPos, (Point{1024, 768}));
    EXPECT_TRUE(v.world.MovesOf(a).empty());
    EXPECT_EQ(v.app.state.DebugLogText, log);
    EXPECT_EQ(v.app.state.activity.BusyDepth(), 0);
}

// takeSticked and mapAtCaret together hold the last active window. titleDrag makes a the window
// dragged by its title and b the last active one; a dragged window stays whatever the two settings
// are.
struct StayCase {
    int16_t takeSticked, mapAtCaret;
    bool titleDrag;
    bool aStays;
};

class WindowsThatTravel : public ScreenMoveTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(WindowsThatTravel, StayOnThePhysicalScreen) {
    const StayCase c = GetParam();
    v.app.settings.TakeSticked = c.takeSticked;
    MapWriter::Map(v.app.state).MapAtCaret = c.mapAtCaret;
    InputWriter::Foreground(v.app.state).LastActiveWindow = c.titleDrag ? b : a;
    InputWriter::Foreground(v.app.state).TitleDragWindow = c.titleDrag ? a : 0;
    // The view goes from x 1024 to 0, so a travelling window gains 1024: a goes from 100 to 1124,
    // b from -900 to 124. With both settings on during a title drag, a and b both stay.
    ScreenMove(v.app, 0, 768);
    EXPECT_EQ(v.TopLeft(a), (c.aStays ? Point{100, 100} : Point{1124, 100}));
    EXPECT_EQ(v.TopLeft(b).x, c.titleDrag && c.takeSticked && c.mapAtCaret ? -900 : 124);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsThatTravel,
                         ::testing::Values(StayCase{1, 1, false, true}, StayCase{0, 1, false, false},
                                           StayCase{1, 0, false, false}, StayCase{0, 0, true, true},
                                           StayCase{1, 1, true, true}));

// Something that runs inside the move's yields raises the busy level and
// never lowers it: the jump waits for it only as long as any wait lasts.
TEST_F(ScreenMoveTest, JumpToInitialPosWaitsForABusyLevelOnlySoLong) {
    ScreenMove(v.app, 0, 0);
    SetBusyDepth(v.app.state.activity, 1);
    // Posted rather than called, so that it runs inside the jump's yields, after the jump has
    // begun.
    v.s.sim.ui.Post([this] { EnterBusy(v.app); });
    // This is the simulated clock, so the two seconds cost the test no real time.
    const uint32_t start = v.world.nowMs;
    JumpToInitialPos(v.app);
    const uint32_t waited = v.world.nowMs - start;
    EXPECT_GE(waited, 2000u);
    EXPECT_LT(waited, 2100u);
    EXPECT_EQ(v.app.state.view.ViewPos, (Point{1024, 768}));
    EXPECT_EQ(v.app.state.activity.BusyDepth(), 1) << "the level found at the start is put back";
}

TEST_F(ScreenMoveTest, JumpToInitialPosShowsTheMapAndRestoresTheBusyDepth) {
    ScreenMove(v.app, 0, 0);
    // Hidden first, so that the visible map expected below is the jump's doing.
    v.app.mapView().Hide();
    SetBusyDepth(v.app.state.activity, 2);
    JumpToInitialPos(v.app);
    EXPECT_EQ(v.app.state.view.ViewPos, (Point{1024, 768}));
    EXPECT_EQ(v.TopLeft(a), (Point{100, 100}));
    EXPECT_EQ(v.app.state.map.MapVisible, 1);
    EXPECT_EQ(v.app.state.activity.BusyDepth(), 2);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Through the program's own start-up: measured screen, set-up view, a table
// rebuilt from the snapshot, and the program's windows among the others.
TEST(ScreenMoveScenario, AfterStartUpPageMovesCarryOnlyOtherProgramsWindows) {
    test::SimApp s;
    sim::SimWorld& world = s.world();
    const WindowHandle here = world.AddAppWindow("Notepad", "memo", {100, 100, 600, 500}, 2000, "notepad.exe");
    // At 1124 the window is 100 pixels into the page to the right, so moving the view to 2048
    // brings it to 100.
    const WindowHandle right = world.AddAppWindow("Paint", "pic", {1124, 50, 1500, 400}, 2100, "mspaint.exe");
    ASSERT_TRUE(s.Start());
    App& app = *s.app;
    ASSERT_EQ(app.state.view.ViewPos, (Point{1024, 768}));
    // The program's own windows are noted after start-up, which may have placed them itself. The
    // check that the list is not empty keeps the later loop from passing without testing anything.
    std::map<WindowHandle, Point> own;
    for (WindowHandle h : world.ZOrder())
        if (world.Get(h).ownedByProgram) own[h] = {world.Get(h).rect.left, world.Get(h).rect.top};
    ASSERT_FALSE(own.empty());

    ScreenMove(app, 2048, 768);
    EXPECT_EQ(world.Get(right).rect.left, 100);
    EXPECT_EQ(world.Get(here).rect.left, 100 - 1024);
    ScreenMove(app, 0, 0);
    EXPECT_EQ((Point{world.Get(here).rect.left, world.Get(here).rect.top}), (Point{1124, 868}));
    for (const auto& [h, p] : own)
        EXPECT_EQ((Point{world.Get(h).rect.left, world.Get(h).rect.top}), p) << world.Get(h).className;

    // Gathering returns to the first view, where one window is at 100 and the other at 1124. The
    // second is brought in by a whole page and keeps its place within it: 1124 - 1024 = 100.
    GatherWindows(app);
    EXPECT_EQ(world.Get(here).rect.left, 100);
    EXPECT_EQ(world.Get(right).rect.left, 100);
}

}  // namespace
}  // namespace orv
