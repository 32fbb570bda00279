// The map moved between monitors of different DPI: its layout keeps its
// twips, its buttons and picture are drawn again at the new pixel size, and
// it is kept inside the desktop at its new size.
#include <gtest/gtest.h>

#include "map/map_draw.h"
#include "map/map_window.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/view_writer.h"

namespace orv::test {
namespace {

// A 1024 x 768 primary at 96 dots per inch and a 1920 x 1080 monitor at 144
// right of it; the map's dialog frame 2 pixels at 96 (3 at 144), so 60
// twips at either DPI and the client area 3150 x 2430 twips on both.
struct DpiMap : VScreen {
    DpiMap() {
        world.dialogFrame = {2, 2};
        world.monitors = {MonitorInfo{{0, 0, 1024, 768}, {0, 0, 1024, 768}, true, {96, 96}},
                          MonitorInfo{{1024, 0, 2944, 1080}, {1024, 0, 2944, 1080}, false, {144, 144}}};
        Setup(3, 3, {1024, 768});
        MeasureMonitors(app.ws(), ViewWriter::Metrics(app.state));
        InitVirtualScreen(app);
        Lader& map = app.lader();
        map.Move(1500, 1500, 3150 + 60, 2430 + 60);
    }
    Rect WindowPixels() { return world.Get(app.lader().hWnd()).rect; }
};

TEST(MapDpi, ButtonsAndPictureFollowTheMonitorAndBack) {
    struct Stop {
        const char* name;
        int32_t left;  // screen twips asked for
        int dpi;
        Rect window;                          // screen pixels
        int32_t lrWidth, udHeight;            // button pictures, pixels
        int32_t pictureWidth, pictureHeight;  // the map picture, pixels
    };
    // The buttons 1447 x 255 and 255 x 1087 twips, the picture 2895 x 2175.
    // At 96 (15 twips a pixel): the window 3210 / 15 = 214 x 166, buttons 96
    // and 72 pixels, the picture 193 x 145.
    // At 144 (10): the window 321 x 249, buttons 144.7 -> 145 and 108.7 ->
    // 109, the picture 289.5 -> 290 and 217.5 -> 218 (half to even).
    // Asked to x 100000 twips, the map is kept inside at its new size: its
    // right edge on the desktop's, 2944 pixels.
    const Stop stops[] = {
        {"primary", 1500, 96, {100, 100, 314, 266}, 96, 72, 193, 145},
        {"second", 21000, 144, {1400, 100, 1721, 349}, 145, 109, 290, 218},
        {"second, at the right edge", 100000, 144, {2623, 100, 2944, 349}, 145, 109, 290, 218},
        {"primary again", 1500, 96, {100, 100, 314, 266}, 96, 72, 193, 145},
        {"from the primary straight to the right edge", 100000, 144, {2623, 100, 2944, 349}, 145, 109, 290, 218},
    };
    DpiMap m;
    Lader& map = m.app.lader();
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.name);
        m.app.mapView().MoveTo(s.left, 1500);
        EXPECT_EQ(map.Dpi(), (Size{s.dpi, s.dpi}));
        EXPECT_EQ(m.WindowPixels(), s.window);
        EXPECT_EQ(map.ScaleWidth(), 3150);
        EXPECT_EQ(map.ScaleHeight(), 2430);
        EXPECT_EQ(map.cmdLR0.Width(), 1447);
        EXPECT_EQ(map.cmdUD0.Height(), 1087);
        // Drawn again by the change itself, nobody else asked.
        EXPECT_EQ(map.cmdLR0.Picture().Width(), s.lrWidth);
        EXPECT_EQ(map.cmdUD0.Picture().Height(), s.udHeight);
        EXPECT_EQ(map.cmdReset.Picture().Width(), s.dpi == 96 ? 17 : 26);  // 255 / 15, 25.5 -> 26
        EXPECT_EQ(map.pctLdr.Picture().Width(), s.pictureWidth);
        EXPECT_EQ(map.pctLdr.Picture().Height(), s.pictureHeight);
        // The picture's control covers exactly its image.
        const Rect picture = m.world.Get(map.pctLdr.hWnd()).rect;
        EXPECT_EQ(picture.Width(), s.pictureWidth);
        EXPECT_EQ(picture.Height(), s.pictureHeight);
    }
}

}  // namespace
}  // namespace orv::test
