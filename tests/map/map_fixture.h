#pragma once
// A map over the sim: 3 x 3 pages of 1024 x 768, the view on the centre page,
// and a map picture of 2880 x 2160 twips, that is 192 x 144 map pixels at 15
// twips per pixel, so one page is 64 x 48 map pixels and one map pixel covers
// 16 virtual pixels each way.

#include "map/lader.h"
#include "map/map_draw.h"
#include "map/map_window.h"
#include "tests/vscreen/vscreen_fixture.h"

namespace orv::test {

inline constexpr Color kMapBack = 0x808080;

struct MapScreen : VScreen {
    MapScreen() {
        Setup(3, 3, {1024, 768});
        app.settings.ColorMode = 1;
        app.settings.DeskColor = kMapBack;
        map().pctLdr.Move(0, 0, 2880, 2160);
        ApplyMapColors(app.lader(), app.ui(), app.settings, app.state, kMapBack);
    }
    Lader& map() { return app.lader(); }
    Color Px(int32_t x, int32_t y) { return map().pctLdr.Picture().GetPixel(x, y); }
    // Redraws from a fresh table.
    void Draw() {
        Rescan();
        app.mapView().Redraw();
    }
};

}  // namespace orv::test
