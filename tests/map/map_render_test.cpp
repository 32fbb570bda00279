// The renderer alone: a scene made by hand, no App, no window system. Every
// expected pixel is worked out below from the transform.
#include "map/map_render.h"

#include <gtest/gtest.h>

#include "map/map_transform.h"

namespace orv {
namespace {

constexpr Color kBack = 0x808080;
constexpr Color kLightDivider = 0xA6A6A6, kDarkDivider = 0x666666;  // 70 % over white, 80 % over black
constexpr Color kNorm = 0x00F000, kAct = 0x0000A0, kFix = 0x00C0C0;
constexpr Color kLight = 0xFFFFFE, kShadow = 0x010101, kFrame = 0x00FFFF, kIcon = 0x0000FF;

// Two by two pages of 800 x 600 pixels on a 2400 x 1800 twips picture at 15
// twips a pixel: a 160 x 120 image, 0.1 map pixel per virtual pixel. The view
// is the top-left page, so screen and virtual pixels are the same.
MapTransform HandMadeTransform() {
    MapTransform t;
    t.picture = {2400, 1800};
    t.page = {800, 600};
    t.hMulti = 2;
    t.vMulti = 2;
    t.view = {0, 0};
    t.origin = {0, 0};
    t.twipsPerPixel = {15, 15};
    return t;
}

MapStyle HandMadeStyle() {
    MapStyle s;
    s.background = kBack;
    s.splitEnabled = true;
    s.splitMode = 0;
    s.windowFrames = 1;
    s.frameActive = kAct;
    s.frameNormal = kNorm;
    s.frameFixed = kFix;
    s.frameLight = kLight;
    s.frameShadow = kShadow;
    s.viewFrame = kFrame;
    return s;
}

TEST(MapRender, DrawsAHandMadeSceneWithoutAnApp) {
    const Image icon(4, 4, kIcon);
    MapScene scene;
    scene.iconSize = 4;
    // Front first. Front: gone, on top of the others; it must leave no trace.
    MapSceneMark gone;
    gone.rect = {900, 700, 1400, 1100};
    gone.drawn = false;
    gone.movable = true;
    // Middle: the foreground window, map pixels (100, 80)-(140, 110).
    MapSceneMark active;
    active.rect = {1000, 800, 1400, 1100};
    active.drawn = true;
    active.active = true;
    // Back: a movable window with an icon, map pixels (90, 70)-(130, 100).
    MapSceneMark back;
    back.rect = {900, 700, 1300, 1000};
    back.drawn = true;
    back.movable = true;
    back.icon = &icon;
    scene.marks = {gone, active, back};
    // Two monitors side by side: an inner edge at x 400 of each page.
    scene.monitors = {MonitorInfo{}, MonitorInfo{}};
    scene.monitors[0].area = {0, 0, 400, 600};
    scene.monitors[1].area = {400, 0, 800, 600};
    const MapTransform t = HandMadeTransform();
    scene.viewFrame = t.ViewFrame();  // map units (0, 0)-(1200, 900): pixels (0, 0)-(80, 60)

    Image pic;
    RenderMap(scene, t, HandMadeStyle(), pic);

    ASSERT_EQ(pic.Width(), 160);
    ASSERT_EQ(pic.Height(), 120);
    EXPECT_EQ(pic.GetPixel(150, 10), kBack);
    // The page divider at 1200 twips: light one pixel left, dark one right.
    EXPECT_EQ(pic.GetPixel(79, 100), kLightDivider);
    EXPECT_EQ(pic.GetPixel(81, 100), kDarkDivider);
    EXPECT_EQ(pic.GetPixel(150, 59), kLightDivider);
    EXPECT_EQ(pic.GetPixel(150, 61), kDarkDivider);
    // The monitors' inner edge: x 400 and 1200 virtual, map pixels 40 and 120,
    // in the dividers' dark colour.
    EXPECT_EQ(pic.GetPixel(40, 30), kDarkDivider);
    EXPECT_EQ(pic.GetPixel(120, 30), kDarkDivider);
    EXPECT_EQ(pic.GetPixel(120, 115), kDarkDivider);
    // The back mark: its fill, light top-left edges, shadowed bottom-right ones.
    EXPECT_EQ(pic.GetPixel(95, 75), kNorm);
    EXPECT_EQ(pic.GetPixel(95, 70), kLight);
    EXPECT_EQ(pic.GetPixel(90, 95), kLight);
    EXPECT_EQ(pic.GetPixel(95, 100), kShadow);
    EXPECT_EQ(pic.GetPixel(89, 95), kBack);
    // The middle mark lies over it.
    EXPECT_EQ(pic.GetPixel(120, 90), kAct);
    EXPECT_EQ(pic.GetPixel(140, 105), kShadow);
    // The gone mark, in front, drew nothing.
    EXPECT_EQ(pic.GetPixel(92, 105), kBack);
    // The icon: 4 pixels centred on the back mark's top-left corner (90, 70).
    EXPECT_EQ(pic.GetPixel(88, 68), kIcon);
    EXPECT_EQ(pic.GetPixel(91, 71), kIcon);
    EXPECT_EQ(pic.GetPixel(92, 72), kNorm);
    // The view frame, over the dividers' centre where they meet it.
    EXPECT_EQ(pic.GetPixel(0, 30), kFrame);
    EXPECT_EQ(pic.GetPixel(80, 30), kFrame);
    EXPECT_EQ(pic.GetPixel(40, 0), kFrame);
    EXPECT_EQ(pic.GetPixel(40, 60), kFrame);
    EXPECT_EQ(pic.GetPixel(20, 30), kBack);
}


// A window no move reaches stays on the screen on every page: its mark is
// drawn at its place within each page, crossed; a movable one only once.
TEST(MapRender, AWindowThatStaysOnEveryPageIsDrawnCrossedInEachPage) {
    MapTransform t = HandMadeTransform();
    t.view = {800, 0};  // the top-right page is shown: screen x 0 is virtual 800
    MapSceneMark stays;
    stays.rect = {100, 100, 300, 300};  // map pixels (10, 10)-(30, 30) within a page
    stays.drawn = true;
    stays.everyPage = true;
    MapSceneMark moves = stays;
    moves.everyPage = false;
    moves.movable = true;
    moves.rect = {500, 100, 700, 300};  // on the shown page only: map pixels (130, 10)-(150, 30)
    MapScene scene;
    scene.marks = {stays, moves};
    MapStyle style = HandMadeStyle();
    style.splitEnabled = false;
    Image pic;
    RenderMapBackdrop(scene, t, style, pic);
    for (const Point page : {Point{0, 0}, Point{80, 0}, Point{0, 60}, Point{80, 60}}) {
        SCOPED_TRACE(testing::Message() << "page at map pixel " << page.x << "," << page.y);
        EXPECT_EQ(pic.GetPixel(page.x + 15, page.y + 12), kFix);     // its fill
        EXPECT_EQ(pic.GetPixel(page.x + 20, page.y + 20), kShadow);  // the crossing of its diagonals
        EXPECT_EQ(pic.GetPixel(page.x + 14, page.y + 26), kShadow);  // the rising diagonal
    }
    EXPECT_EQ(pic.GetPixel(140, 15), kNorm);
    EXPECT_EQ(pic.GetPixel(60, 15), kBack) << "the movable window is on one page only";
    EXPECT_EQ(pic.GetPixel(140, 75), kBack);
}

}  // namespace
}  // namespace orv
