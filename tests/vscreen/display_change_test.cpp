// Monitors come and go: every window stays on its page at its place within
// the page, scaled to the new page size, and none ends out of reach.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "map/lader.h"
#include "model/sight.h"
#include "tests/support/activity_access.h"
#include "tests/support/monitor_layouts.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "ui/form1.h"
#include "ui/system_menu.h"
#include "vscreen/display_change.h"

namespace orv::test {
namespace {

using test::kAbove;
using test::kLeftSame;
using test::kLeftSmall;



// A program started on `monitors` (3 x 3 pages, the view on the centre page)
// with windows at `windows` (screen pixels).
struct Desktop {
    SimApp s;
    App& app = *s.app;
    sim::SimWorld& world = s.world();
    std::vector<WindowHandle> handles;

    Desktop(std::vector<MonitorInfo> monitors, const std::vector<Rect>& windows) {
        world.monitors = std::move(monitors);
        world.workArea = {0, 0, 1024, 728};
        for (size_t i = 0; i < windows.size(); ++i)
            handles.push_back(world.AddAppWindow("App" + std::to_string(i), "window", windows[i], 2000 + static_cast<uint32_t>(i)));
        EXPECT_TRUE(s.Start());
        world.ClearCalls();
    }
    void Change(std::vector<MonitorInfo> monitors, Size primary, Rect work) {
        s.sim.ui.ChangeDisplay(std::move(monitors), primary, work);
    }
    Rect RectOf(size_t i) { return world.Get(handles[i]).rect; }
};

// The rule, by hand: a window on a monitor that remains keeps its place on
// it, scaled by that monitor's size; one whose monitor is gone keeps its
// place within the page, scaled by the page's size; either comes into sight
// on its monitor if no monitor shows it there.
struct Expect {
    const char* name;
    Rect before;
    Point after;  // top-left, screen pixels
};

TEST(DisplayChange, TheSecondMonitorGoesWithWindowsOnIt) {
    // 1824 x 768 pages -> 1024 x 768. The view stays on page (1, 1):
    // virtual (1824, 768) -> (1024, 768).
    const Expect cases[] = {
        {"primary, this page: stays", {100, 100, 400, 300}, {100, 100}},
        {"primary, page to the left: stays on it", {-1724, 200, -1424, 400}, {-924, 200}},  // within 100 -> 100 - 1024
        {"second, this page: x * 1024 / 1824", {1200, 100, 1500, 300}, {674, 100}},         // 673.7
        {"second, page to the right", {3024, 100, 3324, 300}, {1698, 100}},                 // 674 + 1024
        {"second's right edge: overlaps the primary, kept", {1700, 100, 1820, 200}, {954, 100}},
        {"second, lower down: into the primary's work area", {1300, 500, 1500, 600}, {730, 500}},  // 729.8
    };
    std::vector<Rect> windows;
    for (const Expect& c : cases) windows.push_back(c.before);
    Desktop d({kPrimary, kRightSmall}, windows);
    ASSERT_EQ(d.app.state.view.ViewPos, (Point{1824, 768}));

    d.app.state.DebugLogText.clear();
    d.Change({}, {1024, 768}, {0, 0, 1024, 728});

    EXPECT_EQ(d.app.state.metrics.ScreenSize, (Size{1024, 768}));
    EXPECT_EQ(d.app.state.view.ViewPos, (Point{1024, 768}));
    EXPECT_EQ(d.app.lader().HSlide.Max(), 2048);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Rect r = d.RectOf(i);
        EXPECT_EQ((Point{r.left, r.top}), cases[i].after);
        EXPECT_EQ(r.Width(), cases[i].before.Width());
    }
    // One line with the old and the new layout.
    const std::string& log = d.app.state.DebugLogText;
    EXPECT_NE(log.find("displaychange: 0,0,1024,768 1024,0,1824,600 -> 0,0,1024,768\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("displaychange:"), log.rfind("displaychange:"));
}

TEST(DisplayChange, ResolutionChangesScaleThePlacesOnThatMonitor) {
    const MonitorInfo bigPrimary = Monitor({0, 0, 1280, 1024}, 40, true);
    const struct {
        const char* name;
        std::vector<MonitorInfo> before, after;
        Expect window;
    } cases[] = {
        {"one monitor, 1024 x 768 -> 1280 x 1024", {}, {bigPrimary},
         {"", {100, 300, 400, 500}, {125, 400}}},
        {"one monitor, on the page to the right", {}, {bigPrimary},
         {"", {1124, 300, 1424, 500}, {1405, 400}}},  // 125 + 1280
        {"the primary grows: the second moves along, same place on it", {kPrimary, kRightSmall}, {bigPrimary, Monitor({1280, 0, 2080, 600})},
         {"", {1200, 100, 1500, 300}, {1456, 100}}},
        {"the second's resolution changes", {kPrimary, kRightSmall}, {kPrimary, Monitor({1024, 0, 1824, 450})},
         {"", {1224, 200, 1424, 300}, {1224, 150}}},
        {"the second moves to the left of the primary", {kPrimary, kRightSmall}, {kPrimary, Monitor({-800, 0, 0, 600})},
         {"", {1200, 100, 1500, 300}, {-624, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop d(c.before, {c.window.before});
        const MonitorInfo& primary = c.after.empty() ? kPrimary : c.after.front();
        d.Change(c.after.size() > 1 ? c.after : std::vector<MonitorInfo>{}, {primary.area.Width(), primary.area.Height()}, primary.work);
        EXPECT_EQ((Point{d.RectOf(0).left, d.RectOf(0).top}), c.window.after);
    }
}

TEST(DisplayChange, EveryWindowKeepsItsPageAndStaysInReach) {
    // Windows all over the grid on one monitor; monitors come, change and go.
    const std::vector<Rect> windows = {
        {100, 100, 400, 300},      {900, 650, 1000, 700},     {1100, 100, 1400, 300},
        {-900, -500, -600, -300},  {2100, 900, 2300, 1000},   {-2000, 1000, -1800, 1100},
    };
    Desktop d({}, windows);
    const struct {
        const char* name;
        std::vector<MonitorInfo> monitors;
        Size primary;
    } steps[] = {
        {"a smaller monitor comes to the right", {kPrimary, kRightSmall}, {1024, 768}},
        {"a third, taller, right of it", {kPrimary, kRightSmall, Monitor({1824, 0, 2624, 900})}, {1024, 768}},
        {"the primary becomes 1280 x 1024", {Monitor({0, 0, 1280, 1024}, 40, true), Monitor({1280, 0, 2080, 600})}, {1280, 1024}},
        {"a monitor left of the primary", {Monitor({0, 0, 1280, 1024}, 40, true), Monitor({-800, 0, 0, 600})}, {1280, 1024}},
        {"back to one", {}, {1280, 1024}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        RuntimeState& st = d.app.state;
        std::vector<PagePlace> before;
        for (size_t i = 0; i < windows.size(); ++i) before.push_back(PagePlaceOf(st, d.RectOf(i)));
        d.Change(step.monitors, step.primary, {0, 0, step.primary.w, step.primary.h - 40});
        const std::vector<MonitorInfo> monitors = MonitorsOf(st.metrics);
        for (size_t i = 0; i < windows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "window " << i);
            const PagePlace after = PagePlaceOf(st, d.RectOf(i));
            EXPECT_EQ(after.page, before[i].page);
            EXPECT_TRUE(InSight(monitors, after.onScreen)) << after.onScreen.left << "," << after.onScreen.top;
            EXPECT_EQ(after.onScreen.Width(), before[i].onScreen.Width());
        }
    }
}

TEST(DisplayChange, AWindowWhoseMonitorGoesIntoAGapIsBroughtOntoItsMonitor) {
    // Three monitors, 2624 pages; the third goes: 1824 pages. A window on the
    // third at x 2000 keeps its place within the page: 2000 * 1824 / 2624 =
    // 1390.2, at y 650 under the 800 x 600 monitor, where no monitor shows
    // it; it goes up onto that monitor, its bottom at 600.
    Desktop d({kPrimary, kRightSmall, Monitor({1824, 0, 2624, 768})}, {{2000, 650, 2100, 700}});
    d.Change({kPrimary, kRightSmall}, {1024, 768}, {0, 0, 1024, 728});
    EXPECT_EQ(d.RectOf(0), (Rect{1390, 550, 1490, 600}));
}

TEST(DisplayChange, AWindowWhoseTitleBarWasOnAMonitorAboveComesWhereItCanBeGrabbed) {
    // Its centre is on the primary, its title bar on the monitor above: that
    // monitor goes, and the title bar would stay out of reach at y -100.
    const Rect onPrimary{200, -100, 600, 500};
    const Rect nextPage = onPrimary.Offset(1024, 0);  // the page to the right, before and after
    Desktop d({kPrimary, kAbove}, {onPrimary, nextPage});
    ASSERT_EQ(d.app.state.metrics.DesktopOrigin, (Point{0, -600}));
    d.Change({}, {1024, 768}, {0, 0, 1024, 728});
    EXPECT_EQ(d.RectOf(0), onPrimary.Offset(0, 100)) << "its top at the work area's";
    EXPECT_EQ(d.RectOf(1), nextPage.Offset(0, 100));
}

TEST(DisplayChange, AWindowBroughtIntoSightIsPlacedByItsVisibleFrame) {
    // Invisible borders of 7 pixels left, right and below: the frame, not the
    // rectangle, comes flush with the work area's left edge and top.
    SimApp s;
    s.world().visibleFrames = true;
    s.world().monitors = {kPrimary, kAbove};
    s.world().workArea = {0, 0, 1024, 728};
    sim::SimWindow w;
    w.className = "Framed";
    w.title = "framed";
    w.rect = {-100, -100, 300, 300};
    w.invisibleBorder = {7, 0, 7, 7};
    w.processId = 2000;
    const WindowHandle h = s.world().AddWindow(w);
    ASSERT_TRUE(s.Start());
    s.sim.ui.ChangeDisplay({}, {1024, 768}, {0, 0, 1024, 728});
    EXPECT_EQ(s.world().Get(h).rect, (Rect{-7, 0, 393, 400}));
}

TEST(DisplayChange, AMaximisedWindowGoesToItsMonitorsMaximisedPlace) {
    // The system sizes a maximised window to its monitor's new work area
    // (8-pixel border); its place is that of a maximised window there, not
    // its old corner scaled.
    const struct {
        const char* name;
        std::vector<MonitorInfo> before, after;
        Rect window, resized;  // before, and as the system sized it
        Point expected;
    } cases[] = {
        {"the primary grows", {}, {Monitor({0, 0, 1280, 1024}, 40, true)}, {-8, -8, 1032, 744}, {-8, -8, 1288, 992},
         {-8, -8}},
        {"the primary grows, page to the right", {}, {Monitor({0, 0, 1280, 1024}, 40, true)}, {1016, -8, 2056, 744},
         {1016, -8, 2312, 992}, {1272, -8}},
        {"the second shrinks", {kPrimary, kRightSmall}, {kPrimary, Monitor({1024, 0, 1824, 450})},
         {1016, -8, 1832, 608}, {1016, -8, 1832, 458}, {1016, -8}},
        {"on the monitor left of the primary, which grows", {kPrimary, kLeftSmall},
         {kPrimary, Monitor({-1280, 0, 0, 1024})}, {-808, -8, 8, 608}, {-1288, -8, 8, 1032}, {-1288, -8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop d(c.before, {c.window});
        d.world.Get(d.handles[0]).style |= ws::kStyleMaximize;
        for (int i = 0; i < d.app.WindowCount; ++i)
            if (d.app.WindowTable[static_cast<size_t>(i)].Handle == d.handles[0])
                d.app.WindowTable[static_cast<size_t>(i)].Flags |= FlagMaximized;
        d.world.Get(d.handles[0]).rect = c.resized;
        const MonitorInfo& primary = c.after.front();
        d.Change(c.after.size() > 1 ? c.after : std::vector<MonitorInfo>{}, {primary.area.Width(), primary.area.Height()},
                 primary.work);
        EXPECT_EQ((Point{d.RectOf(0).left, d.RectOf(0).top}), c.expected);
    }
}

// The system names no monitor: which one took over another's windows is
// judged by what stays.
TEST(DisplayChange, WindowsStayOnTheirMonitorWhenThePrimaryIsSwappedOrUnplugged) {
    const struct {
        const char* name;
        std::vector<MonitorInfo> before, after;
        Rect window;
        Point expected;
    } cases[] = {
        // The second becomes the primary: every screen position moves with
        // the new corner, and each monitor keeps its windows.
        {"swapped, on the old primary", {kPrimary, kRightSmall},
         {Monitor({0, 0, 800, 600}, 0, true), Monitor({-1024, 0, 0, 768}, 40)}, {100, 100, 400, 300}, {-924, 100}},
        {"swapped, on the old second", {kPrimary, kRightSmall},
         {Monitor({0, 0, 800, 600}, 0, true), Monitor({-1024, 0, 0, 768}, 40)}, {1200, 100, 1500, 300}, {176, 100}},
        {"swapped, on the old second, page to the right", {kPrimary, kRightSmall},
         {Monitor({0, 0, 800, 600}, 0, true), Monitor({-1024, 0, 0, 768}, 40)}, {3024, 100, 3324, 300}, {2000, 100}},
        // The primary of three goes; the smaller one becomes the primary.
        {"primary unplugged, on the one that becomes primary", {kPrimary, kRightSmall, kLeftSame},
         {Monitor({0, 0, 800, 600}, 0, true), Monitor({-1024, 0, 0, 768})}, {1200, 100, 1500, 300}, {176, 100}},
        {"primary unplugged, on the one left of it", {kPrimary, kRightSmall, kLeftSame},
         {Monitor({0, 0, 800, 600}, 0, true), Monitor({-1024, 0, 0, 768})}, {-900, 100, -600, 300}, {-900, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop d(c.before, {c.window});
        const MonitorInfo& primary = c.after.front();
        d.Change(c.after, {primary.area.Width(), primary.area.Height()}, primary.work);
        EXPECT_EQ((Point{d.RectOf(0).left, d.RectOf(0).top}), c.expected);
    }
}

TEST(DisplayChange, TheMenuItemMeasuresAgainTheSameWay) {
    // The system said nothing (an old driver): the user asks.
    Desktop d({kPrimary, kRightSmall}, {{100, 100, 400, 300}, {3024, 100, 3324, 300}});
    d.world.monitors.clear();
    MnuRegetSize(d.app);
    EXPECT_EQ(d.app.state.metrics.ScreenSize, (Size{1024, 768}));
    EXPECT_EQ(d.RectOf(0).left, 100);
    EXPECT_EQ(d.RectOf(1).left, 1698) << "still on the page to the right";
    EXPECT_NE(d.app.state.DebugLogText.find("displaychange:"), std::string::npos);
}

TEST(DisplayChange, WhileBusyItWaitsForTheNextTick) {
    Desktop d({kPrimary, kRightSmall}, {{1200, 100, 1500, 300}});
    RuntimeState& st = d.app.state;
    SetBusyDepth(st.activity, 1);
    d.Change({}, {1024, 768}, {0, 0, 1024, 728});
    EXPECT_EQ(st.metrics.ScreenSize, (Size{1824, 768})) << "measured in the middle of a busy step";
    EXPECT_EQ(d.RectOf(0).left, 1200);
    SetBusyDepth(st.activity, 0);
    d.app.form1().Timer1.SetInterval(200);
    d.s.sim.ui.Advance(400);
    EXPECT_EQ(st.metrics.ScreenSize, (Size{1024, 768}));
    EXPECT_EQ(d.RectOf(0).left, 674);
}

// The measurement of a display change leaves the icon window as it was: a
// hidden one (IconVis 0) shown at (0, 0) would take the keyboard, and in
// sleep mode nothing would hide it again.
TEST(DisplayChange, TheIconWindowStaysAsItWas) {
    struct Case {
        int16_t iconVis;
        bool asleep;
    };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(std::to_string(c.iconVis) + (c.asleep ? " asleep" : " awake"));
        Desktop d({kPrimary, kRightSmall}, {{100, 100, 400, 300}});
        d.app.settings.IconVis = c.iconVis;
        if (c.iconVis == 0) d.app.form1().Hide();
        if (c.asleep) MnuSleep(d.app);
        d.world.SetForeground(d.handles[0]);
        bool iconTookTheKeyboard = false;
        const auto activate = d.world.onForegroundChange;
        d.world.onForegroundChange = [&](WindowHandle was, WindowHandle now) {
            if (now == d.app.form1().hWnd()) iconTookTheKeyboard = true;
            activate(was, now);
        };
        d.Change({}, {1024, 768}, {0, 0, 1024, 728});
        d.s.sim.ui.Advance(400);
        EXPECT_EQ(d.app.state.metrics.ScreenSize, (Size{1024, 768})) << "measured";
        EXPECT_EQ(d.app.form1().Visible(), c.iconVis != 0);
        EXPECT_FALSE(iconTookTheKeyboard);
    }
}

}  // namespace
}  // namespace orv::test
