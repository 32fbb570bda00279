// Several monitors: the page is their bounding rectangle, and sight follows
// the monitors' work areas, not the rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "core/app.h"
#include "map/lader.h"
#include "map/map_window.h"
#include "model/sight.h"
#include "tests/support/monitor_layouts.h"
#include "tests/support/sim_app.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "ui/form1.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/stalk.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

using test::Monitor;

// Layouts named as the user sees them (screen pixels; the primary's corner
// is 0, 0). The primary carries a 40-pixel taskbar.
using test::kPrimary;
using test::kRightSmall;

// Each layout is checked through a freshly started app, from the measured page to the scroll bars
// and the conversions built on it. With the larger monitor on the left, x runs from -1280 to 1024
// and y from 0 to 1024, so the page is 2304 x 1024 and the horizontal scroll range is 2 * 2304 =
// 4608.
TEST(Monitors, PageSizeOriginAndScrollRangeFollowTheLayout) {
    const struct {
        const char* name;
        std::vector<MonitorInfo> monitors;  // empty: the world's one screen
        Size page;
        Point origin;
        Point scrollMax;  // 3 x 3 pages: 2 pages' worth each way
    } cases[] = {
        {"one monitor", {}, {1024, 768}, {0, 0}, {2048, 1536}},
        {"two side by side", {kPrimary, Monitor({1024, 0, 2048, 768})}, {2048, 768}, {0, 0}, {4096, 1536}},
        {"a larger one left of the primary", {kPrimary, Monitor({-1280, 0, 0, 1024})}, {2304, 1024}, {-1280, 0}, {4608, 2048}},
        {"a smaller one to the right: a gap below it", {kPrimary, kRightSmall}, {1824, 768}, {0, 0}, {3648, 1536}},
        {"one above the other", {kPrimary, Monitor({0, -768, 1024, 0})}, {1024, 1536}, {0, -768}, {2048, 3072}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::SimApp s;
        // The layout has to be in the world before Start, because the metrics checked below are
        // the ones taken at start-up.
        s.world().monitors = c.monitors;
        s.world().workArea = {0, 0, 1024, 728};
        // A failed ASSERT leaves the whole test, so the layouts after this one would not run.
        ASSERT_TRUE(s.Start());
        const RuntimeState& st = s.app->state;
        EXPECT_EQ(st.metrics.ScreenSize, c.page);
        EXPECT_EQ(st.metrics.DesktopOrigin, c.origin);
        // An empty list still measures as one monitor, so code that walks the list needs no
        // special case for a single screen.
        EXPECT_EQ(st.metrics.Monitors.size(), c.monitors.empty() ? 1u : c.monitors.size());
        EXPECT_EQ(s.app->lader().HSlide.Max(), c.scrollMax.x);
        EXPECT_EQ(s.app->lader().VSlide.Max(), c.scrollMax.y);
        // The view starts on the centre page; the desktop's top-left corner
        // is that page's corner, whichever monitor holds it.
        EXPECT_EQ(st.view.ViewPos, (Point{c.page.w, c.page.h}));
        // The desktop's origin is subtracted before the view position is added: in the layout with
        // the larger left monitor, screen (-1280, 0) becomes virtual (2304, 1024).
        EXPECT_EQ(ScreenToVirtual(st, c.origin), st.view.ViewPos);
        // The offsets differ per axis, so swapped coordinates would show. In that same layout
        // virtual (2309, 1031) comes back as screen (-1275, 7).
        EXPECT_EQ(VirtualToScreen(st, {st.view.ViewPos.x + 5, st.view.ViewPos.y + 7}), (Point{c.origin.x + 5, c.origin.y + 7}));
    }
}

TEST(Monitors, OneMonitorMeasuresAsTheScreenMetricsSay) {
    // The monitor list holds the screen and its work area as measured.
    test::SimApp s;
    ASSERT_TRUE(s.Start());
    const RuntimeState& st = s.app->state;
    // Has to be an ASSERT, since the next lines index the first element.
    ASSERT_EQ(st.metrics.Monitors.size(), 1u);
    EXPECT_EQ(st.metrics.Monitors[0].area, (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(st.metrics.Monitors[0].work, s.world().workArea);
}

// The two answers are independent: a window out of sight still belongs to a monitor, the nearer
// one. The window in the gap beside the primary's corner has its centre at (1050, 740), 26 pixels
// right of the primary but 140 below the second, so it belongs to the primary.
TEST(Sight, AWindowIsInSightWhenItOverlapsSomeMonitorsWorkArea) {
    const std::vector<MonitorInfo> monitors{kPrimary, kRightSmall};
    const struct {
        const char* name;
        Rect window;
        bool inSight;
        size_t monitor;  // the one it belongs to
    } cases[] = {
        {"on the primary", {100, 100, 400, 300}, true, 0},
        {"on the second", {1200, 100, 1500, 300}, true, 1},
        {"across both, centre on the second", {900, 100, 1300, 300}, true, 1},
        {"in the gap below the second, nearer it", {1300, 650, 1500, 750}, false, 1},
        {"in the gap beside the primary's corner, nearer the primary", {1030, 730, 1070, 750}, false, 0},
        {"over the primary's taskbar only", {100, 735, 300, 760}, false, 0},
        {"one pixel into the primary's work area", {1023, 700, 1200, 760}, true, 0},
        {"left of everything", {-400, 100, -100, 300}, false, 0},
        {"right of everything, level with the second", {1900, 100, 2100, 300}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InSight(monitors, c.window), c.inSight);
        EXPECT_EQ(MonitorIndexOf(monitors, c.window), c.monitor);
    }
}

// Each axis is shifted separately and only as far as needed. The window in the gap spans y 650 to
// 750 and the second's work area ends at 600, so it goes up 150 and keeps its x. One that already
// overlaps a work area stays put, even when it straddles two monitors.
TEST(Sight, IntoSightMovesTheLeastOntoTheWindowsOwnMonitor) {
    const std::vector<MonitorInfo> monitors{kPrimary, kRightSmall};
    const struct {
        const char* name;
        Rect window, expected;
    } cases[] = {
        {"in sight: left alone", {900, 100, 1300, 300}, {900, 100, 1300, 300}},
        {"in the gap: up onto the second", {1300, 650, 1500, 750}, {1300, 500, 1500, 600}},
        {"right of the second: back in at its right edge", {1900, 100, 2100, 300}, {1624, 100, 1824, 300}},
        {"left of the primary", {-400, 100, -100, 300}, {0, 100, 300, 300}},
        {"over the primary's taskbar: up into its work area", {100, 735, 300, 760}, {100, 703, 300, 728}},
        {"taller than the second: its top at the second's top", {1900, 50, 2000, 750}, {1724, 0, 1824, 700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect got = IntoSight(monitors, c.window);
        EXPECT_EQ(got, c.expected);
        // Holds for the too-tall window as well, because an overlap is enough: it is 700 high on a
        // 600-high monitor and its bottom hangs over.
        EXPECT_TRUE(InSight(monitors, got));
        EXPECT_EQ(got.Width(), c.window.Width());
        EXPECT_EQ(got.Height(), c.window.Height());
    }
}

TEST(Sight, PagePlaceJudgesAWindowOnAnyPageAsIfItsPageWereShown) {
    // A monitor left of the primary: the page is 1824 x 768 from x -800.
    test::SimApp s;
    s.world().monitors = {kPrimary, Monitor({-800, 0, 0, 600})};
    ASSERT_TRUE(s.Start());
    const RuntimeState& st = s.app->state;
    // The page numbers in the table count from zero and assume the centre page, (1, 1), is the one
    // shown.
    ASSERT_EQ(st.view.ViewPos, (Point{1824, 768}));
    const struct {
        const char* name;
        Rect window;  // screen pixels now
        Point page;
        // Where the window would stand if its own page were shown. For the page to the right, left
        // 1124 is virtual 1124 + 800 + 1824 = 3748, which is 100 into page 2, hence screen x -700.
        Rect onScreen;
        bool inSight;
    } cases[] = {
        {"on the left monitor of this page", {-700, 100, -500, 200}, {1, 1}, {-700, 100, -500, 200}, true},
        {"on the left monitor of the page to the right", {1124, 100, 1324, 200}, {2, 1}, {-700, 100, -500, 200}, true},
        {"on the primary of the page below", {100, 868, 300, 968}, {1, 2}, {100, 100, 300, 200}, true},
        {"in the gap under the left monitor, page to the left", {-2524, 650, -2324, 700}, {0, 1}, {-700, 650, -500, 700}, false},
    };
    const std::vector<MonitorInfo> monitors = MonitorsOf(st.metrics);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PagePlace place = PagePlaceOf(st, c.window);
        EXPECT_EQ(place.page, c.page);
        EXPECT_EQ(place.onScreen, c.onScreen);
        EXPECT_EQ(InSight(monitors, place.onScreen), c.inSight);
        // The way back must be exact: page and on-screen place together give the window's present
        // rectangle again.
        EXPECT_EQ(ScreenRectOf(st, place.page, place.onScreen), c.window);
    }
}

TEST(Monitors, AWindowActivatedOnAMonitorLeftOfThePrimaryIsNotFollowed) {
    test::VScreen v;
    v.world.monitors = {kPrimary, Monitor({-800, 0, 0, 600})};
    v.Setup(3, 3, {1024, 768});
    // Setup was given a 1024 x 768 page. Measuring puts the two monitors' 1824 x 768 page and its
    // origin at x -800 into the metrics, and the virtual screen is set up after that.
    MeasureMonitors(v.app.ws(), ViewWriter::Metrics(v.app.state));
    InitVirtualScreen(v.app);
    v.app.settings.TaskBarSense = 0;
    const Point view = v.app.state.view.ViewPos;
    const WindowHandle left = v.Add("Left", {-700, 100, -300, 400});
    const WindowHandle beyond = v.Add("Beyond", {-1700, 100, -1300, 400});
    // The entries are looked up after the rescan, which is what picks up the added windows.
    v.Rescan();
    v.EntryOf(left)->FirstSeen = 43000;
    v.EntryOf(beyond)->FirstSeen = 43000;
    // This one goes first, while the view is still at its start, so the second activation begins
    // from the same page.
    StalkWindow(v.app, left);
    EXPECT_EQ(v.app.state.view.ViewPos, view) << "the left monitor shows this page";
    StalkWindow(v.app, beyond);
    EXPECT_EQ(v.app.state.view.ViewPos, (Point{0, view.y})) << "left of the desktop: the page to the left";
}

// The whole map is held between the desktop's edges, at 15 twips to the pixel. A left of -20000 is
// about -1333 pixels, beyond the edge at -800, so it becomes -12000.
TEST(Monitors, TheMapMayStandOnAMonitorLeftOfThePrimaryButNotBeyond) {
    test::VScreen v;
    v.world.monitors = {kPrimary, Monitor({-800, 0, 0, 600})};
    v.Setup(3, 3, {1024, 768});
    MeasureMonitors(v.app.ws(), ViewWriter::Metrics(v.app.state));
    Lader& map = v.app.lader();
    v.app.mapView().MoveTo(-6000, 1500);  // twips: x -400 pixels, on the left monitor
    EXPECT_EQ(map.Left(), -6000);
    v.app.mapView().MoveTo(-20000, 1500);
    EXPECT_EQ(map.Left(), -12000) << "the desktop's left edge, -800 pixels";
    v.app.mapView().MoveTo(20000, 1500);
    // The right limit depends on the map's own width, so it is worked out here: its right edge
    // meets x 1024.
    EXPECT_EQ(map.Left(), 1024 * 15 - map.Width());
}

// The tile keeps kIconReach pixels on the desktop, and with monitors of
// different sizes it is never left in a corner of the bounding box that no
// monitor shows. Places are screen pixels (15 twips each).
TEST(Monitors, TheIconWindowStaysOnAMonitor) {
    const struct {
        const char* name;
        std::vector<MonitorInfo> monitors;
        Point at;      // where the tile is put
        Point expect;  // where it stays
    } cases[] = {
        {"left of the primary: stays there", {kPrimary, Monitor({-800, 0, 0, 600})}, {-400, 100}, {-400, 100}},
        {"beyond the left monitor: back to its reach", {kPrimary, Monitor({-800, 0, 0, 600})}, {-900, 100}, {-816, 100}},
        {"on the small monitor: stays", {kPrimary, kRightSmall}, {1500, 300}, {1500, 300}},
        {"in the gap below the small monitor: onto it", {kPrimary, kRightSmall}, {1500, 700}, {1500, 600 - 32}},
        {"beyond the right edge: back to its reach, then onto the small one", {kPrimary, kRightSmall}, {1900, 700},
         {1824 - 32, 600 - 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::VScreen v;
        v.world.monitors = c.monitors;
        v.Setup(3, 3, {1024, 768});
        // The reach is judged from the measured monitors in the state, so this must precede the
        // call below.
        MeasureMonitors(v.app.ws(), ViewWriter::Metrics(v.app.state));
        Form1& tile = v.app.form1();
        tile.Move(c.at.x * 15, c.at.y * 15, 32 * 15, 32 * 15);
        // Two limits act in turn. At x -900 the 32-pixel tile is off the desktop and returns to
        // -816, where 16 pixels show. At (1900, 700) the reach alone would leave it in the gap, so
        // it is then put wholly on the small monitor, at (1792, 568).
        KeepIconWindowInReach(v.app.form1(), v.app.mapView(), v.app.state);
        EXPECT_EQ(tile.Left(), c.expect.x * 15);
        EXPECT_EQ(tile.Top(), c.expect.y * 15);
    }
}

TEST(Monitors, TheIconWindowOnAMonitorOfAnotherDpiIsKeptOnItWhole) {
    // The smaller monitor at 144 dots per inch: a tile of 510 of its own
    // twips each way is 51 pixels there, 765 screen twips.
    MonitorInfo sharp = kRightSmall;
    sharp.dpi = {144, 144};
    test::VScreen v;
    v.world.monitors = {kPrimary, sharp};
    v.Setup(3, 3, {1024, 768});
    MeasureMonitors(v.app.ws(), ViewWriter::Metrics(v.app.state));
    Form1& tile = v.app.form1();
    tile.Show();
    tile.Move(1500 * 15, 300 * 15, 34 * 15, 34 * 15);
    // The rest relies on the tile having taken the DPI of the monitor it was moved to; at 96 its
    // height would be 34 pixels.
    ASSERT_EQ(tile.Dpi(), (Size{144, 144}));
    const Rect there = v.world.Get(tile.hWnd()).rect;
    ASSERT_EQ(there.Height(), 51);
    // In the gap below the monitor: up onto it, its whole height on it.
    tile.Move(1500 * 15, 700 * 15, tile.Width(), tile.Height());
    KeepIconWindowInReach(v.app.form1(), v.app.mapView(), v.app.state);
    const Rect r = v.world.Get(tile.hWnd()).rect;
    // The real height of 51 pixels must be used, giving a top of 549. Reckoned with 34 pixels the
    // top would be 566 and the tile would end at 617, 17 pixels below the monitor.
    EXPECT_EQ(r.bottom, 600);
    EXPECT_EQ(r.left, 1500);
}

}  // namespace
}  // namespace orv
