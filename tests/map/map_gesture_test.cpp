// Gestures on the map picture over the sim. The fixture's map has 0.9375 map
// units per virtual pixel (2880 twips over 3 pages of 1024), so virtual
// pixel v is map unit 0.9375 v.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "map/map_transform.h"
#include "map/map_window.h"
#include "map/map_writer.h"
#include "tests/map/map_fixture.h"
#include "tests/support/activity_access.h"
#include "tracking/window_table.h"
#include "vscreen/view_writer.h"

namespace orv::test {
namespace {

using MS = Lader::MouseState;

// Map units of a virtual point, as the toolkit passes them (whole twips).
Point Units(double vx, double vy) {
    return {static_cast<int32_t>(std::floor(vx * 0.9375)), static_cast<int32_t>(std::floor(vy * 0.9375))};
}

struct Gestures : MapScreen {
    Gestures() {
        app.settings.TaskBarSense = 0;
        app.settings.WindowFrames = 1;
        app.settings.JumpOnDClk = 1;
        // Presses less than 500 ms after the previous one are double-clicks.
        ui().Advance(1000);
    }
    sim::SimToolkit& ui() { return s.sim.ui; }
    ui::PictureBox& pic() { return map().pctLdr; }
    void Press(Point units, int button = ui::kLeftButton) { ui().MouseDown(pic(), button, units); }
    void Release(Point units, int button = ui::kLeftButton) { ui().MouseUp(pic(), button, units); }
    void MoveTo(Point units) { ui().MouseMove(pic(), ui::kLeftButton, units); }
    void Click(Point units) {
        Press(units);
        Release(units);
    }
};

TEST(MapClick, CentresTheViewOnTheClickedPointOrItsPage) {
    // Virtual (1200, 900) is map units (1125, 843), virtual (1200, 899.2):
    // the view (8 floor((1200 - 512) / 8), 8 floor((899.2 - 384) / 8)) =
    // (688, 512); snapped to the nearest page (1024, 768).
    struct Case {
        const char* what;
        int16_t snap;
        int vkHeld;
        int16_t pageMask;
        Point view;
    };
    const Case cases[] = {
        {"centred", 0, 0, 1, {688, 512}},
        {"MapMoveSnap", 1, 0, 1, {1024, 768}},
        {"Shift with PageMask 1", 0, ws::kVkShift, 1, {1024, 768}},
        {"PageMask 257 never names a key", 0, ws::kVkShift, 257, {688, 512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gestures g;
        g.Setup(3, 3, {1024, 768}, 0, true);
        g.app.settings.MapMoveSnap = c.snap;
        g.app.settings.PageMask = c.pageMask;
        if (c.vkHeld) g.world.SetKey(c.vkHeld, true);
        g.Click(Units(1200, 900));
        EXPECT_EQ(g.app.state.view.ViewPos, c.view);
        EXPECT_EQ(g.map().MapMouseState(), MS::Idle);
        EXPECT_EQ(g.app.state.activity.BusyDepth(), 0);
    }
}

TEST(MapClick, DoubleClickJumpsToThePageUnderThePointer) {
    // The pointer at virtual (1700, 1300), map pixel (106, 81) of the picture:
    // a single click centres the view at (1184, 912); the double-click then
    // snaps to page (1, 1), view (1024, 768).
    struct Case {
        int16_t jumpOnDClk;
        Point afterFirstRelease, after250ms, after800ms;
    };
    const Case cases[] = {
        {1, {1184, 912}, {1024, 768}, {1024, 768}},
        // 3: the first click waits for the double-click time and is dropped.
        {3, {0, 0}, {0, 0}, {1024, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jumpOnDClk);
        Gestures g;
        g.Setup(3, 3, {1024, 768}, 0, true);
        g.app.settings.JumpOnDClk = c.jumpOnDClk;
        const Rect picture = g.world.Get(g.pic().hWnd()).rect;
        g.world.cursor = {picture.left + 106, picture.top + 81};
        const Point at = Units(1700, 1300);
        g.Press(at);
        g.Release(at);
        EXPECT_EQ(g.app.state.view.ViewPos, c.afterFirstRelease);
        g.ui().DoubleClick(g.pic());
        g.Release(at);  // the double-click's own release is ignored
        EXPECT_EQ(g.app.state.view.ViewPos, c.afterFirstRelease);
        g.ui().Advance(250);
        EXPECT_EQ(g.app.state.view.ViewPos, c.after250ms);
        g.ui().Advance(550);
        EXPECT_EQ(g.app.state.view.ViewPos, c.after800ms);
        EXPECT_EQ(g.map().ClickDeferral(), 0);
    }
}

TEST(MapFullScreen, PickingAPageOrEscapeLeavesIt) {
    // In the full-screen map a page is picked by a click on empty space (it
    // waits for the double-click time, so the second click of a double-click
    // never lands on what lies under the map), a double-click or a drag of
    // the view frame; Escape leaves without a pick.
    enum class Pick { Click, DoubleClick, FrameDrag, Escape };
    struct Case {
        const char* what;
        Pick pick;
        Point view;
    };
    const Case cases[] = {
        {"a click: the view centred on it", Pick::Click, {1184, 912}},
        {"a double-click: its page", Pick::DoubleClick, {1024, 768}},
        {"a drag of the view frame: where it is dropped", Pick::FrameDrag, {2040, 0}},
        {"Escape: the view stays", Pick::Escape, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gestures g;
        g.Setup(3, 3, {1024, 768}, 0, true);
        const Size normal{g.map().Width(), g.map().Height()};
        g.app.mapView().ToggleFull();
        ASSERT_EQ(g.app.state.map.FullMap, 1);
        const MapTransform t = CurrentMapTransform(g.app.lader(), g.app.settings, g.app.state);
        // Map units of a virtual point in the full-screen picture.
        const auto at = [&t](double vx, double vy) {
            return Point{static_cast<int32_t>(std::floor(vx * t.ScaleX())), static_cast<int32_t>(std::floor(vy * t.ScaleY()))};
        };
        const Rect picture = g.world.Get(g.pic().hWnd()).rect;
        const Point pointer = at(1700, 1300);
        g.world.cursor = {picture.left + t.PixelX(pointer.x), picture.top + t.PixelY(pointer.y)};
        switch (c.pick) {
            case Pick::Click:
                g.Click(pointer);
                EXPECT_EQ(g.app.state.map.FullMap, 1) << "not before the double-click time";
                g.ui().Advance(g.world.doubleClickTime + 10);
                break;
            case Pick::DoubleClick:
                g.Click(pointer);
                g.ui().DoubleClick(g.pic());
                g.Release(pointer);
                g.ui().Advance(250);
                break;
            case Pick::FrameDrag:
                // From just inside the frame's left edge (the view is (0, 0)),
                // two pages to the right.
                g.Press(at(10, 300));
                g.MoveTo(at(1034, 300));
                g.MoveTo(at(2058, 300));
                g.Release(at(2058, 300));
                break;
            case Pick::Escape: g.s.sim.ui.PressKey(0x1B); break;
        }
        g.ui().Advance(1000);
        EXPECT_EQ(g.app.state.map.FullMap, 0);
        EXPECT_EQ((Size{g.map().Width(), g.map().Height()}), normal) << "back at its own size";
        EXPECT_TRUE(g.map().Visible());
        EXPECT_EQ(g.app.state.view.ViewPos, c.view);
    }
}

TEST(MapWindowDrag, StartsPast60UnitsMovesTheWindowAndTheViewFollowsOnRelease) {
    Gestures g;
    // View (1024, 768). The window's middle, screen (250, 200), is virtual
    // (1274, 968), map units (1194, 907), that is virtual (1273.6, 967.5):
    // grabbed 150 and 99 pixels from its corner.
    const WindowHandle w = g.Add("App", {100, 100, 400, 300});
    g.world.SetForeground(0);
    g.Rescan();
    g.ui().Advance(2000);  // older than a second: the view may follow it
    const Point press{1194, 907};
    g.Press(press);
    EXPECT_EQ(g.map().MapMouseState(), MS::WindowArmed);
    EXPECT_EQ(g.world.foreground, w);
    EXPECT_EQ(g.app.state.map.MapGrabActive, 1);
    g.MoveTo({press.x + 60, press.y});
    EXPECT_EQ(g.RectOf(w), (Rect{100, 100, 400, 300})) << "60 units is not yet a drag";
    // One page right: virtual (2297.6, 967.5), the window's left at
    // whole(2297.6 - 150 - 1024) = 1124, its top at whole(967.5 - 99 - 768) = 100.
    g.MoveTo({press.x + 960, press.y});
    EXPECT_EQ(g.map().MapMouseState(), MS::WindowDragging);
    EXPECT_EQ(g.RectOf(w), (Rect{1124, 100, 1424, 300}));
    g.Release({press.x + 960, press.y});
    // Its centre lies on the next page now: the view follows it there.
    EXPECT_EQ(g.app.state.view.ViewPos, (Point{2048, 768}));
    EXPECT_EQ(g.VirtualTopLeft(w), (Point{2148, 868}));
    EXPECT_EQ(g.app.state.map.MapGrabActive, 0);
    EXPECT_EQ(g.app.state.map.MapScanHold, 0);
    EXPECT_EQ(g.app.state.map.SelectedWindowIndex, -1);
    EXPECT_EQ(g.map().MapMouseState(), MS::Idle);
}

// Under Wine a window activated by another process claims the display's
// keyboard focus with the time of the latest message its thread took from its
// queue, and the claim loses to any newer one: to the program's own windows'
// activation by the click above all. So the window whose activation the
// program makes last (the one that keeps the keyboard) must have been posted
// a message after the program last activated a window of its own, and the
// activation must come after its moves (a window off the screen cannot take
// the focus at all). Checks the calls from `from` on.
::testing::AssertionResult ClaimsTheKeyboardWithAFreshTime(const sim::SimWorld& world, size_t from, WindowHandle w) {
    std::optional<size_t> ownActivation, post, move, activation;
    for (size_t i = from; i < world.calls.size(); ++i) {
        const sim::SimCall& c = world.calls[i];
        if (c.kind == sim::SimCall::Kind::SetForeground) {
            const sim::SimWindow* target = world.Find(c.window);
            if (target && target->processId == world.programProcessId) ownActivation = i;
            if (c.window == w) activation = i;
        }
        if (c.kind == sim::SimCall::Kind::PostNull && c.window == w) post = i;
        if (c.kind == sim::SimCall::Kind::SetWindowPos && c.window == w && !(c.flags & ws::kSwpNoMove)) move = i;
    }
    if (!activation) return ::testing::AssertionFailure() << "never activated";
    if (!post || *post > *activation) return ::testing::AssertionFailure() << "no message posted before its last activation";
    if (ownActivation && *ownActivation > *post)
        return ::testing::AssertionFailure() << "a window of the program was activated after the message";
    if (move && *move > *activation) return ::testing::AssertionFailure() << "moved after its last activation";
    return ::testing::AssertionSuccess();
}

// A click on a window's mark gives it the keyboard: the view goes to its
// page, whatever the following settings, so the letters typed next reach a
// window the user sees. One already in view stays where it is.
TEST(MapClick, OnAWindowsMarkTheViewGoesToItsPage) {
    struct Case {
        const char* name;
        int16_t autoMove, taskBarSense;
        Rect window;  // screen pixels
        Point view;   // after the click: the page of the window, snapped
    };
    const Case cases[] = {
        {"the next page", 1, 1, {1124, 100, 1424, 300}, {2048, 768}},
        {"the next page, following off", 0, 1, {1124, 100, 1424, 300}, {2048, 768}},
        {"in view", 1, 1, {100, 100, 400, 300}, {1024, 768}},
    };
    for (const Case& c : cases) {
        Gestures g;
        g.app.settings.AutoMove = c.autoMove;
        g.app.settings.TaskBarSense = c.taskBarSense;
        g.app.settings.AutoMoveSnap = 1;
        const WindowHandle w = g.Add("App", c.window);
        g.Rescan();
        g.ui().Advance(2000);
        const Point centre = g.VirtualTopLeft(w);
        const size_t from = g.world.calls.size();
        g.Click(Units(centre.x + 150, centre.y + 100));
        EXPECT_EQ(g.world.foreground, w) << c.name;
        EXPECT_TRUE(ClaimsTheKeyboardWithAFreshTime(g.world, from, w)) << c.name;
        EXPECT_EQ(g.app.state.view.ViewPos, c.view) << c.name;
        const Rect r = g.RectOf(w);
        EXPECT_TRUE(r.left >= 0 && r.right <= 1024 && r.top >= 0 && r.bottom <= 768) << c.name << ": in sight";
    }
}

// Dropped on another page with following off, the window was put away: the
// view stays, and the keyboard goes to the window in sight.
TEST(MapWindowDrag, DroppedOutOfViewItGivesTheKeyboardToTheWindowInSight) {
    Gestures g;
    g.app.settings.AutoMove = 0;
    const WindowHandle stays = g.Add("Stays", {500, 400, 800, 600});
    const WindowHandle w = g.Add("App", {100, 100, 400, 300});
    g.Rescan();
    g.ui().Advance(2000);
    const Point press{1194, 907};
    const size_t from = g.world.calls.size();
    g.Press(press);
    ASSERT_EQ(g.world.foreground, w);
    g.MoveTo({press.x + 960, press.y});
    g.Release({press.x + 960, press.y});
    EXPECT_EQ(g.RectOf(w), (Rect{1124, 100, 1424, 300})) << "on the next page";
    EXPECT_EQ(g.app.state.view.ViewPos, (Point{1024, 768}));
    EXPECT_EQ(g.world.foreground, stays);
    EXPECT_TRUE(ClaimsTheKeyboardWithAFreshTime(g.world, from, stays));
}

TEST(MapWindowDrag, AReleaseWhileThePressStillRunsIsReplayedLater) {
    Gestures g;
    g.Add("App", {100, 100, 400, 300});
    g.Rescan();
    const Point press{1194, 907};
    // The release arrives while the press lets messages through.
    g.ui().Post([&] { g.Release(press); });
    g.Press(press);
    EXPECT_EQ(g.map().MapMouseState(), MS::WindowArmed);
    EXPECT_TRUE(g.ui().TimerRunning(g.map().Timer2));
    EXPECT_EQ(g.app.state.map.MapGrabActive, 1);
    g.ui().Advance(230);
    EXPECT_EQ(g.map().MapMouseState(), MS::Idle);
    EXPECT_EQ(g.app.state.map.MapGrabActive, 0);
    EXPECT_EQ(g.app.state.map.SelectedWindowIndex, -1);
}

TEST(MapViewDrag, FromTheFrameEvenOverAWindowClampedToTheVirtualScreen) {
    Gestures g;
    // The frame's left edge is at screen x 0; a window lies under it.
    g.Add("App", {-100, 200, 300, 500});
    g.Rescan();
    // Screen (5, 300): virtual (1029, 1068), map units (964, 1001): screen (4.3, 299.7).
    const Point press{964, 1001};
    g.Press(press);
    ASSERT_EQ(g.map().MapMouseState(), MS::ViewDragging);
    EXPECT_EQ(g.app.state.activity.BusyDepth(), 1);
    // Far to the right: clamped to the last page; only the frame moves.
    g.MoveTo({press.x + 3000, press.y});
    EXPECT_EQ(g.app.state.view.ViewPos, (Point{1024, 768}));
    EXPECT_EQ(g.Px(128, 70), g.app.settings.FrameColor);
    g.Release({press.x + 3000, press.y});
    // The press point stays under the pointer, on the 8-pixel grain:
    // 8 floor((1067.7 - 300) / 8) = 760.
    EXPECT_EQ(g.app.state.view.ViewPos, (Point{2048, 760}));
    EXPECT_EQ(g.app.state.activity.BusyDepth(), 0);
}

TEST(MapWindowDrag, AnIconOnTheViewFramesCornerIsDraggedAndTheFrameElsewhereIsNot) {
    // The view (1024, 768): a window whose top-left corner is the page's has
    // its icon (15 map pixels, 240 screen pixels, centred on that corner) over
    // the frame's corner. Units(1034, 778) is units (969, 729), screen (9.6,
    // 9.6): 10 pixels into the window. One page right (960 units): its left
    // at whole(2057.6 - 10 - 1024) = 1024, its top at whole(777.6 - 10 - 768) = 0.
    struct Case {
        const char* what;
        int16_t frames;
        Rect rect;
        bool maximised;
        Point press;  // virtual pixels
        MS state;
        Rect after;
    };
    const Case cases[] = {
        {"new window, icons", 0, {0, 0, 300, 200}, false, {1034, 778}, MS::WindowArmed, {1024, 0, 1324, 200}},
        {"new window, frames and icons", 2, {0, 0, 300, 200}, false, {1034, 778}, MS::WindowArmed,
         {1024, 0, 1324, 200}},
        {"maximised window, icons", 0, {-4, -4, 1028, 752}, true, {1034, 778}, MS::WindowArmed,
         {1020, -4, 2052, 752}},
        // Outside the icon the frame's edge still takes the press, even over the box.
        {"frame's left edge, icons", 0, {0, 0, 300, 200}, false, {1029, 1068}, MS::ViewDragging, {0, 0, 300, 200}},
        {"frame's left edge, frames and icons", 2, {0, 0, 300, 400}, false, {1029, 1068}, MS::ViewDragging,
         {0, 0, 300, 400}},
        {"frame's corner, frames only", 1, {0, 0, 300, 200}, false, {1034, 778}, MS::ViewDragging, {0, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gestures g;
        g.app.settings.WindowFrames = c.frames;
        g.app.state.MapIconSize = 15;
        const WindowHandle w = g.Add("App", c.rect);
        if (c.maximised) g.world.Get(w).style |= ws::kStyleMaximize;
        g.world.SetForeground(0);
        g.Rescan();
        const Point press = Units(c.press.x, c.press.y);
        g.Press(press);
        EXPECT_EQ(g.map().MapMouseState(), c.state);
        g.MoveTo({press.x + 960, press.y});
        EXPECT_EQ(g.RectOf(w), c.after);
        g.Release({press.x + 960, press.y});
        EXPECT_EQ(g.map().MapMouseState(), MS::Idle);
        EXPECT_EQ(g.app.state.activity.BusyDepth(), 0);
        EXPECT_EQ(g.app.state.map.MapGrabActive, 0);
    }
}

TEST(MapViewDrag, AnotherButtonChangesNothingAndALostReleaseFreesTheBusyLevel) {
    Gestures g;
    const Point press{964, 1001};  // on the frame's left edge, as above
    g.Press(press);
    ASSERT_EQ(g.map().MapMouseState(), MS::ViewDragging);
    g.Press(press, ui::kRightButton);
    g.Release(press, ui::kRightButton);
    EXPECT_EQ(g.map().MapMouseState(), MS::ViewDragging);
    EXPECT_EQ(g.app.state.activity.BusyDepth(), 1);
    g.MoveTo({press.x + 3000, press.y});
    g.Release({press.x + 3000, press.y});
    EXPECT_EQ(g.app.state.view.ViewPos, (Point{2048, 760}));
    EXPECT_EQ(g.app.state.activity.BusyDepth(), 0);

    // The release of a drag never arrives; the next click still works and
    // leaves the program free.
    Gestures lost;
    lost.Press(press);
    ASSERT_EQ(lost.app.state.activity.BusyDepth(), 1);
    lost.ui().Advance(1000);
    lost.Click(Units(1200, 900));
    EXPECT_EQ(lost.app.state.view.ViewPos, (Point{688, 512}));
    EXPECT_EQ(lost.app.state.activity.BusyDepth(), 0);
    EXPECT_EQ(lost.map().MapMouseState(), MS::Idle);
}

TEST(MapClick, AClickWhileTheProgramIsBusyIsMadeOnceItIsFree) {
    // As in the first test: a click at virtual (1200, 900) centres the view at (688, 512).
    struct Case {
        const char* what;
        uint32_t busyMs;
        bool doubleClick;
        Point view;
    };
    const Case cases[] = {
        {"busy for a moment", 120, false, {688, 512}},
        {"a double-click while busy is one click", 120, true, {688, 512}},
        {"busy for longer than two seconds: dropped", 2100, false, {1024, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gestures g;
        SetBusyDepth(g.app.state.activity, 1);
        g.Click(Units(1200, 900));
        if (c.doubleClick) {
            g.ui().DoubleClick(g.pic());
            g.Release(Units(1200, 900));
        }
        g.ui().Advance(c.busyMs);
        EXPECT_EQ(g.app.state.view.ViewPos, (Point{1024, 768})) << "nothing while busy";
        SetBusyDepth(g.app.state.activity, 0);
        g.ui().Advance(Lader::kHeldPressRetryMs);
        EXPECT_EQ(g.app.state.view.ViewPos, c.view);
        EXPECT_EQ(g.map().MapMouseState(), MS::Idle);
        EXPECT_EQ(g.app.state.activity.BusyDepth(), 0);
    }
    // A click, or only its release, that comes while a rebuild of the window
    // table lets messages through.
    for (const bool pressToo : {true, false}) {
        SCOPED_TRACE(pressToo ? "click" : "release");
        Gestures g;
        if (!pressToo) g.Press(Units(1200, 900));
        g.ui().Post([&] {
            if (pressToo) g.Press(Units(1200, 900));
            g.Release(Units(1200, 900));
        });
        ScanNewWindows(g.app);
        EXPECT_EQ(g.app.state.view.ViewPos, (Point{1024, 768}));
        g.ui().Advance(Lader::kHeldPressRetryMs);
        EXPECT_EQ(g.app.state.view.ViewPos, (Point{688, 512}));
        EXPECT_EQ(g.map().MapMouseState(), MS::Idle);
    }
}

TEST(MapDrag, OnlyAFloatingMapOrOneWithoutAnIconWindowMovesAndOnlyPast60UnitsBothWays) {
    struct Case {
        const char* what;
        int16_t floatMap, iconFix, iconVis;
        Point by;  // map units
        bool moves;
    };
    const Case cases[] = {
        {"floating", 1, 0, 1, {100, 100}, true},
        {"floating, pinned icon window", 1, 1, 1, {100, 100}, false},
        {"anchored to the icon window", 0, 0, 1, {100, 100}, false},
        {"no icon window", 0, 1, 0, {100, 100}, true},
        {"straight right", 1, 0, 1, {200, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gestures g;
        MapWriter::Map(g.app.state).FloatMap = c.floatMap;
        g.app.settings.IconFix = c.iconFix;
        g.app.settings.IconVis = c.iconVis;
        g.map().Move(1500, 1500, g.map().Width(), g.map().Height());
        const Point press{300, 300};  // empty space, off the view frame
        g.Press(press);
        ASSERT_EQ(g.map().MapMouseState(), MS::BackgroundPressed);
        g.MoveTo({press.x + c.by.x, press.y + c.by.y});
        EXPECT_EQ(g.map().Left(), c.moves ? 1500 + c.by.x : 1500);
        EXPECT_EQ(g.map().Top(), c.moves ? 1500 + c.by.y : 1500);
        EXPECT_EQ(g.app.state.map.MapWindowDragging, c.moves ? 1 : 0);
        g.Release({press.x + c.by.x, press.y + c.by.y});
        EXPECT_EQ(g.map().MapMouseState(), MS::Idle);
        EXPECT_EQ(g.app.state.map.MapWindowDragging, 0);
    }
}

TEST(MapDrag, WithOnePageAFloatingMapIsDraggedFromInsideTheViewFrame) {
    // One page: the frame is the whole picture, and the view cannot move.
    Gestures g;
    g.Setup(1, 1, {1024, 768});
    g.map().pctLdr.Move(0, 0, 2880, 2160);
    MapWriter::Map(g.app.state).FloatMap = 1;
    g.app.settings.IconFix = 0;
    g.map().Move(1500, 1500, g.map().Width(), g.map().Height());
    const Point press{1440, 1080};  // the middle of the picture
    g.Press(press);
    ASSERT_EQ(g.map().MapMouseState(), MS::BackgroundPressed);
    g.MoveTo({press.x + 100, press.y + 100});
    EXPECT_EQ(g.map().Left(), 1600);
    EXPECT_EQ(g.map().Top(), 1600);
    g.Release({press.x + 100, press.y + 100});
    EXPECT_EQ(g.map().MapMouseState(), MS::Idle);
}

bool ValidHover(Gestures& g) { return g.app.state.map.HoverWindowIndex >= 0 && g.app.state.map.HoverWindowIndex < g.app.WindowCount; }

TEST(MapHover, NamesTheWindowUnderThePointerWithItsTitleCutAt14) {
    struct Case {
        std::string title;
        std::string label;
    };
    const Case cases[] = {
        {"abcdefghijklmnopqr", "\"abcdefghijklmn...\" : App"},
        {"abcdefghijklmn", "\"abcdefghijklmn\" : App"},
        {"メモ帳とノートとペンと紙とインク", "\"メモ帳とノートとペンと紙とイ...\" : App"},
    };
    for (const Case& c : cases) {
        Gestures g;
        const WindowHandle w = g.world.AddAppWindow("App", c.title, {100, 100, 400, 300});
        g.Rescan();
        // A label wide enough for any of these: the title's own cut alone.
        g.map().lblClass.Move(0, 1905, 6000, 255);
        g.ui().MouseMove(g.pic(), 0, {1194, 907});
        EXPECT_EQ(g.map().lblClass.Caption(), c.label);
        EXPECT_TRUE(g.map().lblClass.Visible());
        ASSERT_TRUE(ValidHover(g));
        EXPECT_EQ(g.app.WindowTable[static_cast<size_t>(g.app.state.map.HoverWindowIndex)].Handle, w);
        g.ui().MouseMove(g.pic(), 0, {300, 300});
        EXPECT_EQ(g.map().lblClass.Caption(), "");
        EXPECT_EQ(g.app.state.map.HoverWindowIndex, -1);
    }
}

TEST(MapHover, OnlyAWindowWhoseMarkIsDrawnIsNamed) {
    // The pointer near screen (105, 105): inside the window's box and on the
    // icon at its corner.
    struct Case {
        const char* what;
        const char* className;
        int16_t windowFrames;
        bool minimised;
        bool named;
    };
    const Case cases[] = {
        {"a window's icon", "App", 0, false, true},
        {"the taskbar draws no icon", "Shell_TrayWnd", 0, false, false},
        {"a window's box", "App", 1, false, true},
        {"a minimised window is not drawn", "App", 1, true, false},
        {"nothing drawn at all", "App", 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gestures g;
        g.app.settings.WindowFrames = c.windowFrames;
        g.app.state.MapIconSize = 16;
        const WindowHandle w = g.world.AddAppWindow(c.className, "", {100, 100, 400, 300});
        if (c.minimised) g.world.Get(w).style |= ws::kStyleMinimize;
        g.Rescan();
        const Point at{static_cast<int32_t>(0.9375 * (1024 + 105)), static_cast<int32_t>(0.9375 * (768 + 105))};
        g.ui().MouseMove(g.pic(), 0, at);
        EXPECT_EQ(g.map().lblClass.Visible(), c.named);
        EXPECT_EQ(ValidHover(g), c.named);
    }
}

TEST(MapHover, TheLabelIsTallEnoughForItsFont) {
    // A font whose line (20 pixels at 96 dpi, 300 twips; 30 at 144, 300
    // twips) is taller than the design's 255-twip strip: the label takes the
    // line whole, at the picture's bottom, so underscores and descenders show.
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        Gestures g;
        g.ui().labelLineHeight = 20;
        g.world.dpi = {dpi, dpi};
        ViewWriter::Metrics(g.app.state).TwipsPerPixel = {1440 / dpi, 1440 / dpi};
        Lader& map = g.map();
        map.Move(map.Left(), map.Top(), 3225, 2505);
        map.InitLaderForm(1);
        g.world.AddAppWindow("Shell_Tray_Like", "a_b", {100, 100, 400, 300});
        g.Rescan();
        g.ui().MouseMove(g.pic(), 0, {1194, 907});
        const ui::Label& label = map.lblClass;
        ASSERT_TRUE(label.Visible());
        EXPECT_EQ(label.Height(), 300);
        EXPECT_GE(label.Height(), g.ui().LabelTextSize(label.Caption(), map.Dpi()).h);
        EXPECT_EQ(label.Top() + label.Height(), map.pctLdr.Top() + map.pctLdr.Height());
    }
}

TEST(MapHover, LabelIsOneLineInsideThePictureAndLeavesNothingBehind) {
    // The map laid out at 3225 x 2505 twips: picture and label 2880 twips
    // wide (2915 at 144 dpi, whose frame is thinner in twips), the label's 255
    // twips along the picture's bottom, right above the move buttons. The sim's label font sets 6 pixels a single-byte column
    // at 96 dpi (90 twips) and 9 at 144 dpi (90 twips): 32 columns fit. Lines
    // are 13 and 20 pixels (195 and 200 twips) high.
    const std::string full = "\"a helper with ...\" : OrvTestWindowClass";  // 41 columns
    struct Case {
        int dpi;
        std::string title, className;
        std::string label;
    };
    const Case cases[] = {
        {96, "a helper with a long title", "OrvTestWindowClass", full.substr(0, 29) + "..."},
        {144, "a helper with a long title", "OrvTestWindowClass", full.substr(0, 29) + "..."},
        // 30 columns whole; 14 double-byte characters and "..." fill 31 of the 32.
        {96, "short", "ExactlyTwentyOneChars", "\"short\" : ExactlyTwentyOneChars"},
        {144, "メモ帳", "ノートとペンと紙とインク", "\"メモ帳\" : ノートとペンと紙と..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        SCOPED_TRACE(c.label);
        Gestures g;
        g.world.dpi = {c.dpi, c.dpi};
        ViewWriter::Metrics(g.app.state).TwipsPerPixel = {1440 / c.dpi, 1440 / c.dpi};
        g.app.settings.SplitEnabled = 1;
        Lader& map = g.map();
        map.Move(map.Left(), map.Top(), 3225, 2505);
        map.InitLaderForm(1);
        ASSERT_GE(map.lblClass.Width(), 32 * 90);
        ASSERT_LT(map.lblClass.Width(), 33 * 90);
        g.world.AddAppWindow(c.className, c.title, {100, 100, 400, 300});
        g.Rescan();
        g.ui().MouseMove(g.pic(), 0, {1194, 907});
        const ui::Label& label = map.lblClass;
        EXPECT_EQ(label.Caption(), c.label);
        EXPECT_TRUE(label.Visible());
        const Size text = g.ui().LabelTextSize(label.Caption());
        EXPECT_LE(text.w, label.Width());
        EXPECT_LE(text.h, label.Height()) << "one line";
        EXPECT_GE(label.Top(), map.pctLdr.Top());
        EXPECT_EQ(label.Top() + label.Height(), map.pctLdr.Top() + map.pctLdr.Height());
        EXPECT_LE(label.Top() + label.Height(), map.cmdLR0.Top()) << "above the move buttons";

        // Off the mark: the label goes, and the strip it covered is the
        // picture again, dividers and all, shown at once.
        g.app.mapView().Redraw();
        const int refreshes = g.ui().RefreshCount(map.pctLdr);
        g.ui().MouseMove(g.pic(), 0, {300, 300});
        EXPECT_FALSE(label.Visible());
        EXPECT_GT(g.ui().RefreshCount(map.pctLdr), refreshes);
        const Image& pic = map.pctLdr.Picture();
        const int32_t pageWidth = pic.Width() / 3;
        // The light side of the first divider (70 % of grey 128 over white:
        // 166), in every row of the strip.
        for (int32_t y = label.Top() / g.app.state.metrics.TwipsPerPixel.y; y < pic.Height(); ++y)
            EXPECT_EQ(pic.GetPixel(pageWidth - 1, y), Color{0xA6A6A6}) << y;
    }
}

}  // namespace
}  // namespace orv::test
