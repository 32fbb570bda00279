// The order of a page move: what comes into sight and what leaves it first,
// and what it uncovers repainted, then the windows that stay out of sight.
// Every monitor layout, 3 x 3 pages, the view on the centre page (1, 1),
// moving one page to the right.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/monitor_layouts.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

using sim::SimCall;

class MoveOrderOnEveryLayout : public ::testing::TestWithParam<test::Layout> {
protected:
    void SetUp() override {
        v.SetupOn(GetParam().monitors);
        // On each monitor, a window on each of five pages, the pages taken
        // in turn so that seen and unseen windows alternate in the z-order.
        // After one page to the right, page (1, 1) leaves and (2, 1) comes
        // into sight; (0, 1), (2, 2) and (0, 0) stay out of sight.
        const Point cells[] = {{0, 1}, {1, 1}, {2, 2}, {2, 1}, {0, 0}};
        int n = 0;
        for (const MonitorInfo& m : MonitorsOf(v.app.state.metrics)) {
            for (const Point cell : cells) {
                const WindowHandle h = v.Add("W" + std::to_string(n++), OnMonitor(m, cell));
                added.push_back(h);
                startRects.push_back(OnMonitor(m, cell));
                const bool seen = cell.y == 1 && (cell.x == 1 || cell.x == 2);
                (seen ? seenBottomUp : unseenBottomUp).push_back(h);
            }
        }
        v.Rescan();
        v.world.ClearCalls();
    }
    // A 200 x 100 window 50 pixels into monitor m's work area on page `cell`
    // (screen pixels now).
    Rect OnMonitor(const MonitorInfo& m, Point cell) const {
        const Size page = v.app.state.metrics.ScreenSize;
        return Rect{m.work.left + 50, m.work.top + 50, m.work.left + 250, m.work.top + 150}.Offset(
            (cell.x - 1) * page.w, (cell.y - 1) * page.h);
    }
    void MoveOnePageRight(MoveOrder order) {
        const Point view = v.app.state.view.ViewPos;
        ScreenMove(v.app, view.x + v.app.state.metrics.ScreenSize.w, view.y, 0, order);
    }
    bool IsAdded(WindowHandle h) const { return std::find(added.begin(), added.end(), h) != added.end(); }
    // The windows moved, in the order of their calls; and where in the
    // record each repaint of the desktop came, counted in moves before it
    // (one call per area).
    void ReadRecord(std::vector<WindowHandle>& moved, std::vector<size_t>& repaintsAfter) const {
        for (const SimCall& c : v.world.calls) {
            if (c.kind == SimCall::Kind::SetWindowPos && IsAdded(c.window)) moved.push_back(c.window);
            if (c.kind == SimCall::Kind::RedrawDesktop) repaintsAfter.push_back(moved.size());
        }
    }
    test::VScreen v;
    std::vector<WindowHandle> added, seenBottomUp, unseenBottomUp;
    std::vector<Rect> startRects;  // of `added`, screen pixels
};

INSTANTIATE_TEST_SUITE_P(Layouts, MoveOrderOnEveryLayout, test::EveryLayout(), test::LayoutName);

TEST_P(MoveOrderOnEveryLayout, WhatComesIntoSightOrLeavesItIsMovedAndRepaintedBeforeTheRest) {
    MoveOnePageRight(MoveOrder::InSightFirst);
    std::vector<WindowHandle> moved;
    std::vector<size_t> repaintsAfter;
    ReadRecord(moved, repaintsAfter);
    // Within each part the z-order walk from the bottom up, which is the
    // order they were added in (each new window goes on top).
    std::vector<WindowHandle> expected = seenBottomUp;
    expected.insert(expected.end(), unseenBottomUp.begin(), unseenBottomUp.end());
    EXPECT_EQ(moved, expected);
    // Between the two parts (one area a call): the page is whole before the rest moves.
    ASSERT_FALSE(repaintsAfter.empty());
    for (const size_t after : repaintsAfter) EXPECT_EQ(after, seenBottomUp.size());
    // Every window one page to the left, seen or not.
    const int32_t page = v.app.state.metrics.ScreenSize.w;
    for (size_t i = 0; i < added.size(); ++i) EXPECT_EQ(v.RectOf(added[i]), startRects[i].Offset(-page, 0)) << i;
}

TEST_P(MoveOrderOnEveryLayout, TheOrderOfOldMovesEveryWindowBottomUpAndRepaintsAtTheEnd) {
    MoveOnePageRight(MoveOrder::ZOrder);
    std::vector<WindowHandle> moved;
    std::vector<size_t> repaintsAfter;
    ReadRecord(moved, repaintsAfter);
    EXPECT_EQ(moved, added);
    ASSERT_FALSE(repaintsAfter.empty());
    for (const size_t after : repaintsAfter) EXPECT_EQ(after, added.size());
}

// The moves out of sight wait for the page in sight to land and paint, but
// no longer than a short while after the last progress: a busy owner, or
// one that does not paint, holds them up only that long. One screen of
// 1024 x 768, one page to the right.
TEST(MoveOrderWait, TheRestWaitsForThePageButNeverLongForABusyOwner) {
    struct Case {
        const char* name;
        bool sleeping;   // the arriving window's owner answers nothing
        bool unpainted;  // the arriving window never paints
        uint32_t minWaitMs, maxWaitMs;
    } cases[] = {
        {"lands and paints at once", false, false, 0, 5},
        {"never paints", false, true, 40, 45},
        {"its owner sleeps", true, false, 40, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::VScreen v;
        v.Setup(3, 3, {1024, 768});
        const WindowHandle far = v.Add("Far", {-900, 100, -600, 300});
        const WindowHandle arriving = v.Add("Arriving", {1124, 200, 1424, 500}, 2000, "other.exe");
        v.Rescan();
        v.world.Get(arriving).sleeping = c.sleeping;
        v.world.Get(arriving).unpainted = c.unpainted;
        uint32_t seenAt = 0, restAt = 0;
        v.world.onCall = [&](const SimCall& call) {
            if (call.kind != SimCall::Kind::SetWindowPos) return;
            if (call.window == arriving) seenAt = v.world.nowMs;
            if (call.window == far) restAt = v.world.nowMs;
        };
        ScreenMove(v.app, 2048, 768);
        v.world.onCall = nullptr;
        ASSERT_NE(restAt, 0u);
        EXPECT_GE(restAt - seenAt, c.minWaitMs);
        EXPECT_LE(restAt - seenAt, c.maxWaitMs);
        EXPECT_EQ(v.TopLeft(far), (Point{-1924, 100}));
    }
}

}  // namespace
}  // namespace orv
