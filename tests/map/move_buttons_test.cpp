// The move buttons on the sim's clock: Timer1 ticks every 166 ms.
#include <gtest/gtest.h>

#include "tests/map/map_fixture.h"
#include "vscreen/screen_move.h"
#include "tests/support/activity_access.h"

namespace orv::test {
namespace {

// Presses the map's move, reset and scroll controls through the sim toolkit and checks where the
// view ends up. A press on a move button steps at once and starts Timer1, whose ticks repeat the
// step until a release stops it. Time passes only as the sim's clock does, so the tests can stop
// just before or after a given tick. The fixture starts on the top-left page with a 16-pixel step;
// tests that need room in every direction call Setup again to begin on the centre page.
struct Buttons : MapScreen {
    Buttons() {
        // The view at the top-left page, so every direction but left and up has room.
        Setup(3, 3, {1024, 768}, 0, true);
        // Two units of MoveUnit's 8 pixels make the 16-pixel step.
        app.state.PullUnits = 2;  // Pull 16
        app.state.MoveUnit = 8;
    }
    sim::SimToolkit& ui() { return s.sim.ui; }
    int32_t X() const { return app.state.view.ViewPos.x; }
    int32_t Y() const { return app.state.view.ViewPos.y; }
};

TEST(MoveButtons, PressMovesAtOnceAgainOnTheThirdTickThenEveryTick) {
    Buttons b;
    // Taken before the press, because the press itself uses up sim time.
    const uint32_t pressedAt = b.world.nowMs;
    b.ui().MouseDown(b.map().cmdLR1, ui::kLeftButton);
    EXPECT_EQ(b.X(), 16);
    EXPECT_TRUE(b.map().ButtonPressed(0, 1));
    // (ms after the press, view x): ticks at 166, 332 wait; 498, 664, 830 move.
    const std::pair<uint32_t, int32_t> timeline[] = {{165, 16}, {333, 16}, {497, 16}, {499, 32}, {665, 48}, {831, 64}};
    for (auto [at, x] : timeline) {
        // The press itself lets messages through, which takes sim time too.
        ASSERT_LT(b.world.nowMs, pressedAt + at);
        // Advance takes a span, not a moment, so the target is turned into the time still left.
        // The numbers are unsigned: were the moment already past, the difference would wrap to a
        // huge wait, which the assertion above rules out.
        b.ui().Advance(pressedAt + at - b.world.nowMs);
        EXPECT_EQ(b.X(), x) << at << " ms";
    }
    b.ui().MouseUp(b.map().cmdLR1, ui::kLeftButton);
    EXPECT_FALSE(b.map().ButtonPressed(0, 1));
    b.ui().Advance(1000);
    EXPECT_EQ(b.X(), 64);
    EXPECT_EQ(b.Y(), 0);
}

TEST(MoveButtons, StepIsThePullOrAWholePage) {
    struct Case {
        const char* what;
        int32_t pageWidth;
        int vkHeld;  // 0: none
        int16_t pageMask, mapMoveSnap;
        int32_t step;
    };
    // PageMask 1 answers to Shift and 3 to Ctrl as well. 257 contains the bit for Shift and still
    // selects nothing, so the value is not simply tested bit by bit. A page step is counted in
    // whole units of 8: 1366 / 8 is 170.75, taken as 171, which makes 1368.
    const Case cases[] = {
        {"plain press", 1024, 0, 1, 0, 16},
        {"Shift with PageMask 1", 1024, ws::kVkShift, 1, 0, 1024},
        {"MapMoveSnap", 1024, 0, 1, 1, 1024},
        {"1366-pixel page: 171 units of 8", 1366, ws::kVkShift, 1, 0, 1368},
        {"Ctrl held, PageMask Shift", 1024, ws::kVkControl, 1, 0, 16},
        {"Ctrl held, PageMask Shift+Ctrl", 1024, ws::kVkControl, 3, 0, 1024},
        {"PageMask 257 never names a key", 1024, ws::kVkShift, 257, 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Buttons b;
        b.Setup(3, 3, {c.pageWidth, 768}, 0, true);
        b.app.settings.PageMask = c.pageMask;
        b.app.settings.MapMoveSnap = c.mapMoveSnap;
        if (c.vkHeld) b.world.SetKey(c.vkHeld, true);
        b.ui().MouseDown(b.map().cmdLR1, ui::kLeftButton);
        EXPECT_EQ(b.X(), c.step);
        // The step was fixed at the press: letting the key go changes nothing.
        if (c.vkHeld) b.world.SetKey(c.vkHeld, false);
        // Just past the third tick at 498 ms, the first that moves, and before the fourth at 664:
        // exactly one repeat.
        b.ui().Advance(500);
        // The last of three pages starts at twice the page width, and the view is held there: 2 x
        // 1368 is 2736, cut to 2732.
        EXPECT_EQ(b.X(), std::min(2 * c.step, 2 * c.pageWidth));
        b.ui().MouseUp(b.map().cmdLR1, ui::kLeftButton);
    }
}

TEST(MoveButtons, EachButtonItsDirection) {
    struct Case {
        int axis, index;
        Point view;  // after one press from the centre page
    };
    // Index 0 goes left or up, index 1 right or down, 16 pixels from (1024, 768).
    const Case cases[] = {{0, 0, {1008, 768}}, {0, 1, {1040, 768}}, {1, 0, {1024, 752}}, {1, 1, {1024, 784}}};
    for (const Case& c : cases) {
        Buttons b;
        b.Setup(3, 3, {1024, 768});
        b.app.state.PullUnits = 2;
        ui::PictureBox& button = c.axis == 0 ? b.map().cmdLR(c.index) : b.map().cmdUD(c.index);
        b.ui().MouseDown(button, ui::kLeftButton);
        // Released before a tick can come, so only the step of the press itself counts.
        b.ui().MouseUp(button, ui::kLeftButton);
        EXPECT_EQ(b.app.state.view.ViewPos, c.view) << c.axis << "/" << c.index;
    }
}

TEST(MoveButtons, PressWhileBusyDoesNothingButItsReleaseStillStopsTheRepeat) {
    Buttons b;
    b.ui().MouseDown(b.map().cmdLR1, ui::kLeftButton);
    b.ui().Advance(500);
    ASSERT_EQ(b.X(), 32);
    SetBusyDepth(b.app.state.activity, 1);
    b.ui().MouseDown(b.map().cmdUD1, ui::kLeftButton);
    EXPECT_EQ(b.Y(), 0);
    EXPECT_FALSE(b.map().ButtonPressed(1, 1));
    // This button's press was ignored, yet its release must stop the timer the other button
    // started. Otherwise the repeat would go on once the busy state ends, which the last second of
    // the test looks for.
    b.ui().MouseUp(b.map().cmdUD1, ui::kLeftButton);
    EXPECT_FALSE(b.ui().TimerRunning(b.map().Timer1));
    SetBusyDepth(b.app.state.activity, 0);
    b.ui().Advance(1000);
    EXPECT_EQ(b.X(), 32);
    EXPECT_EQ(b.Y(), 0);
}

TEST(MoveButtons, AQuickClickWhoseReleaseComesInDuringThePressStillSteps) {
    Buttons b;
    // The release is already queued when the press lets messages through.
    b.ui().Post([&] { b.ui().MouseUp(b.map().cmdLR1, ui::kLeftButton); });
    b.ui().MouseDown(b.map().cmdLR1, ui::kLeftButton);
    EXPECT_EQ(b.X(), 16);
    // The release has already been used up inside the press. A timer started after it would have
    // nothing left to stop it.
    EXPECT_FALSE(b.ui().TimerRunning(b.map().Timer1));
    b.ui().Advance(1000);
    EXPECT_EQ(b.X(), 16);
}

TEST(MoveButtons, HorizontalRepeatsFirstWhenBothAreHeld) {
    Buttons b;
    b.ui().MouseDown(b.map().cmdUD1, ui::kLeftButton);
    b.ui().MouseDown(b.map().cmdLR1, ui::kLeftButton);
    ASSERT_EQ(b.app.state.view.ViewPos, (Point{16, 16}));
    b.ui().Advance(832);  // five ticks: the third, fourth and fifth move
    // Only the horizontal button repeats although the vertical one was pressed first; y keeps the
    // single step of its own press.
    EXPECT_EQ(b.app.state.view.ViewPos, (Point{16 + 3 * 16, 16}));
}

TEST(ResetButton, ShowsPressedWhileHeldAndJumpsOnTheClick) {
    Buttons b;
    b.Setup(3, 3, {1024, 768});
    // Away from the initial page first, or the jump could not be told from standing still.
    ScreenMove(b.app, 0, 0);
    ASSERT_EQ(b.app.state.view.ViewPos, (Point{0, 0}));
    const Image normal = b.map().cmdReset.Picture();
    b.ui().MouseDown(b.map().cmdReset, ui::kLeftButton);
    EXPECT_TRUE(b.map().ResetPressed());
    EXPECT_FALSE(b.map().cmdReset.Picture() == normal);
    // Pressing only changes the button's picture; the view waits for the release.
    EXPECT_EQ(b.app.state.view.ViewPos, (Point{0, 0}));
    b.ui().MouseUp(b.map().cmdReset, ui::kLeftButton);
    EXPECT_FALSE(b.map().ResetPressed());
    EXPECT_TRUE(b.map().cmdReset.Picture() == normal);
    EXPECT_EQ(b.app.state.view.ViewPos, b.app.state.view.InitialViewPos);
    // The plain numbers as well, so that a wrong InitialViewPos cannot make the comparison above
    // pass.
    EXPECT_EQ(b.app.state.view.ViewPos, (Point{1024, 768}));
}

TEST(ScrollBars, ValueChangesAndThumbDragsMoveTheView) {
    Buttons b;
    // The bars hold the view position itself in virtual pixels, so 2048 is the start of the third
    // page.
    b.map().HSlide.SetValue(2048);
    EXPECT_EQ(b.X(), 2048);
    b.map().VSlide.SetValue(768);
    EXPECT_EQ(b.Y(), 768);
    b.map().HSlide.UserScroll(1024);
    EXPECT_EQ(b.X(), 1024);
    // While busy a change is the screen move's own and is ignored.
    SetBusyDepth(b.app.state.activity, 1);
    b.map().VSlide.SetValue(0);
    EXPECT_EQ(b.Y(), 768);
}

}  // namespace
}  // namespace orv::test
