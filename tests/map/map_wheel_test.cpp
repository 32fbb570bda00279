// The mouse wheel over the map, over the sim: 3 x 3 pages, each notch a page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/map_wheel.h"
#include "shell/journal_keeper.h"
#include "shell/journal_writer.h"
#include "tests/map/map_fixture.h"
#include "tests/support/activity_access.h"
#include "vscreen/screen_move.h"

namespace orv::test {
namespace {

constexpr int kUp = 120;     // one notch away from the user
constexpr int kDown = -120;  // one notch towards the user

struct Wheel : MapScreen {
    void Turn(int delta, bool shift = false) {
        if (shift) world.SetKey(ws::kVkShift, true);
        s.sim.ui.MouseWheel(map().pctLdr, delta);
        if (shift) world.SetKey(ws::kVkShift, false);
    }
    int LogLines(const std::string& start) {
        int n = 0;
        const std::string& log = app.state.DebugLogText;
        for (size_t at = log.find(start); at != std::string::npos; at = log.find(start, at + 1)) ++n;
        return n;
    }
};

TEST(MapWheel, EachNotchMovesTheViewAPageHeldToTheGridAndBackOntoIt) {
    struct Case {
        const char* what;
        Size page;
        Point from;
        int delta;
        bool shift;
        Point to;
    };
    const Size p{1024, 768};
    const Case cases[] = {
        {"down", p, {1024, 768}, kDown, false, {1024, 1536}},
        {"up", p, {1024, 768}, kUp, false, {1024, 0}},
        {"Shift: right", p, {1024, 768}, kDown, true, {2048, 768}},
        {"Shift: left", p, {1024, 768}, kUp, true, {0, 768}},
        // At the grid's edges nothing moves.
        {"down at the bottom", p, {2048, 1536}, kDown, false, {2048, 1536}},
        {"right at the right edge", p, {2048, 1536}, kDown, true, {2048, 1536}},
        {"up at the top", p, {0, 0}, kUp, false, {0, 0}},
        {"left at the left edge", p, {0, 0}, kUp, true, {0, 0}},
        // Off the page grid (a 32-pixel step of the move buttons): to the next
        // page boundary that way, not a page from where it is.
        {"off the grid, right", p, {1056, 768}, kDown, true, {2048, 768}},
        {"off the grid, left", p, {1056, 768}, kUp, true, {1024, 768}},
        {"off the grid, down", p, {1024, 800}, kDown, false, {1024, 1536}},
        {"off the grid, up", p, {1024, 800}, kUp, false, {1024, 768}},
        {"off the grid near the edge, right", p, {2016, 768}, kDown, true, {2048, 768}},
        // Two notches in one message are two pages; more are held to the grid.
        {"two notches", p, {0, 0}, 2 * kDown, false, {0, 1536}},
        {"three notches", p, {0, 0}, 3 * kDown, true, {2048, 0}},
        // A page that is no multiple of the 8-pixel grain: its own boundary.
        {"1366-pixel page", {1366, 768}, {0, 0}, kDown, true, {1366, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wheel w;
        w.Setup(3, 3, c.page);
        ScreenMove(w.app, c.from.x, c.from.y);
        ASSERT_EQ(w.app.state.view.ViewPos, c.from);
        const WindowHandle h = w.Add("App", {100, 100, 300, 200});
        w.Rescan();
        w.app.state.DebugLogText.clear();
        w.Turn(c.delta, c.shift);
        EXPECT_EQ(w.app.state.view.ViewPos, c.to);
        // Through the page move: every window by the opposite amount.
        EXPECT_EQ(w.TopLeft(h), (Point{100 - (c.to.x - c.from.x), 100 - (c.to.y - c.from.y)}));
        EXPECT_EQ(w.LogLines("mapwheel:"), 1);
        EXPECT_EQ(w.LogLines("screenmove:"), c.to == c.from ? 0 : 1);
    }
}

TEST(MapWheel, StepTargetsThePageBoundaryEachWay) {
    struct Case {
        int32_t pos, page, max;
        int direction;
        int32_t target;
    };
    const Case cases[] = {
        {0, 1024, 2048, 1, 1024},    {1024, 1024, 2048, 1, 2048}, {2048, 1024, 2048, 1, 2048},
        {1, 1024, 2048, -1, 0},      {1024, 1024, 2048, -1, 0},   {0, 1024, 2048, -1, 0},
        {1023, 1024, 2048, 1, 1024}, {1025, 1024, 2048, -1, 1024}, {-8, 1024, 2048, 1, 0},
        {500, 1024, 0, 1, 0},  // a one-page axis
    };
    for (const Case& c : cases)
        EXPECT_EQ(WheelPageTarget(c.pos, c.page, c.max, c.direction), c.target)
            << c.pos << " " << c.direction << " max " << c.max;
}

TEST(MapWheel, AFineWheelMovesOnceItHasTurnedAWholeNotch) {
    Wheel w;
    w.Turn(-40);
    w.Turn(-40);
    EXPECT_EQ(w.app.state.view.ViewPos, (Point{1024, 768}));
    w.Turn(-40);
    EXPECT_EQ(w.app.state.view.ViewPos, (Point{1024, 1536}));
    // Turning back starts afresh: what was short of a notch the other way is dropped.
    w.Turn(-80);
    w.Turn(60);
    w.Turn(60);
    EXPECT_EQ(w.app.state.view.ViewPos, (Point{1024, 768}));
}

TEST(MapWheel, EachAxisKeepsItsOwnRemainder) {
    struct Turn {
        int delta;
        bool shift;
    };
    struct Case {
        const char* what;
        std::vector<Turn> turns;
        Point to;  // from the middle page (1024, 768)
    };
    const Case cases[] = {
        // Half a notch each way is half a notch on each axis: no move at all.
        {"half up, half with Shift", {{60, false}, {60, true}}, {1024, 768}},
        {"half with Shift, half down", {{-60, true}, {-60, false}}, {1024, 768}},
        // Each half is kept on its axis: the second half of either completes it.
        {"half up, half left, half up", {{60, false}, {60, true}, {60, false}}, {1024, 0}},
        {"half up, half left, half left", {{60, false}, {60, true}, {60, true}}, {0, 768}},
        {"half right, whole down, half right", {{-60, true}, {-120, false}, {-60, true}}, {2048, 1536}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wheel w;
        for (const Turn& t : c.turns) w.Turn(t.delta, t.shift);
        EXPECT_EQ(w.app.state.view.ViewPos, c.to);
    }
}

TEST(MapWheel, NothingWhileBusyAndNothingSavedForLater) {
    Wheel w;
    w.Turn(-60);
    EnterBusy(w.app);
    w.Turn(kDown);
    EXPECT_EQ(w.app.state.view.ViewPos, (Point{1024, 768}));
    LeaveBusy(w.app);
    w.Turn(-60);
    EXPECT_EQ(w.app.state.view.ViewPos, (Point{1024, 768})) << "a turn while busy drops what was short of a notch";
    w.Turn(-60);
    EXPECT_EQ(w.app.state.view.ViewPos, (Point{1024, 1536}));
}

TEST(MapWheel, RelativeModeMovesWholePagesWithoutAGrid) {
    Wheel w;
    w.Setup(3, 3, {1024, 768}, 1);
    const WindowHandle h = w.Add("App", {100, 100, 300, 200});
    w.Rescan();
    const Point view = w.app.state.view.ViewPos;
    // Three pages up in one message: beyond where any grid would end.
    w.Turn(3 * kUp);
    w.Turn(kDown, true);
    EXPECT_EQ(w.app.state.view.ViewPos, view) << "the view position stays; the windows travel";
    EXPECT_EQ(w.app.state.view.ViewOffset, (Point{1024, -2304}));
    EXPECT_EQ(w.TopLeft(h), (Point{100 - 1024, 100 + 2304}));
}

TEST(MapWheel, TheMoveIsJournaled) {
    Wheel w;
    JournalWriter::Journal(w.app).recording = true;
    w.Add("App", {100, 100, 300, 200});
    w.Rescan();
    WriteJournalNow(w.app);
    w.Turn(kDown);
    EXPECT_TRUE(w.app.journal.dirty);
}

}  // namespace
}  // namespace orv::test
