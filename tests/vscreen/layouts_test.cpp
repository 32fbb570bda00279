// Page moves, their repainting and the sight rules on every monitor layout,
// including those whose desktop corner is negative (a monitor left of or
// above the primary). 3 x 3 pages, the view on the centre page (1, 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/in_sight.h"
#include "model/window_routines.h"
#include "tests/support/monitor_layouts.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

using sim::SimCall;

class OnEveryLayout : public ::testing::TestWithParam<test::Layout> {
protected:
    void SetUp() override { v.SetupOn(GetParam().monitors); }
    const Coordinates Coords() const { return CoordinatesOf(v.app.state); }
    std::vector<MonitorInfo> Monitors() const { return MonitorsOf(v.app.state.metrics); }
    // A 200 x 100 window 50 pixels into monitor m's work area on page `cell`
    // (screen pixels now; the view is on page (1, 1)).
    Rect OnMonitor(const MonitorInfo& m, Point cell) const {
        const Size page = v.app.state.metrics.ScreenSize;
        return Rect{m.work.left + 50, m.work.top + 50, m.work.left + 250, m.work.top + 150}.Offset(
            (cell.x - 1) * page.w, (cell.y - 1) * page.h);
    }
    static Rect CallRect(const SimCall& c) { return {c.x, c.y, c.x + c.cx, c.y + c.cy}; }
    test::VScreen v;
};

INSTANTIATE_TEST_SUITE_P(Layouts, OnEveryLayout, test::EveryLayout(), test::LayoutName);

TEST_P(OnEveryLayout, APageMoveRedrawsWhatArrivesOnEveryMonitorAndRepaintsWhatItLeaves) {
    // On each monitor a window that leaves with the page in view, and one on
    // the page to the right that comes to the same place.
    struct Pair {
        WindowHandle leaving, arriving;
        Rect here;
    };
    std::vector<Pair> pairs;
    int n = 0;
    for (const MonitorInfo& m : Monitors()) {
        const Rect here = OnMonitor(m, {1, 1});
        const std::string tag = std::to_string(n++);
        pairs.push_back({v.Add("Here" + tag, here), v.Add("Next" + tag, OnMonitor(m, {2, 1})), here});
    }
    v.Rescan();
    const Coordinates before = Coords();
    std::vector<Point> virtualBefore;
    for (const Pair& p : pairs)
        for (WindowHandle h : {p.leaving, p.arriving}) virtualBefore.push_back(before.ScreenToVirtual(Point{v.RectOf(h).left, v.RectOf(h).top}));
    v.world.ClearCalls();

    const Point view = v.app.state.view.ViewPos;
    ScreenMove(v.app, view.x + v.app.state.metrics.ScreenSize.w, view.y);

    std::vector<Rect> uncovered;
    for (const SimCall& c : v.world.CallsOf(SimCall::Kind::RedrawDesktop)) uncovered.push_back(CallRect(c));
    size_t k = 0;
    const Coordinates after = Coords();
    for (const Pair& p : pairs) {
        SCOPED_TRACE(v.world.Get(p.arriving).className);
        EXPECT_EQ(v.RectOf(p.arriving), p.here);
        const auto arrivingMoves = v.world.MovesOf(p.arriving);
        ASSERT_EQ(arrivingMoves.size(), 1u);
        EXPECT_EQ(arrivingMoves[0].flags & ws::kSwpNoRedraw, 0u) << "paints itself as it lands";
        const auto leavingMoves = v.world.MovesOf(p.leaving);
        ASSERT_EQ(leavingMoves.size(), 1u);
        EXPECT_NE(leavingMoves[0].flags & ws::kSwpNoRedraw, 0u) << "moves off unseen";
        EXPECT_NE(std::find(uncovered.begin(), uncovered.end(), p.here), uncovered.end())
            << "the desktop it leaves is repainted";
        for (WindowHandle h : {p.leaving, p.arriving})
            EXPECT_EQ(after.ScreenToVirtual(Point{v.RectOf(h).left, v.RectOf(h).top}), virtualBefore[k++])
                << "the window keeps its virtual place";
    }
    EXPECT_EQ(uncovered.size(), pairs.size()) << "nothing else is repainted";
}

TEST_P(OnEveryLayout, RepaintScreenCoversTheWholeDesktop) {
    v.world.ClearCalls();
    RepaintScreen(v.app.mover);
    const auto invalidated = v.world.CallsOf(SimCall::Kind::Invalidate);
    ASSERT_EQ(invalidated.size(), 1u);
    EXPECT_EQ(CallRect(invalidated[0]), BoundingRect(Monitors()));
    EXPECT_EQ(v.world.CallsOf(SimCall::Kind::RedrawAll).size(), 1u);
}

TEST_P(OnEveryLayout, AWindowOnAnyMonitorOfAnyPageIsJudgedAsOnItsPageAndComesBackThere) {
    const SightArea area = SightAreaOf(v.app.state.metrics);
    const Point view = v.app.state.view.ViewPos;
    const std::vector<MonitorInfo> monitors = Monitors();
    for (size_t i = 0; i < monitors.size(); ++i) {
        for (const Point cell : {Point{0, 0}, Point{1, 1}, Point{2, 1}, Point{1, 2}}) {
            SCOPED_TRACE("monitor " + std::to_string(i) + ", page " + std::to_string(cell.x) + "," + std::to_string(cell.y));
            const Rect r = OnMonitor(monitors[i], cell);
            const PagePlace place = PagePlaceOf(v.app.state, r);
            EXPECT_EQ(place.page, cell);
            EXPECT_EQ(place.onScreen, OnMonitor(monitors[i], {1, 1}));
            EXPECT_EQ(ScreenRectOf(v.app.state, place.page, place.onScreen), r);
            const bool shown = cell == Point{1, 1};
            EXPECT_EQ(IsInSight(r, area, Maximized::No), shown);
            // Gathered from the initial view, a window keeps its place on its monitor.
            const Point to = PlaceInSight(r, view, area, Maximized::No);
            EXPECT_EQ(to, (Point{monitors[i].work.left + 50, monitors[i].work.top + 50}));
        }
    }
}

}  // namespace
}  // namespace orv
