// Layout of the map window's controls and its place beside the icon window.
// Twips; the sim's fixed dialog frame is 3 pixels on each side.
#include <gtest/gtest.h>

#include "map/map_window.h"
#include "tests/map/map_fixture.h"
#include "tests/support/monitor_layouts.h"
#include "tests/support/sim_app.h"
#include "ui/form1.h"
#include "vscreen/view_writer.h"

namespace orv::test {
namespace {

// Edges of the seven controls in twips, measured inside the map window, so a whole arrangement can
// be compared or kept as a snapshot.
struct Layout {
    Rect reset, lr0, lr1, ud0, ud1, picture, label;
};

// Controls store position and size; this gives left, top, right and bottom, so neighbours that
// touch share a number in the expected values.
Rect RectOf(const ui::Control& c) { return {c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()}; }

Layout LayoutOf(Lader& m) {
    return {RectOf(m.cmdReset), RectOf(m.cmdLR0), RectOf(m.cmdLR1), RectOf(m.cmdUD0),
            RectOf(m.cmdUD1),   RectOf(m.pctLdr), RectOf(m.lblClass)};
}

// All seven rectangles must match exactly; one twip of difference in any edge makes the layouts
// unequal.
bool operator==(const Layout& a, const Layout& b) {
    return a.reset == b.reset && a.lr0 == b.lr0 && a.lr1 == b.lr1 && a.ud0 == b.ud0 && a.ud1 == b.ud1 &&
           a.picture == b.picture && a.label == b.label;
}

TEST(MapLayout, ButtonsAlongTheEdgesResetInTheCorner) {
    // Inner 3150 x 2430: buttons (3150 - 255) / 2 = 1447 wide and
    // (2430 - 255) / 2 = 1087 high, along y 2175 and x 2895; the picture
    // 2895 x 2175, the label along its bottom from y 1920.
    struct Case {
        int dpi;
        int32_t frameTwips;  // both sides of the 3-pixel frame
        int32_t pictureWidth, pictureHeight, lrPixels, udPixels;  // map pixels
    };
    // 2895 / 15 = 193, 2175 / 15 = 145; at 10 twips 289.5 and 217.5 go to the even 290 and 218.
    for (const Case c : {Case{96, 90, 193, 145, 96, 72}, Case{144, 60, 290, 218, 145, 109}}) {
        SCOPED_TRACE(c.dpi);
        MapScreen m;
        m.world.dpi = {c.dpi, c.dpi};
        ViewWriter::Metrics(m.app.state).TwipsPerPixel = {1440 / c.dpi, 1440 / c.dpi};
        Lader& map = m.map();
        map.InitLaderForm(1);
        map.Move(map.Left(), map.Top(), 3150 + c.frameTwips, 2430 + c.frameTwips);
        ASSERT_EQ(map.ScaleWidth(), 3150);
        ASSERT_EQ(map.ScaleHeight(), 2430);
        const Layout want{{2895, 2175, 3150, 2430}, {0, 2175, 1447, 2430},    {1447, 2175, 2894, 2430},
                          {2895, 0, 3150, 1087},    {2895, 1087, 3150, 2174}, {0, 0, 2895, 2175},
                          {0, 1920, 2895, 2175}};
        EXPECT_TRUE(LayoutOf(map) == want);
        EXPECT_TRUE(map.cmdLR0.Visible() && map.cmdUD1.Visible());
        // The button pictures follow in screen pixels.
        EXPECT_EQ(map.cmdLR0.Picture().Width(), c.lrPixels);
        EXPECT_EQ(map.cmdUD0.Picture().Height(), c.udPixels);
        m.app.mapView().Redraw();
        EXPECT_EQ(map.pctLdr.Picture().Width(), c.pictureWidth);
        EXPECT_EQ(map.pctLdr.Picture().Height(), c.pictureHeight);
    }
}

TEST(MapLayout, WithoutButtonsThePictureTakesTheWholeWindowAndResetStays) {
    MapScreen m;
    Lader& map = m.map();
    // Outer size; less the 90 twips of frame, 3135 x 2415 remain inside.
    map.Move(map.Left(), map.Top(), 3225, 2505);
    map.InitLaderForm(0);
    EXPECT_FALSE(map.cmdLR0.Visible() || map.cmdLR1.Visible() || map.cmdUD0.Visible() || map.cmdUD1.Visible());
    EXPECT_TRUE(map.cmdReset.Visible());
    EXPECT_EQ(RectOf(map.pctLdr), (Rect{0, 0, 3135, 2415}));
    // The picture fills the whole interior here, so the reset button lies over its bottom right
    // corner, 255 twips each way.
    EXPECT_EQ(RectOf(map.cmdReset), (Rect{2880, 2160, 3135, 2415}));
    EXPECT_EQ(RectOf(map.lblClass), (Rect{0, 2160, 3135, 2415}));
    EXPECT_FALSE(map.ButtonsShown());
}

TEST(MapLayout, TooSmallForTheResetButtonKeepsTheLayout) {
    struct Case {
        int32_t innerWidth, innerHeight;
    };
    // Too narrow, too low, and both: a single side under 255 twips is enough to leave every
    // control where it was.
    for (const Case c : {Case{240, 2415}, Case{3135, 240}, Case{240, 240}}) {
        MapScreen m;
        Lader& map = m.map();
        map.Move(map.Left(), map.Top(), 3225, 2505);
        // Taken at a usable size, so any control moved by the small resize shows up as a
        // difference.
        const Layout before = LayoutOf(map);
        map.Move(map.Left(), map.Top(), c.innerWidth + 90, c.innerHeight + 90);
        EXPECT_TRUE(LayoutOf(map) == before) << c.innerWidth << " x " << c.innerHeight;
    }
    // 255 is enough.
    MapScreen m;
    Lader& map = m.map();
    map.Move(map.Left(), map.Top(), 255 + 90, 255 + 90);
    EXPECT_EQ(RectOf(map.cmdReset), (Rect{0, 0, 255, 255}));
}

TEST(PlaceMap, BesideTheIconWindowOnTheSideWithMoreRoom) {
    // Screen 1024 x 768 at 15 twips: the middle lines are at pixel 512 and
    // 384. Icon window 600 x 600 twips, map 3225 x 2505.
    struct Case {
        const char* what;
        int32_t iconLeft, iconTop;
        Point map;
    };
    const Case cases[] = {
        {"top left", 0, 0, {600, 0}},
        {"centre exactly on both middle lines", 7380, 5460, {7980, 5460}},
        {"centre one pixel past both", 7395, 5475, {7395 - 3225, 5475 + 600 - 2505}},
        {"bottom right", 14000, 10000, {14000 - 3225, 10600 - 2505}},
        {"right half, top half", 9000, 1000, {9000 - 3225, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapScreen m;
        m.app.settings.AutoPos = 1;
        m.app.settings.IconVis = 1;
        m.map().Move(0, 0, 3225, 2505);
        m.app.form1().Move(c.iconLeft, c.iconTop, 600, 600);
        m.app.mapView().PlaceBesideAnchor();
        EXPECT_EQ((Point{m.map().Left(), m.map().Top()}), c.map);
        EXPECT_EQ(m.map().Width(), 3225);
    }
}

TEST(PlaceMap, AtTheStoredOffsetOrNowhereWithoutAnIconWindow) {
    MapScreen m;
    Settings& s = m.app.settings;
    m.map().Move(1234, 567, 3225, 2505);
    m.app.form1().Move(300, 450, 600, 600);
    s.AutoPos = 0;
    s.MapLeft = -600;
    s.MapTop = 150;
    s.IconVis = 0;
    m.app.mapView().PlaceBesideAnchor();
    EXPECT_EQ((Point{m.map().Left(), m.map().Top()}), (Point{1234, 567}));
    s.IconVis = 1;
    m.app.mapView().PlaceBesideAnchor();
    // Partly off the screen: no clamping here.
    EXPECT_EQ((Point{m.map().Left(), m.map().Top()}), (Point{-300, 600}));
}

TEST(MoveMapTo, KeptInsideTheScreen) {
    // The screen is 15360 x 11520 twips.
    struct Case {
        int32_t width;
        Point asked, got;
    };
    const Case cases[] = {
        {3225, {-500, 100}, {0, 100}},
        {3225, {1000, -5}, {1000, 0}},
        {3225, {15000, 11000}, {15360 - 3225, 11520 - 2505}},
        {3225, {12135, 9015}, {12135, 9015}},  // exactly at the edges
        {16000, {200, 200}, {0, 200}},         // wider than the screen
    };
    for (const Case& c : cases) {
        MapScreen m;
        m.map().Move(0, 0, c.width, 2505);
        m.app.mapView().MoveTo(c.asked.x, c.asked.y);
        EXPECT_EQ((Point{m.map().Left(), m.map().Top()}), c.got) << c.asked.x << "," << c.asked.y;
        EXPECT_EQ(m.map().Width(), c.width);
    }
}

// The map's picture keeps the shape of the pages (the bounding box of the
// monitors) when the desktop changes: its height follows from its width,
// within the work area's height, where the width gives way instead.
class FitMapToPagesLayouts : public ::testing::TestWithParam<test::Layout> {};

TEST_P(FitMapToPagesLayouts, ThePictureKeepsThePagesProportionsAsTheDesktopChanges) {
    struct Grid {
        int16_t h, v;
    };
    for (const Grid grid : {Grid{3, 3}, Grid{1, 6}}) {
        SCOPED_TRACE(grid.v);
        SimApp s;
        s.world().workArea = {0, 0, 1024, 728};
        ASSERT_TRUE(s.Start());
        App& app = *s.app;
        app.settings.hMulti = grid.h;
        app.settings.vMulti = grid.v;
        const auto check = [&](Size page, int32_t workHeight) {
            const Lader& map = app.lader();
            const double wanted = static_cast<double>(grid.v) * page.h / (static_cast<double>(grid.h) * page.w);
            // To a pixel (15 twips) each way: the layout puts the picture on whole pixels.
            EXPECT_NEAR(map.pctLdr.Height(), map.pctLdr.Width() * wanted, 15 * (1 + wanted));
            EXPECT_LE(map.ScreenHeight(), workHeight * app.state.metrics.TwipsPerPixel.y);
        };
        const std::vector<MonitorInfo>& monitors = GetParam().monitors;
        Rect box{0, 0, 1024, 768};
        for (const MonitorInfo& m : monitors) box = box.Union(m.area);
        s.sim.ui.ChangeDisplay(monitors, {1024, 768}, {0, 0, 1024, 728});
        ASSERT_EQ(app.state.metrics.ScreenSize, (Size{box.Width(), box.Height()}));
        check({box.Width(), box.Height()}, 728);
        // And back to the one monitor.
        s.sim.ui.ChangeDisplay({}, {1024, 768}, {0, 0, 1024, 728});
        check({1024, 768}, 728);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FitMapToPagesLayouts, EveryLayout(), LayoutName);

}  // namespace
}  // namespace orv::test
