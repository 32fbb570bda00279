// One DrawMap over 10, 100 and 1000 windows of other programs on the sim:
// the pass over the table, the window rectangles and the drawing into the
// map's image. It runs on every poll tick while the map is shown.

#include <benchmark/benchmark.h>

#include "ui/form1.h"
#include "map/lader.h"
#include "map/map_draw.h"
#include "map/map_transform.h"
#include "map/map_window.h"
#include "tests/support/sim_app.h"
#include "tracking/window_table.h"

namespace orv {
namespace {

// A started program over `count` windows spread over the 3 x 3 pages, each
// with a small class icon, and the table holding them.
void Desktop(test::SimApp& s, int count, int16_t frames) {
    sim::SimWorld& world = s.world();
    for (uintptr_t icon = 1; icon <= 8; ++icon) {
        Image picture(16, 16, static_cast<Color>(icon * 0x1F2F3F));
        picture.Box({0, 0, 16, 16}, 0);
        world.icons[icon] = picture;
    }
    for (int i = 0; i < count; ++i) {
        const int32_t x = (i * 37) % 2800 - 1000, y = (i * 53) % 2000 - 700;
        const WindowHandle h = world.AddAppWindow("App" + std::to_string(i % 40), "Window " + std::to_string(i),
                                                  {x, y, x + 400, y + 300}, 2000 + static_cast<uint32_t>(i % 60));
        world.Get(h).classSmallIcon = static_cast<uintptr_t>(i % 8 + 1);
    }
    s.Start();
    s.app->settings.WindowFrames = frames;
    ScanNewWindows(*s.app);
}

void BM_DrawMap(benchmark::State& state) {
    test::SimApp s;
    Desktop(s, static_cast<int>(state.range(0)), static_cast<int16_t>(state.range(1)));
    for (auto _ : state) s.app->mapView().Redraw();
    state.SetLabel(std::to_string(s.app->WindowCount) + " in the table, WindowFrames " + std::to_string(state.range(1)));
}

// The floor: clearing the picture and drawing the view frame, no windows.
void BM_ClearAndFrameOnly(benchmark::State& state) {
    test::SimApp s;
    Desktop(s, 0, 0);
    App& app = *s.app;
    Lader& map = app.lader();
    for (auto _ : state) {
        const MapTransform t = CurrentMapTransform(app.lader(), app.settings, app.state);
        ClearMapPicture(app.lader(), app.ui(), t);
        const Rect frame = t.ViewFrame();
        map.DrawSqr(frame.left, frame.top, frame.right, frame.bottom);
        map.pctLdr.Refresh();
    }
}

BENCHMARK(BM_ClearAndFrameOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMap)
    ->Args({10, 0})->Args({100, 0})->Args({1000, 0})
    ->Args({10, 2})->Args({100, 2})->Args({1000, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
