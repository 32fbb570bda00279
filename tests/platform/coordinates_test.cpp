// The one conversion between screen, desktop and virtual pixels, worked by
// hand on desktops whose corner is 0, 0 and on ones whose corner is negative.
#include "platform/coordinates.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/window_system.h"
#include "tests/support/monitor_layouts.h"

namespace orv {
namespace {

// One point given in all three systems, and one window with its page, all under the same
// Coordinates. Its three parts are the desktop's top-left corner in screen pixels, the page size,
// and the view position in virtual pixels.
struct CoordinateCase {
    const char* name;
    Coordinates c;
    Point screen, desktop, virtualPixel;
    Rect window;  // screen pixels
    // Found from the centre: for (-2524, 650, -2324, 700) it is (-2424, 675) on the screen,
    // (-1624, 675) on the desktop and (200, 1443) in virtual pixels, which with pages of 1824 x
    // 768 is page (0, 1).
    Point page;   // the page of its centre
    // The window in screen pixels as it would lie if its own page filled the desktop; the size
    // stays the same.
    Rect onItsPage;
};

// Page 1824 x 768 from x -800 (a monitor left of the primary), the view on
// page (1, 1) at (1824, 768); and one 1024 x 1368 from y -600, the view off
// the grid at (100, 50).
const CoordinateCase kCases[] = {
    {"one monitor, centre page", {{0, 0}, {1024, 768}, {1024, 768}}, {10, 20}, {10, 20}, {1034, 788},
     {100, 100, 300, 200}, {1, 1}, {100, 100, 300, 200}},
    {"left monitor: its corner is the page's", {{-800, 0}, {1824, 768}, {1824, 768}}, {-800, 0}, {0, 0}, {1824, 768},
     {-700, 100, -500, 200}, {1, 1}, {-700, 100, -500, 200}},
    {"left monitor: the primary's corner", {{-800, 0}, {1824, 768}, {1824, 768}}, {0, 0}, {800, 0}, {2624, 768},
     {1124, 100, 1324, 200}, {2, 1}, {-700, 100, -500, 200}},
    {"left monitor: the page to the left", {{-800, 0}, {1824, 768}, {1824, 768}}, {-900, 5}, {-100, 5}, {1724, 773},
     {-2524, 650, -2324, 700}, {0, 1}, {-700, 650, -500, 700}},
    {"above, view off the grid", {{0, -600}, {1024, 1368}, {100, 50}}, {0, 0}, {0, 600}, {100, 650},
     {-50, -600, 50, -500}, {0, 0}, {50, -550, 150, -450}},
};

TEST(Coordinates, ConvertsEachWayAsWorkedByHand) {
    for (const CoordinateCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.c.ScreenToDesktop(c.screen), c.desktop);
        EXPECT_EQ(c.c.DesktopToScreen(c.desktop), c.screen);
        EXPECT_EQ(c.c.DesktopToVirtual(c.desktop), c.virtualPixel);
        EXPECT_EQ(c.c.VirtualToDesktop(c.virtualPixel), c.desktop);
        EXPECT_EQ(c.c.ScreenToVirtual(c.screen), c.virtualPixel);
        EXPECT_EQ(c.c.VirtualToScreen(c.virtualPixel), c.screen);
        // Halves and quarters are exact in binary, and differing fractions on the two axes would
        // expose a swap of x and y.
        const PointF f = c.c.ScreenToVirtual(PointF{c.screen.x + 0.5, c.screen.y + 0.25});
        EXPECT_DOUBLE_EQ(f.x, c.virtualPixel.x + 0.5);
        EXPECT_DOUBLE_EQ(f.y, c.virtualPixel.y + 0.25);
        const PointF back = c.c.VirtualToScreen(f);
        EXPECT_DOUBLE_EQ(back.x, c.screen.x + 0.5);
        EXPECT_DOUBLE_EQ(back.y, c.screen.y + 0.25);
        const PointF d = c.c.ScreenToDesktop(PointF{static_cast<double>(c.screen.x), static_cast<double>(c.screen.y)});
        EXPECT_DOUBLE_EQ(d.x, c.desktop.x);
        EXPECT_DOUBLE_EQ(d.y, c.desktop.y);
        EXPECT_EQ(c.c.PageOf(c.window), c.page);
        EXPECT_EQ(c.c.OnItsPage(c.window), c.onItsPage);
        EXPECT_EQ(c.c.VirtualToScreen(c.c.ScreenToVirtual(c.window)), c.window);
    }
}

TEST(Coordinates, TheDesktopIsTheMonitorsBoundingRectangleAndPagesTileIt) {
    for (const test::Layout& layout : test::AllLayouts()) {
        SCOPED_TRACE(layout.name);
        // Without monitors there is no page size to divide by; the empty bounding rectangle is
        // checked after the loop.
        if (layout.monitors.empty()) continue;
        const Rect box = BoundingRect(layout.monitors);
        // The intersection equals the monitor's area only if the monitor lies wholly inside the
        // box.
        for (const MonitorInfo& m : layout.monitors) EXPECT_EQ(box.Intersect(m.area), m.area);
        // The view position is one page in each direction, so page (1, 1) is the one in view.
        const Coordinates c{{box.left, box.top}, {box.Width(), box.Height()}, {box.Width(), box.Height()}};
        EXPECT_EQ(c.Desktop(), box);
        EXPECT_EQ(c.PageOnScreen({1, 1}), box) << "the page in view is the desktop";
        EXPECT_EQ(c.PageOnScreen({2, 1}), box.Offset(box.Width(), 0));
        EXPECT_EQ(c.PageOf(box), (Point{1, 1}));
        // There and back for a page out of view: its rectangle's centre must lead to the same
        // page.
        EXPECT_EQ(c.PageOf(c.PageOnScreen({0, 2})), (Point{0, 2}));
        EXPECT_EQ(c.ScreenToVirtual(Point{box.left, box.top}), (Point{box.Width(), box.Height()}));
    }
    EXPECT_EQ(BoundingRect({}), Rect{});
}

}  // namespace
}  // namespace orv
