// Edge scrolling on several monitors: only at the desktop's outer edges.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "input/edge_scroll.h"
#include "tests/input/tick_fixture.h"
#include "tests/support/monitor_layouts.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

using test::Monitor;

// One arrangement of monitors with the pointer places to try on it. `delta` is how far the view
// should go in one tick, in virtual pixels; {0, 0} means that the place does not scroll.
struct Layout {
    const char* key;
    std::vector<MonitorInfo> monitors;
    struct Case {
        Point pointer;
        // Only words the failure message. What makes a case a drag is the button in `keys`, so the
        // two have to agree.
        bool dragging;
        std::vector<int> keys;
        Point delta;
    };
    std::vector<Case> cases;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.key; }

class MonitorsEdgeScroll : public test::TickFixture, public ::testing::WithParamInterface<Layout> {
protected:
    // One tick with these keys held and the pointer at `pointer`; the view's displacement.
    Point MoveAfterTick(Point pointer, const std::vector<int>& keys) {
        // Read anew instead of taken as a constant, because the size of a page, and with it the
        // place of the view, can differ between layouts.
        const Point start = st.view.ViewPos;
        world.cursor = pointer;
        for (int vk : keys) world.SetKey(vk, true);
        Ticks();
        for (int vk : keys) world.SetKey(vk, false);
        const Point delta{st.view.ViewPos.x - start.x, st.view.ViewPos.y - start.y};
        // Put back so that the steps do not add up: after a few of them, or one page of 1824, the
        // view could reach the grid's edge and a later step would come out short.
        ViewWriter::View(st).ViewPos = start;
        return delta;
    }
};

// Right and bottom are exclusive, so the primary's last column is 1023 and its neighbour begins at
// 1024. A place scrolls only if no monitor lies past that edge at the pointer's own height or
// column. In the first layout (1023, 300) stays still because (1024, 300) is on the second
// monitor, while (1023, 700) scrolls by 32 because the second one ends at row 600. With Shift the
// step spans the whole desktop: 1024 + 800 = 1824 across, or 768 + 768 = 1536 down.
std::vector<Layout> Layouts() {
    const int ctrl = ws::kVkLControl, shift = ws::kVkLShift, button = ws::kVkLButton;
    // 1024 x 768 primary with a 40-pixel taskbar.
    const MonitorInfo primary = Monitor({0, 0, 1024, 768}, 40, true);
    // In a drag the zone begins more than 8 pixels inside the work area: on the second monitor
    // 1824 - 8 = 1816 is still quiet and 1817 scrolls; above the primary's taskbar 768 - 40 - 8 =
    // 720, so 721 scrolls. The primary's 1017 is as deep in its zone but has a neighbour beyond.
    return {
        {"SmallerRightOfThePrimary", {primary, Monitor({1024, 0, 1824, 600})},
         {
             {{1023, 300}, false, {ctrl}, {0, 0}},       // the boundary, primary side
             {{1024, 300}, false, {ctrl}, {0, 0}},       // the boundary, second side
             {{1822, 300}, false, {ctrl}, {0, 0}},
             {{1823, 300}, false, {ctrl}, {32, 0}},      // the far right edge
             {{1823, 300}, false, {ctrl, shift}, {1824, 0}},  // a page is the whole desktop
             {{1023, 700}, false, {ctrl}, {32, 0}},      // the primary's right edge below the second
             {{1500, 599}, false, {ctrl}, {0, 32}},      // the second's bottom edge
             {{1500, 1}, false, {ctrl}, {0, -32}},
             {{1, 300}, false, {ctrl}, {-32, 0}},
             {{500, 767}, false, {ctrl}, {0, 32}},
             // Dragging: 8 pixels inside the work area, outer edges only.
             {{1017, 300}, true, {ctrl, button}, {0, 0}},
             {{1816, 300}, true, {ctrl, button}, {0, 0}},
             {{1817, 300}, true, {ctrl, button}, {32, 0}},
             {{500, 721}, true, {ctrl, button}, {0, 32}},
         }},
        {"LargerLeftOfThePrimary", {primary, Monitor({-1280, 0, 0, 1024})},
         {
             {{0, 300}, false, {ctrl}, {0, 0}},
             {{-1, 300}, false, {ctrl}, {0, 0}},
             {{-1279, 300}, false, {ctrl}, {-32, 0}},
             {{-1280, 300}, false, {ctrl}, {-32, 0}},
             {{-500, 1023}, false, {ctrl}, {0, 32}},
             {{500, 767}, false, {ctrl}, {0, 32}},
         }},
        {"OneAboveTheOther", {primary, Monitor({0, -768, 1024, 0})},
         {
             {{500, 0}, false, {ctrl}, {0, 0}},
             {{500, -1}, false, {ctrl}, {0, 0}},
             {{500, -767}, false, {ctrl}, {0, -32}},
             {{500, 767}, false, {ctrl}, {0, 32}},
             {{500, 767}, false, {ctrl, shift}, {0, 1536}},
         }},
    };
}

