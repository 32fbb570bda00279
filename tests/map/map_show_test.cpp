// Showing, hiding and full screen on the sim's clock.
#include <gtest/gtest.h>

#include <vector>

#include "input/later_steps.h"
#include "map/map_writer.h"
#include "tests/map/map_fixture.h"
#include "ui/form1.h"
#include "vscreen/screen_move.h"

namespace orv::test {
namespace {

using sim::SimCall;

// Starts each test from a hidden map. Sizing and hiding are done with animation off, then the
// animation is switched on and the record cleared, so the calls of a following Show stand alone in
// it. The helpers read back the map window's calls.
struct Shows : MapScreen {
    Shows() {
        CheckLayeredSupport(app.state, app.ws());
        app.settings.MapAnimation = 0;
        // 215 x 200 pixels.
        map().Move(map().Left(), map().Top(), 3225, 3000);
        app.mapView().Hide();
        app.settings.MapAnimation = 1;
        world.ClearCalls();
    }
    // Heights of the map's size changes (pixels), in order.
    std::vector<int32_t> Heights() const {
        // A call with kSwpNoSize leaves the size alone, so its cy is no height and is passed over.
        std::vector<int32_t> out;
        for (const SimCall& c : world.calls)
            if (c.kind == SimCall::Kind::SetWindowPos && c.window == app.lader().hWnd() && !(c.flags & ws::kSwpNoSize))
                out.push_back(c.cy);
        return out;
    }
    std::vector<int32_t> Alphas() const {
        std::vector<int32_t> out;
        for (const SimCall& c : world.calls)
            if (c.kind == SimCall::Kind::SetLayered && c.window == app.lader().hWnd()) out.push_back(static_cast<int32_t>(c.flags));
        return out;
    }
    // Where in the record the map was hidden (-1: never).
    int HideAt() const {
        // The result is an index into the whole record, so it can be compared with the place of
        // other calls.
        for (size_t i = 0; i < world.calls.size(); ++i)
            if (world.calls[i].kind == SimCall::Kind::ShowWindow && world.calls[i].window == app.lader().hWnd() &&
                world.calls[i].flags == static_cast<uint32_t>(ws::kShowHide))
                return static_cast<int>(i);
        return -1;
    }
};

// Opacity percent -> alpha: the integer part of percent x 255 / 100.
std::vector<int32_t> AlphasOf(std::initializer_list<int32_t> percents) {
    std::vector<int32_t> out;
    // The division drops the fraction: 16 percent is 4080 / 100 = 40.
    for (int32_t p : percents) out.push_back(p * 255 / 100);
    return out;
}

// The first step is 20 of 200 pixels, the rest are multiples of 40. At 15 map units a pixel the
// final 200 pixels read as 3000.
TEST(ShowMap, ScrollUnrollsFromATenthToTheFullHeight) {
    Shows m;
    m.app.mapView().Show();
    EXPECT_EQ(m.Heights(), (std::vector<int32_t>{20, 40, 80, 120, 160, 200}));
    EXPECT_EQ(m.app.state.map.MapVisible, 1);
    EXPECT_EQ(m.app.state.map.MapAnimating, 0);
    EXPECT_TRUE(m.map().Visible());
    EXPECT_EQ(m.map().Height(), 3000);
    EXPECT_EQ(m.map().mnuVis.Caption(), "マップを非表示");
}

// Steps are tenths of the target 80, from 16 up, but the first is 10 rather than 8.
TEST(ShowMap, FadeStepsTheOpacityUpToTheTransparency) {
    Shows m;
    m.app.settings.AnimationType = 1;
    m.app.settings.Transparency = 80;
    m.app.mapView().Show();
    EXPECT_EQ(m.Alphas(), AlphasOf({10, 16, 24, 32, 40, 48, 56, 64, 72, 80}));
    EXPECT_TRUE(m.Heights().empty());
}

// A map already up is hidden and shown again without size steps. The first Show just sets that up,
// so its calls are cleared before the second.
TEST(ShowMap, OnAShownMapNoAnimationAndNoActivation) {
    Shows m;
    m.app.settings.MapAnimation = 0;
    m.app.mapView().Show();
    const WindowHandle other = m.Add("Other", {100, 100, 300, 300});
    m.world.SetForeground(other);
    m.app.settings.MapAnimation = 1;
    m.world.ClearCalls();
    m.app.mapView().Show();
    EXPECT_TRUE(m.Heights().empty());
    EXPECT_GE(m.HideAt(), 0) << "hidden and shown again";
    EXPECT_TRUE(m.map().Visible());
    EXPECT_EQ(m.world.foreground, other);
}

// The posted move runs after the 40 pixel step, so 80, 120 and 160 are skipped and the full height
// follows. AnimationAbort has to be 0 again, so that the request does not carry over to a later
// animation.
TEST(ShowMap, AScreenMoveDuringTheAnimationEndsItAtOnce) {
    Shows m;
    // Runs at the first message pump of the animation.
    m.s.sim.ui.Post([&] { ScreenMove(m.app, 0, 0); });
    m.app.mapView().Show();
    EXPECT_EQ(m.Heights(), (std::vector<int32_t>{20, 40, 200}));
    EXPECT_EQ(m.app.state.map.AnimationAbort, 0);
    EXPECT_EQ(m.app.state.map.MapAnimating, 0);
    EXPECT_EQ(m.app.state.view.ViewPos, (Point{0, 0}));
}

// Twenty steps of 5 percent run from 100 to 5; a last call puts 100 back for the next showing. It
// has to follow the hide, or the faded map would flash up at full opacity.
TEST(HideMap, FadeOutInTwentyStepsThenHiddenThenWholeAgain) {
    Shows m;
    m.app.settings.MapAnimation = 0;
    m.app.mapView().Show();
    m.app.settings.MapAnimation = 1;
    m.app.settings.AnimationType = 1;
    m.app.settings.Transparency = 100;
    m.world.ClearCalls();
    m.app.mapView().Hide();
    EXPECT_EQ(m.Alphas(), AlphasOf({100, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5, 100}));
    // The last opacity is set while hidden.
    const int hideAt = m.HideAt();
    ASSERT_GE(hideAt, 0);
    EXPECT_EQ(m.world.calls.back().kind, SimCall::Kind::SetLayered);
    EXPECT_LT(hideAt, static_cast<int>(m.world.calls.size()) - 1);
    EXPECT_FALSE(m.map().Visible());
    EXPECT_EQ(m.app.state.map.MapVisible, 0);
    EXPECT_EQ(m.map().mnuVis.Caption(), "マップを表示");
}

// Without the last size the map would stay 20 pixels high, and Height would read 300.
TEST(HideMap, ScrollRollsUpAndRestoresTheSizeWhileHidden) {
    Shows m;
    m.app.settings.MapAnimation = 0;
    m.app.mapView().Show();
    m.app.settings.MapAnimation = 1;
    m.world.ClearCalls();
    m.app.mapView().Hide();
    EXPECT_EQ(m.Heights(), (std::vector<int32_t>{200, 180, 160, 140, 120, 100, 80, 60, 40, 20, 200}));
    EXPECT_EQ(m.map().Height(), 3000);
}

// With IconVis and TrayIcon both 0, Hide leaves the map up but still resets the selection from 3
// to -1. In full screen the same call goes back to the normal size.
TEST(HideMap, RefusedWithNothingToBringTheMapBackExceptLeavingFullScreen) {
    Shows m;
    m.app.settings.MapAnimation = 0;
    m.app.mapView().Show();
    m.app.settings.IconVis = 0;
    m.app.settings.TrayIcon = 0;
    MapWriter::Map(m.app.state).SelectedWindowIndex = 3;
    m.app.mapView().Hide();
    EXPECT_TRUE(m.map().Visible());
    EXPECT_EQ(m.app.state.map.MapVisible, 1);
    EXPECT_EQ(m.app.state.map.SelectedWindowIndex, -1);
    m.app.mapView().ToggleFull();
    ASSERT_EQ(m.app.state.map.FullMap, 1);
    m.app.mapView().Hide();
    EXPECT_EQ(m.app.state.map.FullMap, 0);
    EXPECT_TRUE(m.map().Visible());
    EXPECT_EQ(m.map().Height(), 3000);
}

// The icon window spans 0 to 600 map units, so the map beside it stands at left 600, top 0. The
// second toggle has to bring back that place, the 3225 x 3000 size and the style without
// kStyleThickFrame.
TEST(ToggleFullMap, FillsTheWorkAreaWithASizingBorderAndComesBackBesideTheIconWindow) {
    Shows m;
    Settings& set = m.app.settings;
    set.MapAnimation = 0;
    set.MapResizable = 1;
    set.AutoPos = 1;
    m.app.form1().Move(0, 0, 600, 600);
    m.app.mapView().Show();
    m.app.mapView().PlaceBesideAnchor();
    const WindowHandle map = m.map().hWnd();
    m.app.mapView().ToggleFull();
    const RuntimeState& st = m.app.state;
    EXPECT_EQ(st.map.FullMap, 1);
    EXPECT_NE(m.world.Get(map).style & ws::kStyleThickFrame, 0u);
    // Rect just carries four numbers here: the last two are width and height, not right and
    // bottom.
    EXPECT_EQ((Rect{m.map().Left(), m.map().Top(), m.map().Width(), m.map().Height()}),
              (Rect{st.metrics.WorkArea.left, st.metrics.WorkArea.top, st.metrics.WorkArea.width, st.metrics.WorkArea.height}));
    EXPECT_TRUE(m.map().Visible());
    EXPECT_EQ(m.world.foreground, map);
    // The picture and its sprite buffer grew with the window.
    EXPECT_GT(m.map().pctLdr.Picture().Width(), 600);
    EXPECT_GE(m.map().SpriteBuffer().Width(), m.map().pctLdr.Picture().Width());

    m.app.mapView().ToggleFull();
    EXPECT_EQ(st.map.FullMap, 0);
    EXPECT_EQ(m.world.Get(map).style & ws::kStyleThickFrame, 0u);
    EXPECT_EQ((Rect{m.map().Left(), m.map().Top(), m.map().Width(), m.map().Height()}), (Rect{600, 0, 3225, 3000}));
}

// Four ticks over the icon window are too few, the fifth (VpA) shows the map. The tick over the
// map clears the count of ticks away: 10 before it and 19 after pass without a hide, and the next
// is the twentieth (VpD) in a row.
TEST(AutoHide, ShowsAfterVpATicksOverTheIconWindowHidesAfterVpDAway) {
    Shows m;
    Settings& set = m.app.settings;
    set.MapAnimation = 0;
    set.VpS = 1;
    set.VpA = 5;
    set.VpD = 20;
    m.app.form1().Move(0, 0, 600, 600);  // pixels 0..40
    m.map().Move(3000, 3000, 3225, 3000);
    // In pixels the map covers 200 to 415 across and 200 to 400 down (3000 / 15 = 200), so overMap
    // is inside it and away is outside both windows.
    const Point overIcon{20, 20}, away{700, 500}, overMap{250, 250};
    const auto steps = [&](Point at, int n) {
        m.world.cursor = at;
        for (int i = 0; i < n; ++i) MapAutoShowHideStep(m.app);
    };
    steps(overIcon, 4);
    EXPECT_EQ(m.app.state.map.MapVisible, 0);
    steps(overIcon, 1);
    EXPECT_EQ(m.app.state.map.MapVisible, 1);
    EXPECT_EQ(m.app.state.map.AutoHideCount, 0);
    steps(away, 10);
    steps(overMap, 1);  // back on the map: the count starts again
    steps(away, 19);
    EXPECT_EQ(m.app.state.map.MapVisible, 1);
    steps(away, 1);
    EXPECT_EQ(m.app.state.map.MapVisible, 0);
    // Pointer away from everything while hidden: nothing counts.
    steps(away, 50);
    EXPECT_EQ(m.app.state.map.MapVisible, 0);
    // A window menu open (a window selected) keeps the map, and brings it too.
    MapWriter::Map(m.app.state).SelectedWindowIndex = 2;
    steps(away, 5);
    EXPECT_EQ(m.app.state.map.MapVisible, 1);
    steps(away, 100);
    EXPECT_EQ(m.app.state.map.MapVisible, 1);
}

// VpD = 1 lets a single tick with the pointer away hide the map.
TEST(AutoHide, HandsTheKeyboardToTheIconWindowWhenTheMapHadIt) {
    SimApp s;
    ASSERT_TRUE(s.Start());
    App& app = *s.app;
    app.settings.MapAnimation = 0;
    app.settings.VpD = 1;
    ASSERT_NE(app.form1().hWnd(), 0u);
    ASSERT_EQ(app.state.map.MapVisible, 1);
    s.world().SetForeground(app.lader().hWnd());
    s.world().cursor = {900, 700};
    MapAutoShowHideStep(app);
    EXPECT_EQ(app.state.map.MapVisible, 0);
    EXPECT_EQ(s.world().foreground, app.form1().hWnd());
}

}  // namespace
}  // namespace orv::test
