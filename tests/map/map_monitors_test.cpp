// The map on several monitors: each page shows the monitors' outlines, and
// marks and frame use one transform whose page starts at the desktop's corner.
#include <gtest/gtest.h>

#include <vector>

#include "map/map_colors.h"
#include "map/map_draw.h"
#include "map/map_transform.h"
#include "map/map_window.h"
#include "tests/map/map_fixture.h"
#include "vscreen/view_writer.h"

namespace orv::test {
namespace {

constexpr Color kMark = 0x00F000, kFrame = 0x00FFFF;

// 3 x 3 pages of 1824 x 768 (a 1024 x 768 primary and an 800 x 640 monitor
// beside it) on a map picture of 5130 x 2160 twips: 342 x 144 map pixels, one
// map pixel for 16 virtual pixels each way, a page 114 x 48 map pixels.
struct MonitorsMap : VScreen {
    explicit MonitorsMap(std::vector<MonitorInfo> monitors) {
        world.monitors = std::move(monitors);
        Setup(3, 3, {1024, 768});
        MeasureMonitors(app.ws(), ViewWriter::Metrics(app.state));
        InitVirtualScreen(app);
        Settings& set = app.settings;
        set.ColorMode = 1;
        set.DeskColor = kMapBack;
        set.SplitEnabled = 1;
        set.SplitMode = 0;
        set.WindowFrames = 1;
        set.FrameGradient = 0;
        set.Frame_Norm = set.Frame_Act = set.Frame_Fix = kMark;
        set.FrameColor = kFrame;
        app.lader().pctLdr.Move(0, 0, 5130, 2160);
        ApplyMapColors(app.lader(), app.ui(), app.settings, app.state, kMapBack);
        world.SetVisible(app.lader().hWnd(), false);
    }
    Color Px(int32_t x, int32_t y) { return app.lader().pctLdr.Picture().GetPixel(x, y); }
    void Draw() {
        Rescan();
        app.mapView().Redraw();
    }
};

MonitorInfo Monitor(Rect area) { return {area, area, false, {96, 96}}; }

// Outlines are one pixel in the page dividers' dark colour (mode 0: 80 % of
// the background over black).
const Color kOutline = BlendColor(kMapBack, 0x000000, 80);

TEST(MapMonitors, EveryPageShowsWhereOneMonitorEndsAndTheOtherBegins) {
    const struct {
        const char* name;
        MonitorInfo other;
        int32_t boundary;  // map pixels from the page's left edge
        // The other monitor's bottom edge (map pixels from the page's top),
        // over it and beside it.
        int32_t bottom, overX, besideX;
    } cases[] = {
        // Boundary at virtual 1024 within the page; bottom at 640.
        {"right of the primary", Monitor({1024, 0, 1824, 640}), 64, 40, 90, 30},
        // The page starts at x -800: boundary at 800 within the page.
        {"left of the primary", Monitor({-800, 0, 0, 640}), 50, 40, 25, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MonitorsMap m({{{0, 0, 1024, 768}, {0, 0, 1024, 728}, true, {96, 96}}, c.other});
        ASSERT_EQ(m.app.state.metrics.ScreenSize, (Size{1824, 768}));
        m.Draw();
        for (int32_t col = 0; col < 3; ++col) {
            for (int32_t row = 0; row < 3; ++row) {
                SCOPED_TRACE(testing::Message() << "page " << col << "," << row);
                const int32_t x = 114 * col, y = 48 * row;
                for (int32_t dy : {5, 24, 44}) EXPECT_EQ(m.Px(x + c.boundary, y + dy), kOutline);
                EXPECT_EQ(m.Px(x + c.boundary - 3, y + 24), kMapBack);
                EXPECT_EQ(m.Px(x + c.boundary + 3, y + 24), kMapBack);
                EXPECT_EQ(m.Px(x + c.overX, y + c.bottom), kOutline);
                EXPECT_EQ(m.Px(x + c.besideX, y + c.bottom), kMapBack) << "no outline across the primary";
                EXPECT_EQ(m.Px(x + c.overX, y + c.bottom + 4), kMapBack) << "the gap itself is not drawn";
            }
        }
    }
}

TEST(MapMonitors, NoOutlinesWithoutDividersOrWithOneMonitor) {
    {
        MonitorsMap m({{{0, 0, 1024, 768}, {0, 0, 1024, 728}, true, {96, 96}}, Monitor({1024, 0, 1824, 640})});
        m.app.settings.SplitEnabled = 0;
        m.Draw();
        EXPECT_EQ(m.Px(64, 24), kMapBack);
        EXPECT_EQ(m.Px(90, 40), kMapBack);
    }
    // One monitor: the page is the monitor, and its edges are the page's.
    MonitorsMap one({});
    one.Draw();
    const Image& pic = one.app.lader().pctLdr.Picture();
    for (int32_t x = 0; x < pic.Width(); ++x) {
        if (x % 114 >= 112 || x % 114 <= 2) continue;  // the page dividers
        for (int32_t y = 0; y < pic.Height(); ++y) {
            if (y % 48 >= 46 || y % 48 <= 2) continue;
            const Color c = pic.GetPixel(x, y);
            ASSERT_TRUE(c == kMapBack || c == kFrame) << x << "," << y;
        }
    }
}

TEST(MapMonitors, MarksAndMouseUseTheDesktopsCorner) {
    // The page starts at screen x -800. A window on the left monitor at
    // screen (-640, 160)-(-320, 320), the view on page (1, 1) = virtual (1824,
    // 768): virtual (1984, 928)-(2304, 1088), map pixels (124, 58)-(144, 68).
    MonitorsMap m({{{0, 0, 1024, 768}, {0, 0, 1024, 728}, true, {96, 96}}, Monitor({-800, 0, 0, 640})});
    ASSERT_EQ(m.app.state.view.ViewPos, (Point{1824, 768}));
    m.Add("Left", {-640, 160, -320, 320});
    m.Draw();
    EXPECT_EQ(m.Px(134, 63), kMark);
    EXPECT_NE(m.Px(120, 63), kMark);
    EXPECT_NE(m.Px(134, 72), kMark);
    // The view frame: the page's corner on the map, (114, 48)-(228, 96).
    EXPECT_EQ(m.Px(114, 70), kFrame);
    EXPECT_EQ(m.Px(228, 70), kFrame);
    // The mark's middle read back as a screen pixel.
    const MapPointF p = CurrentMapTransform(m.app.lader(), m.app.settings, m.app.state).MapToScreen({134 * 15, 63 * 15});
    EXPECT_DOUBLE_EQ(p.x, -480);
    EXPECT_DOUBLE_EQ(p.y, 240);
}

}  // namespace
}  // namespace orv::test