TEST_P(MonitorsEdgeScroll, OnlyEdgesWithNoMonitorBeyondScroll) {
    const Layout& layout = GetParam();
    // Has to come before the boot, so that the program starts on this layout.
    world.monitors = layout.monitors;
    BootRunning([](Settings& settings) {
        settings.MoveMask = 2;  // Ctrl
        settings.PageMask = 1;  // Shift
        // With the snap on, Ctrl alone would already go a whole page and the 32-pixel steps would
        // not show.
        settings.MapMoveSnap = 0;
        // At 0 any held button counts as a drag, so the drag cases need no window with its title
        // bar under the pointer.
        settings.DragWindow = 0;
    });
    for (const Layout::Case& c : layout.cases) {
        EXPECT_EQ(MoveAfterTick(c.pointer, c.keys), c.delta)
            << c.pointer.x << "," << c.pointer.y << (c.dragging ? " dragging" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, MonitorsEdgeScroll, ::testing::ValuesIn(Layouts()),
                         [](const ::testing::TestParamInfo<Layout>& p) { return std::string(p.param.key); });

// Every layout, every monitor, the middle of each of its sides (one pixel
// in): the view scrolls there exactly when no monitor lies beyond.
class EveryLayoutEdgeScroll : public test::TickFixture, public ::testing::WithParamInterface<test::Layout> {};

TEST_P(EveryLayoutEdgeScroll, EachMonitorsSidesScrollWhereNoMonitorLiesBeyond) {
    world.monitors = GetParam().monitors;
    BootRunning([](Settings& settings) {
        settings.MoveMask = 2;  // Ctrl
        settings.PageMask = 1;
        settings.MapMoveSnap = 0;
        settings.DragWindow = 0;
    });
    // A copy of the list the program itself works with. The loop below runs ticks while it holds
    // references into it, so it must not depend on the program's own vector staying unchanged.
    std::vector<MonitorInfo> monitors = st.metrics.Monitors;
    // True if the point lies on at least one monitor; this is the independent answer the scrolling
    // is compared with.
    const auto onSome = [&](Point p) {
        for (const MonitorInfo& m : monitors)
            if (m.area.Contains(p)) return true;
        return false;
    };
    for (const MonitorInfo& m : monitors) {
        const Rect& a = m.area;
        const int32_t midX = (a.left + a.right) / 2, midY = (a.top + a.bottom) / 2;
        // For each side, the last pixel on the monitor, the pixel next to it outside, and the step
        // if nothing is there. For an area of {0, 0, 1024, 768} the right side gives inside (1023,
        // 384), beyond (1024, 384) and {32, 0}.
        const struct {
            Point inside, beyond, delta;
        } sides[] = {
            {{a.left, midY}, {a.left - 1, midY}, {-32, 0}},
            {{a.right - 1, midY}, {a.right, midY}, {32, 0}},
            {{midX, a.top}, {midX, a.top - 1}, {0, -32}},
            {{midX, a.bottom - 1}, {midX, a.bottom}, {0, 32}},
        };
        for (const auto& side : sides) {
            // A full 32 pixels is expected in all four directions, so the starting view needs that
            // much room on every side.
            const Point start = st.view.ViewPos;
            world.cursor = side.inside;
            world.SetKey(ws::kVkLControl, true);
            Ticks();
            world.SetKey(ws::kVkLControl, false);
            const Point delta{st.view.ViewPos.x - start.x, st.view.ViewPos.y - start.y};
            ViewWriter::View(st).ViewPos = start;
            // Only the middle of a side is judged, so a neighbour that covers another part of it
            // does not stop the scroll here. `Point{}` is no movement.
            EXPECT_EQ(delta, onSome(side.beyond) ? Point{} : side.delta) << side.inside.x << "," << side.inside.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, EveryLayoutEdgeScroll, test::EveryLayout(), test::LayoutName);

}  // namespace
}  // namespace orv
