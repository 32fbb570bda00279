// The guardian and the restore at start on several monitors: a window comes
// back onto the monitor it belongs to within its page, and a start on another
// layout only brings windows into sight.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/monitor_layouts.h"
#include "core/guardian.h"
#include "tests/core/journal_fixture.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

using test::JournalRun;

using test::Monitor;

// Pages of 1824 x 768 either way: the 800 x 600 monitor right of the primary
// (a gap under it at x 1024..1824, y 600..768), or left of it (the page from
// x -800, the gap under it at x -800..0).
using test::kPrimary;
const MonitorInfo& kRight = test::kRightSmall;
const MonitorInfo& kLeft = test::kLeftSmall;

struct RescueCase {
    const char* name;
    Rect atStart;  // screen pixels, view on the centre page
    bool maximized;
    Point rescued;  // after a kill one page to the right
};

void CheckRescue(const std::vector<MonitorInfo>& monitors, const std::vector<RescueCase>& cases) {
    JournalRun r;
    r.world.monitors = monitors;
    std::vector<WindowHandle> windows;
    for (const RescueCase& c : cases) {
        windows.push_back(r.world.AddAppWindow("Helper", c.name, c.atStart, 1500, "helper.exe"));
        if (c.maximized) r.world.Get(windows.back()).style |= ws::kStyleMaximize;
    }
    ASSERT_TRUE(r.s.Start());
    ASSERT_EQ(r.app().state.view.ViewPos, (Point{1824, 768}));
    ScreenMove(r.app(), 2 * 1824, 768);
    r.Kill();
    EXPECT_GT(r.Guardian(), 0);
    const std::vector<Point> at = r.Positions(windows);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(at[i], cases[i].rescued) << cases[i].name;
}

TEST(GuardianOnMonitors, ASecondMonitorToTheRight) {
    CheckRescue({kPrimary, kRight},
                {
                    {"on the second", {1200, 100, 1440, 260}, false, {1200, 100}},
                    {"on the primary", {100, 100, 340, 260}, false, {100, 100}},
                    // Left in the gap at start; its centre is nearer the second.
                    {"in the gap under the second", {1300, 650, 1540, 810}, false, {1300, 440}},
                    {"maximised on the second", {1020, -4, 1828, 604}, true, {1020, -4}},
                });
}

TEST(GuardianOnMonitors, ASecondMonitorLeftOfThePrimary) {
    CheckRescue({kPrimary, kLeft},
                {
                    {"on the left monitor", {-700, 100, -460, 260}, false, {-700, 100}},
                    {"on the primary", {100, 100, 340, 260}, false, {100, 100}},
                    {"in the gap under the left monitor", {-700, 650, -460, 810}, false, {-700, 440}},
                    {"maximised on the left monitor", {-804, -4, 4, 604}, true, {-804, -4}},
                });
}

// The same page size, the second monitor moved from the right of the primary
// to its left between the kill and the next start: the journal's virtual
// places would put the windows where no monitor shows them.
TEST(JournalAtStartOnMonitors, AnotherLayoutOnlyBringsWindowsIntoSight) {
    JournalRun r;
    r.world.monitors = {kPrimary, kRight};
    const auto helpers = r.Open({{1200, 100}, {1300, 650}});
    ASSERT_TRUE(r.s.Start());
    ScreenMove(r.app(), 2 * 1824, 768);
    r.s.sim.ui.Advance(1000);
    ASSERT_EQ(r.Positions(helpers), (std::vector<Point>{{-624, 100}, {-524, 650}}));
    r.Kill();
    r.world.monitors = {kPrimary, kLeft};
    ASSERT_TRUE(r.s.Start());
    EXPECT_EQ(r.app().state.view.ViewPos, r.app().state.view.InitialViewPos);
    // The first now lies on the left monitor, in sight; the second in the
    // gap under it, pulled up onto it.
    EXPECT_EQ(r.Positions(helpers), (std::vector<Point>{{-624, 100}, {-524, 440}}));
}

// The layout kept: the restore puts each window back at its virtual place,
// the corner of the page left of the primary taken into account, even after
// something brought them back to the centre page meanwhile.
TEST(JournalAtStartOnMonitors, TheSameLayoutRestoresThePages) {
    JournalRun r;
    r.world.monitors = {kPrimary, kLeft};
    const auto helpers = r.Open({{-700, 100}, {100, 100}});
    ASSERT_TRUE(r.s.Start());
    ScreenMove(r.app(), 2 * 1824, 768);
    r.s.sim.ui.Advance(1000);
    const std::vector<Point> moved = r.Positions(helpers);
    ASSERT_EQ(moved, (std::vector<Point>{{-2524, 100}, {-1724, 100}}));
    r.Kill();
    r.world.Get(helpers[0]).rect = {-700, 100, -460, 260};
    r.world.Get(helpers[1]).rect = {100, 100, 340, 260};
    ASSERT_TRUE(r.s.Start());
    EXPECT_EQ(r.app().state.view.ViewPos, (Point{2 * 1824, 768}));
    EXPECT_EQ(r.Positions(helpers), moved);
}

