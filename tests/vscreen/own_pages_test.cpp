// Each monitor its own pages (MonitorPages=1), on every layout of several
// monitors: a page change acts on one monitor, moves its windows by whole
// desktops, and no window ever lands on another monitor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/command_table.h"
#include "tests/support/monitor_layouts.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/gather.h"
#include "vscreen/monitor_pages.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"
#include "vscreen/stalk.h"

namespace orv {
namespace {

// The layouts with several monitors: with one, the pages are shared.
std::vector<test::Layout> SeveralMonitors() {
    std::vector<test::Layout> layouts;
    for (const test::Layout& l : test::AllLayouts())
        if (l.monitors.size() > 1) layouts.push_back(l);
    return layouts;
}

class OwnPages : public ::testing::TestWithParam<test::Layout> {
protected:
    // 3 x 3 pages, every monitor's view on page (1, 1); on each monitor a
    // window on the page in view ("here") and one on the page to its right
    // ("next").
    void Start(std::vector<MonitorInfo> layout = {}) {
        v = std::make_unique<test::VScreen>();
        v->app.settings.MonitorPages = 1;
        v->SetupOn(layout.empty() ? GetParam().monitors : layout);
        page = v->app.state.metrics.ScreenSize;
        monitors = MonitorsOf(v->app.state.metrics);
        here.clear();
        next.clear();
        for (size_t m = 0; m < monitors.size(); ++m) {
            here.push_back(v->Add("Here" + std::to_string(m), OnMonitor(m, {1, 1})));
            next.push_back(v->Add("Next" + std::to_string(m), OnMonitor(m, {2, 1})));
        }
        v->Rescan();
    }
    // A 200 x 100 window 50 pixels into monitor m's work area, on page `cell`
    // of that monitor's grid while its view is on page (1, 1): screen pixels.
    Rect OnMonitor(size_t m, Point cell) const {
        const Rect& w = monitors[m].work;
        return Rect{w.left + 50, w.top + 50, w.left + 250, w.top + 150}.Offset((cell.x - 1) * page.w,
                                                                                (cell.y - 1) * page.h);
    }
    void PointerOn(size_t m) {
        const Rect& a = monitors[m].area;
        v->world.cursor = {(a.left + a.right) / 2, (a.top + a.bottom) / 2};
    }
    CommandOutcome Run(const char* name, int32_t x, int32_t y, int32_t monitor = 0) {
        CommandArgs args;
        args.x = x;
        args.y = y;
        args.monitor = monitor;
        return v->app.commands.Run(name, args, CommandSource::Key);
    }
    // Where each monitor's view is, pages (column, row).
    Point ViewOf(size_t m) const {
        const ViewGeometry& view = v->app.state.view;
        const Point p = m == view.ActingMonitor ? view.ViewPos : view.MonitorViews.at(m);
        return {p.x / page.w, p.y / page.h};
    }
    // Every window lies on the monitor it started on, or off the desktop by
    // whole desktops from there.
    void ExpectEveryWindowOnItsOwnMonitor() {
        const Rect desktop = DesktopRect(v->app.state.metrics);
        for (size_t m = 0; m < monitors.size(); ++m)
            for (WindowHandle h : {here[m], next[m]}) {
                const Rect r = v->RectOf(h);
                EXPECT_EQ(HomeMonitorOf(monitors, desktop, r), m) << v->world.Get(h).className;
                EXPECT_EQ((r.left - OnMonitor(m, {1, 1}).left) % page.w, 0) << v->world.Get(h).className;
                if (r.Overlaps(desktop)) {
                    EXPECT_TRUE(monitors[m].area.Overlaps(r)) << v->world.Get(h).className;
                }
            }
    }
    std::unique_ptr<test::VScreen> v;
    Size page;
    std::vector<MonitorInfo> monitors;
    std::vector<WindowHandle> here, next;
};

INSTANTIATE_TEST_SUITE_P(Layouts, OwnPages, ::testing::ValuesIn(SeveralMonitors()), test::LayoutName);

TEST_P(OwnPages, APageKeyMovesOnlyTheMonitorUnderThePointerByTheWholeDesktop) {
    for (size_t p = 0; p < GetParam().monitors.size(); ++p) {
        SCOPED_TRACE("pointer on monitor index " + std::to_string(p));
        Start();
        PointerOn(p);
        ASSERT_TRUE(Run("move", 1, 0).Done());
        for (size_t m = 0; m < monitors.size(); ++m) {
            SCOPED_TRACE("monitor index " + std::to_string(m));
            const int32_t shift = m == p ? -page.w : 0;
            EXPECT_EQ(v->RectOf(here[m]), OnMonitor(m, {1, 1}).Offset(shift, 0));
            EXPECT_EQ(v->RectOf(next[m]), OnMonitor(m, {2, 1}).Offset(shift, 0));
            EXPECT_EQ(ViewOf(m), (Point{m == p ? 2 : 1, 1}));
        }
        ExpectEveryWindowOnItsOwnMonitor();

        // Another monitor's keys start from that monitor's own view; the
        // first keeps the page it went to.
        const size_t q = (p + 1) % monitors.size();
        PointerOn(q);
        ASSERT_TRUE(Run("move", -1, 1).Done());
        EXPECT_EQ(ViewOf(q), (Point{0, 2}));
        EXPECT_EQ(ViewOf(p), (Point{2, 1}));
        EXPECT_EQ(v->RectOf(here[q]), OnMonitor(q, {1, 1}).Offset(page.w, -page.h));
        EXPECT_EQ(v->RectOf(here[p]), OnMonitor(p, {0, 1}));
        ExpectEveryWindowOnItsOwnMonitor();

        // Back on the first: its grid ends at column 2, wherever the other is.
        PointerOn(p);
        ASSERT_TRUE(Run("move", 1, 0).Done());
        EXPECT_EQ(ViewOf(p), (Point{2, 1}));
        EXPECT_EQ(v->RectOf(next[p]), OnMonitor(p, {1, 1}));
    }
}

// With MonitorByActive the keys go to the active window's monitor, wherever
// the pointer is; without an active window of another program, the
// pointer's.
TEST_P(OwnPages, TheActiveWindowsMonitorWhenTheSettingsAskForIt) {
    for (const int16_t byActive : {0, 1}) {
        SCOPED_TRACE("MonitorByActive=" + std::to_string(byActive));
        Start();
        v->app.settings.MonitorByActive = byActive;
        const size_t p = monitors.size() - 1;
        v->world.SetForeground(here[p]);
        PointerOn(0);
        ASSERT_TRUE(Run("move", 1, 0).Done());
        const size_t moved = byActive != 0 ? p : 0;
        EXPECT_EQ(ViewOf(moved), (Point{2, 1}));
        EXPECT_EQ(ViewOf(moved == 0 ? p : 0), (Point{1, 1}));
        v->world.SetForeground(0);
        ASSERT_TRUE(Run("move", -1, 0).Done());
        EXPECT_EQ(ViewOf(0), (Point{moved == 0 ? 1 : 0, 1})) << "the pointer's monitor";
    }
}

// The companion names the monitor; the page and jump commands go to a page
// of that monitor's grid, counted from 1.
TEST_P(OwnPages, ANamedMonitorsPageAndAnUnknownMonitor) {
    Start();
    const size_t last = monitors.size() - 1;
    PointerOn(0);
    ASSERT_TRUE(Run("page", 3, 2, MonitorNumber(monitors, last)).Done());
    EXPECT_EQ(ViewOf(last), (Point{2, 1}));
    EXPECT_EQ(ViewOf(0), (Point{1, 1}));
    EXPECT_EQ(v->RectOf(next[last]), OnMonitor(last, {1, 1}));
    EXPECT_EQ(v->RectOf(here[0]), OnMonitor(0, {1, 1}));
    const CommandOutcome unknown = Run("page", 1, 1, 9);
    EXPECT_EQ(unknown.failure, kNoSuchMonitorText);
    EXPECT_EQ(ViewOf(last), (Point{2, 1}));
    ExpectEveryWindowOnItsOwnMonitor();
}

// A step smaller than a page cannot leave a monitor between two pages: the
// view stays on whole pages.
TEST_P(OwnPages, AStepKeepsTheViewOnAWholePage) {
    Start();
    PointerOn(0);
    Run("step", 1, 0);
    EXPECT_EQ(v->app.state.view.ViewPos, (Point{page.w, page.h}));
    EXPECT_EQ(v->RectOf(here[0]), OnMonitor(0, {1, 1}));
}

// Carrying takes the active window along on its monitor's page change; the
// other monitors' windows stay.
TEST_P(OwnPages, ACarriedWindowStaysOnItsMonitor) {
    Start();
    const size_t p = monitors.size() - 1;
    PointerOn(p);
    CommandArgs args;
    args.x = 1;
    args.window = here[p];
    ASSERT_TRUE(v->app.commands.Run("carry", args, CommandSource::Key).Done());
    EXPECT_EQ(v->RectOf(here[p]), OnMonitor(p, {1, 1}));
    EXPECT_EQ(v->RectOf(next[p]), OnMonitor(p, {1, 1}));
    EXPECT_EQ(v->RectOf(here[0]), OnMonitor(0, {1, 1}));
    EXPECT_EQ(ViewOf(p), (Point{2, 1}));
}

// Following a window activated on another page moves that window's monitor.
TEST_P(OwnPages, FollowingMovesTheActivatedWindowsMonitor) {
    Start();
    const size_t p = monitors.size() - 1;
    PointerOn(0);
    JumpToWindow(v->app, next[p]);
    EXPECT_EQ(ViewOf(p), (Point{2, 1}));
    EXPECT_EQ(ViewOf(0), (Point{1, 1}));
    EXPECT_EQ(v->RectOf(next[p]), OnMonitor(p, {1, 1}));
    EXPECT_EQ(v->RectOf(here[0]), OnMonitor(0, {1, 1}));
}

// A window the user drags across belongs to the monitor it is dropped on.
TEST_P(OwnPages, ADraggedWindowBelongsToTheMonitorItIsDroppedOn) {
    Start();
    const size_t p = monitors.size() - 1;
    v->world.Get(here[0]).rect = OnMonitor(p, {1, 1}).Offset(10, 10);
    PointerOn(p);
    ASSERT_TRUE(Run("move", 1, 0).Done());
    EXPECT_EQ(v->RectOf(here[0]), OnMonitor(p, {0, 1}).Offset(10, 10));
    PointerOn(0);
    ASSERT_TRUE(Run("move", -1, 0).Done());
    EXPECT_EQ(v->RectOf(here[0]), OnMonitor(p, {0, 1}).Offset(10, 10));
}

// Going home and gathering, as the exit does: every monitor back on its
// first view, every window on the screen on its own monitor.
TEST_P(OwnPages, HomeAndGatherBringEveryWindowOntoItsOwnMonitor) {
    Start();
    for (size_t m = 0; m < monitors.size(); ++m) {
        PointerOn(m);
        ASSERT_TRUE(Run("page", static_cast<int32_t>(1 + m % 3), static_cast<int32_t>(3 - m % 2)).Done());
    }
    JumpToInitialPos(v->app);
    for (size_t m = 0; m < monitors.size(); ++m) {
        EXPECT_EQ(ViewOf(m), (Point{1, 1})) << m;
        EXPECT_EQ(v->RectOf(here[m]), OnMonitor(m, {1, 1})) << m;
        EXPECT_EQ(v->RectOf(next[m]), OnMonitor(m, {2, 1})) << m;
    }
    PointerOn(0);
    ASSERT_TRUE(Run("page", 3, 3).Done());
    GatherWindows(v->app);
    for (size_t m = 0; m < monitors.size(); ++m) {
        EXPECT_EQ(v->RectOf(here[m]), OnMonitor(m, {1, 1})) << m;
        EXPECT_EQ(v->RectOf(next[m]), OnMonitor(m, {1, 1})) << m;
        EXPECT_EQ(ViewOf(m), (Point{1, 1})) << m;
    }
}

}  // namespace
}  // namespace orv
