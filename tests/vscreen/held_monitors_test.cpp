// A monitor the user holds still (MonitorPages=2): its windows stay through
// every page change, on every layout, whichever monitor is held.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/monitor_layouts.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/monitor_pages.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"
#include "vscreen/gather.h"

namespace orv {
namespace {

class HeldMonitor : public ::testing::TestWithParam<test::Layout> {
protected:
    // A fresh desktop of the layout, 3 x 3 pages, the view on page (1, 1);
    // monitor `held` (as the system numbers it) held still when mode is 2.
    void Start(int16_t mode, int held) {
        v = std::make_unique<test::VScreen>();
        v->SetupOn(GetParam().monitors);
        v->app.settings.MonitorPages = mode;
        v->app.settings.HeldMonitors = int32_t{1} << held;
        page = v->app.state.metrics.ScreenSize;
        monitors = MonitorsOf(v->app.state.metrics);
    }
    // A 200 x 100 window 50 pixels into monitor m's work area on page
    // `cell`, screen pixels with the view on page (1, 1).
    Rect OnMonitor(size_t m, Point cell) const {
        const Rect& w = monitors[m].work;
        return Rect{w.left + 50, w.top + 50, w.left + 250, w.top + 150}.Offset((cell.x - 1) * page.w,
                                                                                (cell.y - 1) * page.h);
    }
    void MoveBy(int columns) {
        const Point view = v->app.state.view.ViewPos;
        ScreenMove(v->app, view.x + columns * page.w, view.y);
    }
    std::unique_ptr<test::VScreen> v;
    Size page;
    std::vector<MonitorInfo> monitors;
};

INSTANTIATE_TEST_SUITE_P(Layouts, HeldMonitor, test::EveryLayout(), test::LayoutName);

TEST_P(HeldMonitor, PageMovesLeaveTheHeldMonitorsWindowsAndMoveTheRest) {
    for (size_t heldIndex = 0;; ++heldIndex) {
        Start(2, static_cast<int>(heldIndex) + 1);
        if (heldIndex >= monitors.size()) break;
        SCOPED_TRACE("held monitor " + std::to_string(heldIndex + 1));
        std::vector<WindowHandle> here, next;
        for (size_t m = 0; m < monitors.size(); ++m) {
            here.push_back(v->Add("Here" + std::to_string(m), OnMonitor(m, {1, 1})));
            next.push_back(v->Add("Next" + std::to_string(m), OnMonitor(m, {2, 1})));
        }
        v->Rescan();

        MoveBy(1);
        for (size_t m = 0; m < monitors.size(); ++m) {
            SCOPED_TRACE("monitor index " + std::to_string(m));
            const int32_t shift = m == heldIndex ? 0 : -page.w;
            EXPECT_EQ(v->RectOf(here[m]), OnMonitor(m, {1, 1}).Offset(shift, 0));
            // Off the page it was not on the held monitor: it came with the page.
            EXPECT_EQ(v->RectOf(next[m]), OnMonitor(m, {1, 1}));
        }

        // The user drags a window of the primary onto the held monitor: it
        // stays from then on, and so does the one that came with the page.
        const WindowHandle dragged = here[heldIndex == 0 && monitors.size() > 1 ? 1 : 0];
        v->world.Get(dragged).rect = OnMonitor(heldIndex, {1, 1}).Offset(20, 10);
        MoveBy(-1);
        EXPECT_EQ(v->RectOf(dragged), OnMonitor(heldIndex, {1, 1}).Offset(20, 10));
        for (size_t m = 0; m < monitors.size(); ++m) {
            SCOPED_TRACE("back, monitor index " + std::to_string(m));
            if (here[m] != dragged) {
                EXPECT_EQ(v->RectOf(here[m]), OnMonitor(m, {1, 1}));
            }
            EXPECT_EQ(v->RectOf(next[m]), OnMonitor(m, {m == heldIndex ? 1 : 2, 1}));
        }
        // The view went, as the user asked.
        EXPECT_EQ(v->app.state.view.ViewPos, (Point{page.w, page.h}));
    }
}

// Held monitors count only in their mode: with the monitors together every
// window goes with the page, as it always did.
TEST_P(HeldMonitor, OtherModesMoveEveryWindow) {
    Start(0, 1);
    std::vector<WindowHandle> here;
    for (size_t m = 0; m < monitors.size(); ++m) here.push_back(v->Add("Here" + std::to_string(m), OnMonitor(m, {1, 1})));
    v->Rescan();
    MoveBy(1);
    for (size_t m = 0; m < monitors.size(); ++m) EXPECT_EQ(v->RectOf(here[m]), OnMonitor(m, {0, 1})) << m;
}

// Gathering brings every other window onto the screen and leaves those of
// the held monitor where they are.
TEST_P(HeldMonitor, GatheringLeavesTheHeldWindows) {
    Start(2, 1);
    std::vector<WindowHandle> here, far;
    for (size_t m = 0; m < monitors.size(); ++m) {
        here.push_back(v->Add("Here" + std::to_string(m), OnMonitor(m, {1, 1})));
        far.push_back(v->Add("Far" + std::to_string(m), OnMonitor(m, {2, 2})));
    }
    v->Rescan();
    GatherWindows(v->app);
    for (size_t m = 0; m < monitors.size(); ++m) {
        EXPECT_EQ(v->RectOf(here[m]), OnMonitor(m, {1, 1})) << m;
        EXPECT_EQ(v->RectOf(far[m]), OnMonitor(m, {1, 1})) << m;
    }
}

TEST(MonitorPages, NumbersAndHeldCentres) {
    std::vector<MonitorInfo> monitors{test::kPrimary, test::kLeftSmall, test::kAbove};
    EXPECT_EQ(MonitorNumber(monitors, 0), 1);
    EXPECT_EQ(MonitorNumber(monitors, 2), 3);
    // The system's own numbers win over the list's order.
    monitors[1].number = 3;
    monitors[2].number = 2;
    EXPECT_EQ(MonitorNumber(monitors, 1), 3);
    Settings s;
    s.MonitorPages = 2;
    s.HeldMonitors = 1 << 3;  // the one left of the primary
    const struct {
        const char* name;
        Rect window;
        bool held;
    } cases[] = {
        {"on the held one", {-700, 100, -300, 300}, true},
        {"across, centre on the held one", {-600, 100, 100, 300}, true},
        {"across, centre on the primary", {-100, 100, 300, 300}, false},
        {"below the held one, in the gap", {-700, 650, -300, 750}, false},
        {"on the held one's place a page to the left", {-700 - 1824, 100, -300 - 1824, 300}, false},
        {"centre on the held one's last column", {-3, 100, 0, 300}, true},
        {"centre on the primary's first column", {-2, 100, 2, 300}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(OnHeldMonitor(s, monitors, c.window), c.held) << c.name;
}

}  // namespace
}  // namespace orv
