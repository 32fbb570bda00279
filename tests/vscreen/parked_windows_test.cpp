// Windows their own program keeps far off: minimised at the system's place
// (-32000, -32000), or parked at +-32000 without being minimised. They lie on
// no page: page moves, gathering and distributing leave them where they are,
// the map does not draw them, and nothing is ever sent beyond the reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/map/map_fixture.h"
#include "tests/support/monitor_layouts.h"
#include "vscreen/gather.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"
#include "vscreen/stalk.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

struct Layout {
    const char* name;
    std::vector<MonitorInfo> monitors;
};

const Layout kLayouts[] = {
    {"one monitor", {test::kPrimary}},
    {"a second to the right", {test::kPrimary, test::kRightSmall}},
    {"a second to the left", {test::kPrimary, test::kLeftSmall}},
};

struct Parked {
    const char* name;
    Rect rect;  // screen pixels
    bool minimized;
};

const Parked kParked[] = {
    {"minimised at the system's place", {-32000, -32000, -31840, -31976}, true},
    {"parked at the minimised place, not minimised", {-32000, -32000, -31600, -31700}, false},
    {"parked far right", {32000, 100, 32400, 400}, false},
    {"parked far below", {100, 32000, 500, 32300}, false},
    {"parked far left, in line with the screen", {-32000, 200, -31600, 500}, false},
};

struct Desk : test::MapScreen {
    explicit Desk(const Layout& layout) {
        world.monitors = layout.monitors;
        MeasureMonitors(app.ws(), ViewWriter::Metrics(app.state));
        InitVirtualScreen(app);
        for (const Parked& p : kParked) {
            parked.push_back(Add("Parked", p.rect));
            if (p.minimized) world.Get(parked.back()).style |= ws::kStyleMinimize;
        }
        onPage = Add("OnPage", {100, 100, 340, 260});
        Rescan();
        world.ClearCalls();
    }
    void ExpectParkedUntouched(const std::string& when) {
        for (size_t i = 0; i < parked.size(); ++i) {
            EXPECT_TRUE(world.MovesOf(parked[i]).empty()) << kParked[i].name << ", " << when;
            EXPECT_EQ(RectOf(parked[i]), kParked[i].rect) << kParked[i].name << ", " << when;
        }
    }
    int CountOf(const std::string& text) const {
        const std::string& log = app.state.DebugLogText;
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    std::vector<WindowHandle> parked;
    WindowHandle onPage = 0;
};

TEST(ParkedWindows, StayThroughPageMovesGatheringAndDistributing) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        Desk d(layout);
        const Point start = d.app.state.view.ViewPos;
        const Point virtualPlace = d.VirtualTopLeft(d.onPage);
        const Size page = d.app.state.metrics.ScreenSize;
        // Each way one page and back: a parked window moved with the pages
        // would be cut short at the range's end and come back off.
        const Point views[] = {{start.x - page.w, start.y}, {start.x + page.w, start.y}, {start.x, start.y - page.h},
                               {start.x, start.y + page.h}, start};
        for (const Point to : views) {
            ScreenMove(d.app, to.x, to.y);
            d.ExpectParkedUntouched("view " + std::to_string(to.x) + "," + std::to_string(to.y));
            EXPECT_EQ(d.VirtualTopLeft(d.onPage), virtualPlace) << "the window on a page moves with the view";
        }
        ScreenMove(d.app, start.x + page.w, start.y + page.h);
        GatherWindows(d.app);
        d.ExpectParkedUntouched("gathered");
        EXPECT_FALSE(d.world.MovesOf(d.onPage).empty()) << "the window on a page is gathered";
        DistributeWindows(d.app);
        d.ExpectParkedUntouched("distributed");
    }
}

TEST(ParkedWindows, AreNotDrawnOnTheMapNorFollowed) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        Desk d(layout);
        d.app.settings.AutoMove = 1;
        d.Draw();
        const auto& windows = d.map().drawnScene.windows;
        for (size_t i = 0; i < d.parked.size(); ++i) {
            const auto found = std::find_if(windows.begin(), windows.end(),
                                            [&](const auto& w) { return w.handle == d.parked[i]; });
            ASSERT_NE(found, windows.end()) << kParked[i].name;
            EXPECT_FALSE(found->drawn) << kParked[i].name;
        }
        const auto onPage = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.handle == d.onPage; });
        ASSERT_NE(onPage, windows.end());
        EXPECT_TRUE(onPage->drawn);
        // Activated, a parked window does not take the view to a page.
        const Point view = d.app.state.view.ViewPos;
        ViewWriter::Moves(d.app.state).ForceFollow = 1;
        for (const WindowHandle h : d.parked) StalkWindow(d.app, h);
        EXPECT_EQ(d.app.state.view.ViewPos, view);
    }
}

// A window the user left far outside the grid, near the reach: a page move
// that would take it beyond the reach is not made (the window stays where it
// is, whole), and no call ever asks the system for a place beyond the reach.
TEST(ParkedWindows, NoMoveTakesAWindowBeyondTheReach) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        Desk d(layout);
        const WindowHandle nearLeft = d.Add("NearLeft", {-kCoordinateReach + 300, 100, -kCoordinateReach + 700, 400});
        const WindowHandle nearRight = d.Add("NearRight", {kCoordinateReach - 300, 100, kCoordinateReach + 100, 400});
        d.Rescan();
        const Point start = d.app.state.view.ViewPos;
        const Size page = d.app.state.metrics.ScreenSize;
        ScreenMove(d.app, start.x + page.w, start.y);  // windows move left by a page
        EXPECT_EQ(d.RectOf(nearLeft).left, -kCoordinateReach + 300) << "stays: a page left is beyond the reach";
        EXPECT_EQ(d.RectOf(nearRight).left, kCoordinateReach - 300 - page.w);
        EXPECT_EQ(d.CountOf("beyond reach: NearLeft"), 1);
        ScreenMove(d.app, start.x - page.w, start.y);  // two pages right
        EXPECT_EQ(d.RectOf(nearLeft).left, -kCoordinateReach + 300 + 2 * page.w);
        EXPECT_EQ(d.RectOf(nearRight).left, kCoordinateReach - 300 - page.w) << "stays: beyond the reach";
        for (const sim::SimCall& call : d.world.calls) {
            if (call.kind != sim::SimCall::Kind::SetWindowPos || (call.flags & ws::kSwpNoMove)) continue;
            EXPECT_TRUE(WithinReach(call.x) && WithinReach(call.y)) << call.window << " to " << call.x << "," << call.y;
        }
    }
}

}  // namespace
}  // namespace orv
