// A per-monitor aware program's window on a desk of a 96 and a 144 DPI
// monitor: a page move puts it off the desktop, nearest to a monitor of the
// other DPI, and its program resizes it for that DPI (WM_DPICHANGED); on the
// way back it resizes it again, and the two roundings need not meet. The
// window must come back at the size it left with.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/monitor_layouts.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

MonitorInfo At144(Rect area) {
    MonitorInfo m = test::Monitor(area);
    m.dpi = {144, 144};
    return m;
}

// The system's scaling of a size (MulDiv: halves away from zero).
int32_t Scaled(int32_t v, int32_t to, int32_t from) { return static_cast<int32_t>((int64_t{v} * to + from / 2) / from); }

struct DpiCase {
    const char* name;
    std::vector<MonitorInfo> monitors;
    Rect window;        // screen pixels, on the centre page
    int32_t pages;      // the view moves this many pages right (negative: left)
    int32_t dpiAtHome;  // of the monitor it starts on
    int32_t dpiAway;    // of the monitor nearest to where the move puts it
};

const MonitorInfo kRight144 = At144({1024, 0, 2560, 1024});
const MonitorInfo kLeft144 = At144({-1536, 0, 0, 1024});

const DpiCase kCases[] = {
    // Page right: the windows go 2560 px left, the 96-DPI primary is nearest.
    {"from 144 to 96 and back", {test::kPrimary, kRight144}, {1200, 100, 2200, 800}, 1, 144, 96},
    // Page left: they go right, past the 144-DPI monitor.
    {"from 96 to 144 and back", {test::kPrimary, kRight144}, {100, 100, 903, 603}, -1, 96, 144},
    // The 144-DPI monitor left of the primary: the desktop's corner is negative.
    {"left of the primary, from 144 to 96", {test::kPrimary, kLeft144}, {-1400, 100, -400, 800}, -1, 144, 96},
    // Nearest to a monitor of its own DPI: nothing changes.
    {"to the same DPI", {test::kPrimary, kLeft144}, {-1400, 100, -400, 800}, 1, 144, 144},
};

class MixedDpi : public testing::TestWithParam<DpiCase> {};

TEST_P(MixedDpi, AWindowComesBackAtTheSizeItLeftWith) {
    const DpiCase& c = GetParam();
    test::VScreen v;
    v.SetupOn(c.monitors);
    sim::SimWindow w;
    w.className = "PerMonitor";
    w.rect = c.window;
    w.perMonitorDpiAware = true;
    const WindowHandle h = v.world.AddWindow(w);
    ASSERT_EQ(v.app.ws().GetWindowDpi(h), static_cast<uint32_t>(c.dpiAtHome));
    v.Rescan();
    const Point home = v.app.state.view.ViewPos;
    const int32_t page = v.app.state.metrics.ScreenSize.w;

    ScreenMove(v.app, home.x + c.pages * page, home.y);
    const Rect away = v.RectOf(h);
    EXPECT_EQ(v.app.ws().GetWindowDpi(h), static_cast<uint32_t>(c.dpiAway));
    EXPECT_EQ(away.left, c.window.left - c.pages * page);
    EXPECT_EQ(away.Width(), Scaled(c.window.Width(), c.dpiAway, c.dpiAtHome));
    EXPECT_EQ(away.Height(), Scaled(c.window.Height(), c.dpiAway, c.dpiAtHome));

    ScreenMove(v.app, home.x, home.y);
    // What the program alone would give it back: scaled there and back.
    const Size naive{Scaled(away.Width(), c.dpiAtHome, c.dpiAway), Scaled(away.Height(), c.dpiAtHome, c.dpiAway)};
    std::printf("[ measured ] %s: %dx%d, away %dx%d, back by the program's own scaling %dx%d\n", c.name,
                c.window.Width(), c.window.Height(), away.Width(), away.Height(), naive.w, naive.h);
    EXPECT_EQ(v.RectOf(h), c.window) << "the size it left with, where it left from";
    EXPECT_EQ(v.app.ws().GetWindowDpi(h), static_cast<uint32_t>(c.dpiAtHome));
    EXPECT_TRUE(v.app.mover.SizesAway.empty());
}

INSTANTIATE_TEST_SUITE_P(Desks, MixedDpi, testing::ValuesIn(kCases), [](const auto& param) {
    std::string name;
    for (const char* p = param.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

// Back at another DPI than it left at (the user's monitors changed while it
// was away): its own size is the right one there.
TEST(MixedDpiElsewhere, AWindowBackAtAnotherDpiKeepsItsSize) {
    test::VScreen v;
    v.SetupOn({test::kPrimary, kRight144});
    sim::SimWindow w;
    w.className = "PerMonitor";
    w.rect = {1200, 100, 2200, 800};
    w.perMonitorDpiAware = true;
    const WindowHandle h = v.world.AddWindow(w);
    v.Rescan();
    const Point home = v.app.state.view.ViewPos;
    ScreenMove(v.app, home.x + 2560, home.y);
    const Rect away = v.RectOf(h);
    v.world.monitors[1].dpi = {96, 96};
    ScreenMove(v.app, home.x, home.y);
    EXPECT_EQ(v.RectOf(h), away.Offset(2560, 0));
}

// Where every monitor has one DPI no move can change a window's, so a page
// move asks no window for it: with many windows each question is a round trip
// to the system while their owners wait on the same system to move them.
class OneDpiDesk : public testing::TestWithParam<test::Layout> {};

TEST_P(OneDpiDesk, APageMoveAsksNoWindowForItsDpi) {
    for (const int32_t dpi : {96, 144}) {
        test::VScreen v;
        std::vector<MonitorInfo> monitors = GetParam().monitors;
        for (MonitorInfo& m : monitors) m.dpi = {dpi, dpi};
        v.world.dpi = {dpi, dpi};
        v.SetupOn(monitors);
        std::vector<std::pair<WindowHandle, Rect>> windows;
        for (int i = 0; i < 4; ++i) {
            sim::SimWindow w;
            w.className = "PerMonitor";
            w.rect = Rect{100 + 60 * i, 100 + 40 * i, 500 + 60 * i, 400 + 40 * i};
            w.perMonitorDpiAware = true;
            windows.emplace_back(v.world.AddWindow(w), w.rect);
        }
        v.Rescan();
        const Point home = v.app.state.view.ViewPos;
        const int32_t page = v.app.state.metrics.ScreenSize.w;
        v.world.windowDpiQuestions = 0;

        ScreenMove(v.app, home.x + page, home.y);
        for (const auto& [h, rect] : windows) EXPECT_EQ(v.RectOf(h), rect.Offset(-page, 0)) << dpi;
        ScreenMove(v.app, home.x, home.y);

        EXPECT_EQ(v.world.windowDpiQuestions, 0) << dpi;
        for (const auto& [h, rect] : windows) EXPECT_EQ(v.RectOf(h), rect) << dpi;
        EXPECT_TRUE(v.app.mover.SizesAway.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, OneDpiDesk, test::EveryLayout(), test::LayoutName);

}  // namespace
}  // namespace orv
