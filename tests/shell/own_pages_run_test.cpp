// Each monitor its own pages through a whole run: a display change, a kill
// with the guardian, the exit and the next start each bring every window
// onto its own monitor, on every layout of several monitors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command_table.h"
#include "model/sight.h"
#include "shell/startup.h"
#include "tests/core/journal_fixture.h"
#include "tests/support/monitor_layouts.h"
#include "tracking/window_table.h"
#include "vscreen/screen_metrics.h"

namespace orv {
namespace {

using test::JournalRun;
using test::kWindowSize;

std::vector<test::Layout> SeveralMonitors() {
    std::vector<test::Layout> layouts;
    for (const test::Layout& l : test::AllLayouts())
        if (l.monitors.size() > 1) layouts.push_back(l);
    return layouts;
}

class OwnPagesRun : public ::testing::TestWithParam<test::Layout> {
protected:
    void SetUp() override {
        monitors = GetParam().monitors;
        page = Size{BoundingRect(monitors).Width(), BoundingRect(monitors).Height()};
        r.world.monitors = monitors;
        r.world.workArea = test::kPrimary.work;
        r.UseSetting("MonitorPages", "1");
        // On each monitor a window on the page in view and one a page to its right.
        for (size_t m = 0; m < monitors.size(); ++m) {
            here.push_back(r.Open({Corner(m)}, 1500 + static_cast<uint32_t>(m))[0]);
            next.push_back(r.Open({Corner(m, page.w)}, 1600 + static_cast<uint32_t>(m))[0]);
        }
        ASSERT_TRUE(r.s.Start());
        r.s.sim.ui.Advance(1000);
    }
    // 50 pixels into monitor m's work area, `dx` further right (screen pixels).
    Point Corner(size_t m, int32_t dx = 0) const { return {monitors[m].work.left + 50 + dx, monitors[m].work.top + 50}; }
    // Ctrl+Alt+Shift+Right as the key table runs it, with the pointer on monitor m.
    void PageRightOn(size_t m) {
        const Rect& a = monitors[m].area;
        r.world.cursor = {(a.left + a.right) / 2, (a.top + a.bottom) / 2};
        ASSERT_TRUE(r.app().commands.Run("move", {1, 0, 0, ""}, CommandSource::Key).Done());
    }
    JournalRun r;
    std::vector<MonitorInfo> monitors;
    Size page;
    std::vector<WindowHandle> here, next;
};

INSTANTIATE_TEST_SUITE_P(Layouts, OwnPagesRun, ::testing::ValuesIn(SeveralMonitors()), test::LayoutName);

// The last monitor went a page right: its "next" window is in view there,
// its "here" window a desktop to the left; the others are as they started.
TEST_P(OwnPagesRun, AKillBringsEveryWindowOntoItsOwnMonitor) {
    const size_t p = monitors.size() - 1;
    PageRightOn(p);
    ASSERT_EQ(r.Positions({next[p]})[0], Corner(p));
    r.Kill();
    r.Guardian();
    for (size_t m = 0; m < monitors.size(); ++m) {
        SCOPED_TRACE("monitor index " + std::to_string(m));
        EXPECT_EQ(r.Positions({here[m]})[0], Corner(m)) << "the page's own place, on its own monitor";
        EXPECT_EQ(r.Positions({next[m]})[0], Corner(m));
    }
}

TEST_P(OwnPagesRun, TheExitBringsEveryWindowOntoItsOwnMonitorAndTheNextStartPutsThemBack) {
    const size_t p = monitors.size() - 1;
    PageRightOn(p);
    // Dragged while its monitor shows the page to the right: on that page
    // of its grid from then. And one dragged from it onto the primary, once
    // the primary shows its page to the right too: on that page of the
    // primary's grid.
    const auto drag = [&](WindowHandle h, Point to) {
        Rect& rect = r.world.Get(h).rect;
        rect = Rect{to.x, to.y, to.x + kWindowSize.w, to.y + kWindowSize.h};
    };
    drag(next[p], Corner(p, 20));
    drag(here[p], Corner(p, -page.w));  // where it is already, a desktop left
    const WindowHandle crossed = r.Open({Corner(p, 40)}, 1700)[0];
    ScanNewWindows(r.app());
    PageRightOn(0);
    drag(crossed, Corner(0, 30));
    r.s.sim.ui.Advance(1000);  // the journal keeper's moment
    EndProc(r.app());
    for (size_t m = 0; m < monitors.size(); ++m) {
        SCOPED_TRACE("at the exit, monitor index " + std::to_string(m));
        EXPECT_EQ(r.Positions({here[m]})[0], Corner(m));
        EXPECT_EQ(r.Positions({next[m]})[0], Corner(m, m == p ? 20 : 0));
    }
    EXPECT_EQ(r.Positions({crossed})[0], Corner(0, 30));
    r.Kill();
    ASSERT_TRUE(r.s.Start());
    // Every monitor starts on its first page; each window is on its page of
    // its own monitor's grid again.
    for (size_t m = 0; m < monitors.size(); ++m) {
        SCOPED_TRACE("next start, monitor index " + std::to_string(m));
        EXPECT_EQ(r.Positions({here[m]})[0], Corner(m));
        EXPECT_EQ(r.Positions({next[m]})[0], Corner(m, page.w + (m == p ? 20 : 0)));
    }
    EXPECT_EQ(r.Positions({crossed})[0], Corner(0, 30 + page.w));
}

// A monitor that goes hands what it showed to the page in view; the rest
// keep what they showed.
TEST_P(OwnPagesRun, AMonitorThatGoesHandsItsWindowsToThePrimarysPageInView) {
    const size_t p = monitors.size() - 1;
    PageRightOn(p);
    std::vector<MonitorInfo> fewer = monitors;
    fewer.pop_back();
    r.s.sim.ui.ChangeDisplay(fewer, {1024, 768}, test::kPrimary.work);
    const RuntimeState& st = r.app().state;
    ASSERT_EQ(st.metrics.Monitors.size(), fewer.size());
    Rect shown;
    r.s.sim.ws.GetWindowRect(next[p], shown);
    // In view: on the monitor that took over from it where one did (the
    // same rule as with the monitors together), else on the primary.
    EXPECT_TRUE(InSight(fewer, shown)) << shown.left << "," << shown.top;
    if (fewer.size() == 1) {
        EXPECT_TRUE(shown.Overlaps(fewer[0].work));
    }
    for (size_t m = 0; m < fewer.size(); ++m) EXPECT_EQ(r.Positions({here[m]})[0], Corner(m)) << m;
    for (const Point& view : st.view.MonitorViews) EXPECT_EQ(view, st.view.ViewPos);

    // It comes back: each monitor its own pages again, from one view.
    r.s.sim.ui.ChangeDisplay(monitors, {1024, 768}, test::kPrimary.work);
    ASSERT_EQ(st.metrics.Monitors.size(), monitors.size());
    PageRightOn(0);
    EXPECT_EQ(r.Positions({here[0]})[0], Corner(0, -page.w));
    for (size_t m = 1; m + 1 < monitors.size(); ++m) EXPECT_EQ(r.Positions({here[m]})[0], Corner(m)) << m;
}

}  // namespace
}  // namespace orv