// A taskbar moved, shown or hidden between a kill and the next start changes
// the work areas, not the pages: the view and every window come back to
// their pages, then a window the new taskbar covers is brought into sight on
// its page. Over every layout of the tests, negative corners among them.
TEST(JournalAtStartOnMonitors, AChangedWorkAreaKeepsThePagesAndBringsWindowsIntoSight) {
    for (const test::Layout& layout : test::AllLayouts()) {
        SCOPED_TRACE(layout.name);
        JournalRun r;
        r.world.monitors = layout.monitors;
        // The monitor the first window opens on: the second where there is one.
        const Rect other = layout.monitors.size() > 1 ? layout.monitors[1].area : Rect{0, 0, 1024, 768};
        // One at the very top of that monitor, one on the primary.
        const auto helpers = r.Open({{other.left + 20, other.top}, {100, 100}});
        ASSERT_TRUE(r.s.Start());
        const Size page = r.app().state.metrics.ScreenSize;
        const Point start = r.app().state.view.ViewPos;
        ScreenMove(r.app(), start.x + page.w, start.y);
        r.s.sim.ui.Advance(1000);
        const std::vector<Point> moved = {{other.left + 20 - page.w, other.top}, {100 - page.w, 100}};
        ASSERT_EQ(r.Positions(helpers), moved);
        r.Kill();
        // A 30-pixel taskbar along the top of that monitor; the primary's
        // goes from the bottom to the top.
        const Rect primaryWork{0, 40, 1024, 768};
        int32_t otherTop = other.top + 30;
        if (layout.monitors.empty()) {
            otherTop = primaryWork.top;
        } else {
            r.world.monitors[1].work.top += 30;
            r.world.monitors[0].work = primaryWork;
        }
        r.world.workArea = primaryWork;
        ASSERT_TRUE(r.s.Start());
        EXPECT_EQ(r.app().state.view.ViewPos, (Point{start.x + page.w, start.y}));
        // Still on the page right of the view's; the first pulled down out
        // from under the new taskbar, the second in sight as it was.
        EXPECT_EQ(r.Positions(helpers), (std::vector<Point>{{moved[0].x, otherTop}, moved[1]}));
        // The view is truly back: the way home is the way the view went.
        JumpToInitialPos(r.app());
        EXPECT_EQ(r.Positions(helpers), (std::vector<Point>{{other.left + 20, otherTop}, {100, 100}}));
    }
}

// Every layout: a window on each monitor, the view one page to the right,
// the program killed. The guardian brings each back onto its own monitor at
// its place there; the next start on the same layout puts each back on its
// page, at the same virtual place.
class JournalOnEveryLayout : public ::testing::TestWithParam<test::Layout> {};

TEST_P(JournalOnEveryLayout, KilledOneRightTheWindowsComeBackOnTheirMonitorAndThenToTheirPages) {
    std::vector<MonitorInfo> monitors = GetParam().monitors;
    const bool one = monitors.empty();
    if (one) monitors = {Monitor({0, 0, 1024, 768}, 40, true)};
    std::vector<Point> homes;  // 60 pixels into each monitor's work area
    for (const MonitorInfo& m : monitors) homes.push_back({m.work.left + 60, m.work.top + 60});
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restarted" : "guardian");
        JournalRun r;
        r.world.monitors = one ? std::vector<MonitorInfo>{} : monitors;
        const auto helpers = r.Open(homes);
        ASSERT_TRUE(r.s.Start());
        const Size page = r.app().state.metrics.ScreenSize;
        const Point view = r.app().state.view.ViewPos;
        ScreenMove(r.app(), view.x + page.w, view.y);
        r.s.sim.ui.Advance(1000);
        std::vector<Point> moved = homes;
        for (Point& p : moved) p.x -= page.w;
        ASSERT_EQ(r.Positions(helpers), moved);
        r.Kill();
        if (!restart) {
            EXPECT_EQ(r.Guardian(), static_cast<int>(helpers.size()));
            EXPECT_EQ(r.Positions(helpers), homes);
            continue;
        }
        ASSERT_TRUE(r.s.Start());
        EXPECT_EQ(r.app().state.view.ViewPos, (Point{view.x + page.w, view.y}));
        EXPECT_EQ(r.Positions(helpers), moved);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, JournalOnEveryLayout, test::EveryLayout(), test::LayoutName);

}  // namespace
}  // namespace orv
