// Gathering on several monitors: each window comes onto the monitor it
// belongs to within its page, never into a part of the page no monitor shows.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/monitor_layouts.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/gather.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

using test::Monitor;

// The primary carries a 40-pixel taskbar; the second is 800 x 600 beside it,
// so the page (1824 x 768) has a 168-pixel gap under the second.
using test::kPrimary;
const MonitorInfo& kRight = test::kRightSmall;
const MonitorInfo& kLeft = test::kLeftSmall;

struct GatherCase {
    const char* name;
    Rect window;  // screen pixels, view on the centre page (1824, 768)
    bool maximized;
    Point expected;
};

void Check(const std::vector<MonitorInfo>& monitors, const std::vector<GatherCase>& cases) {
    test::VScreen v;
    v.world.monitors = monitors;
    v.Setup(3, 3, {1024, 768});
    MeasureMonitors(v.app.ws(), ViewWriter::Metrics(v.app.state));
    InitVirtualScreen(v.app);
    ASSERT_EQ(v.app.state.view.ViewPos, (Point{1824, 768}));
    std::vector<WindowHandle> windows;
    for (const GatherCase& c : cases) {
        windows.push_back(v.Add("Case", c.window));
        if (c.maximized) v.world.Get(windows.back()).style |= ws::kStyleMaximize;
    }
    v.Rescan();
    GatherWindows(v.app);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(v.TopLeft(windows[i]), cases[i].expected) << cases[i].name;
}

TEST(GatherOnMonitors, ASecondMonitorToTheRight) {
    Check({kPrimary, kRight},
          {
              {"on the second", {1200, 100, 1440, 260}, false, {1200, 100}},
              {"on the second of the page to the right", {3024, 100, 3264, 260}, false, {1200, 100}},
              {"on the primary of the page below", {100, 868, 340, 1028}, false, {100, 100}},
              // Centre (1420, 730) in the gap, nearer the second: up onto it.
              {"in the gap under the second", {1300, 650, 1540, 810}, false, {1300, 440}},
              // Centre (1080, 730) in the gap, nearer the primary: into its
              // work area, not left where only the gap would show it.
              {"in the gap beside the primary's corner", {1030, 700, 1130, 760}, false, {924, 668}},
              // Its caption lies on the primary's work area.
              {"across the primary's edge into the gap", {900, 700, 1140, 860}, false, {900, 700}},
              // Maximised on the second of the page to the left: where a
              // maximised window lies on the second (4-pixel border).
              {"maximised on the second, page to the left", {-804, -4, 4, 604}, true, {1020, -4}},
          });
}

TEST(GatherOnMonitors, ASecondMonitorLeftOfThePrimary) {
    // The page starts at x -800: virtual x is screen x + 800 + view.
    Check({kPrimary, kLeft},
          {
              {"on the left monitor", {-700, 100, -460, 260}, false, {-700, 100}},
              {"on the left monitor of the page to the right", {1124, 100, 1364, 260}, false, {-700, 100}},
              {"in the gap under the left monitor", {-700, 650, -460, 810}, false, {-700, 440}},
              {"maximised on the left monitor, page below", {-804, 764, 4, 1372}, true, {-804, -4}},
              {"on the primary of the page to the left", {-1700, 100, -1460, 260}, false, {124, 100}},
          });
}

// A monitor whose taskbar is docked at its top: its work area starts 30
// pixels down.
MonitorInfo TopTaskbar(MonitorInfo m, bool primary = false) {
    m.work.top = m.area.top + 30;
    m.primary = primary;
    return m;
}

TEST(EscapeTaskbar, EachMonitorsOwnTopTaskbarCounts) {
    const MonitorInfo primaryTop = TopTaskbar(Monitor({0, 0, 1024, 768}), true);
    const struct {
        const char* name;
        std::vector<MonitorInfo> monitors;
        Rect window;  // screen pixels, a window just opened
        int32_t top;  // where its top ends
    } cases[] = {
        {"under the second monitor's top taskbar", {kPrimary, TopTaskbar(kRight)}, {1200, 0, 1500, 300}, 30},
        {"at the top of the primary, which has none", {kPrimary, TopTaskbar(kRight)}, {100, 0, 400, 300}, 0},
        {"at the top of the second, which has none", {primaryTop, kRight}, {1200, 0, 1500, 300}, 0},
        {"under the primary's top taskbar", {primaryTop, kRight}, {100, 0, 400, 300}, 30},
        {"under the left monitor's top taskbar", {kPrimary, TopTaskbar(kLeft)}, {-700, 0, -400, 300}, 30},
        {"under the upper monitor's top taskbar", {kPrimary, TopTaskbar(test::kAbove)}, {200, -600, 500, -300}, -570},
        {"far above the upper monitor", {kPrimary, TopTaskbar(test::kAbove)}, {200, -700, 500, -300}, -700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::VScreen v;
        v.SetupOn(c.monitors);
        const WindowHandle h = v.Add("App", c.window);
        v.Rescan();
        EscapeTaskbar(v.app, static_cast<int>(v.EntryOf(h) - &v.app.WindowTable[0]));
        EXPECT_EQ(v.TopLeft(h), (Point{c.window.left, c.top}));
    }
}

}  // namespace
}  // namespace orv
