// One full paint of the map on the real system: DrawMap over the windows of
// another process (the window table, every window's rectangle and icon, the
// drawing into the image) and the one blit that shows it.
//
//   orv_map_paint_bench REPS    prints  map-paint n=N median_ms=... mean_ms=... min_ms=...
//
// Open the other program's windows first (run_map_paint_bench.py does).
#include "platform/win32/win32_api.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "core/app.h"
#include "map/lader.h"
#include "map/map_window.h"
#include "platform/win32/win32_platform.h"
#include "shell/settings_file.h"
#include "shell/settings_apply.h"
#include "tracking/window_table.h"
#include "vscreen/screen_metrics.h"

int wmain(int argc, wchar_t** argv) {
    const int reps = argc > 1 ? std::max(1, _wtoi(argv[1])) : 200;
    orv::win32::EnableDpiAwareness();
    orv::win32::Win32Platform system;
    orv::App app{system.platform()};
    orv::CheckLayeredSupport(app.state, app.ws());
    orv::LoadDefaultSettings(app);
    app.settings.hMulti = 3;
    app.settings.vMulti = 3;
    app.settings.WindowFrames = 2;  // frames and icons: the most drawing
    app.settings.MapAnimation = 0;
    orv::CheckScreenSize(app, "map paint bench");
    orv::InitVirtualScreen(app);
    orv::ScanNewWindows(app);
    // The first paint rasterises the icons; later ones reuse them.
    app.mapView().Redraw();
    app.ui().PumpMessages();
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(reps));
    for (int i = 0; i < reps; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        app.mapView().Redraw();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        app.ui().PumpMessages();
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    std::printf("map-paint n=%d median_ms=%.3f mean_ms=%.3f min_ms=%.3f\n", static_cast<int>(app.WindowCount),
                sorted[sorted.size() / 2], mean, sorted.front());
    std::fflush(stdout);
    return 0;
}
