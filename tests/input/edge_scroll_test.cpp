/*
 * Checks edge scrolling on a single monitor, one tick at a time: where the edge zones begin, how
 * large the step is, and how held direction keys and a dragged window change it. Most tests set
 * the settings or key state first and then call MoveAfterTick, which places the view and the
 * pointer, holds the keys for one tick and returns how far the view went. Dragging has its own
 * fixture with a window reaching over the screen's edge. One test calls EdgeAndKeyMoveStep
 * directly, because the mark it looks for is gone once a tick has ended.
 */
#include "input/edge_scroll.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/input_writer.h"
#include "map/map_window.h"
#include "tests/input/tick_fixture.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

constexpr int kVkDown = 40;
// A whole page is free on each side, so neither a 32-pixel step nor a page step is cut short by
// the grid's edge.
constexpr Point kStartView{1024, 768};  // the middle page of 3 x 3

class EdgeScroll : public test::TickFixture {
protected:
    void SetUp() override {
        BootRunning([](Settings& settings) {
            settings.MoveMask = 2;  // Ctrl
            settings.PageMask = 1;  // Shift
            // The snap would turn Ctrl's 32 pixels into a page; ModifiersChooseTheStep switches it
            // on for one case.
            settings.MapMoveSnap = 0;
        });
    }
    // One tick with these keys held and the pointer at `pointer`; the view's displacement.
    Point MoveAfterTick(Point pointer, const std::vector<int>& keys) {
        // Reset before the tick and not after it, so that a test can still read the moved view
        // once this returns. Windows are not put back.
        ViewWriter::View(st).ViewPos = kStartView;
        world.cursor = pointer;
        for (int vk : keys) world.SetKey(vk, true);
        Ticks();
        for (int vk : keys) world.SetKey(vk, false);
        return {st.view.ViewPos.x - kStartView.x, st.view.ViewPos.y - kStartView.y};
    }
};

TEST_F(EdgeScroll, TriggerZoneIsTwoPixelsLeftAndTopOneRightAndBottom) {
    struct Case {
        Point pointer, delta;
    };
    // On the 1024 x 768 screen columns 0 and 1 scroll left, but only column 1023 scrolls right;
    // rows work alike. In a corner both axes move at once.
    const Case cases[] = {
        {{1, 384}, {-32, 0}},   {{2, 384}, {0, 0}},     {{1022, 384}, {0, 0}}, {{1023, 384}, {32, 0}},
        {{512, 1}, {0, -32}},   {{512, 2}, {0, 0}},     {{512, 766}, {0, 0}},  {{512, 767}, {0, 32}},
        {{0, 0}, {-32, -32}},   {{1023, 767}, {32, 32}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveAfterTick(c.pointer, {ws::kVkLControl}), c.delta) << c.pointer.x << "," << c.pointer.y;
    }
}

TEST_F(EdgeScroll, ModifiersChooseTheStep) {
    struct Case {
        const char* name;
        int16_t moveMask, mapMoveSnap, moveEnabled;
        std::vector<int> keys;
        int32_t dx;
    };
    using namespace ws;
    // The pointer stays on the right edge, so only dx varies. The held modifiers must match the
    // mask exactly: Alt added to Ctrl stops the move, while Shift, the page mask, may join and
    // makes it a page. A mask of 8 asks for Ctrl along with Win, and the right Ctrl serves as well
    // as the left.
    const Case cases[] = {
        {"ctrl: 32 pixels", 2, 0, 1, {kVkLControl}, 32},
        {"ctrl+shift: one page", 2, 0, 1, {kVkLControl, kVkLShift}, 1024},
        {"shift alone", 2, 0, 1, {kVkLShift}, 0},
        {"ctrl+alt is not ctrl", 2, 0, 1, {kVkLControl, kVkLMenu}, 0},
        {"no modifier", 2, 0, 1, {}, 0},
        {"map snap: ctrl already pages", 2, 1, 1, {kVkLControl}, 1024},
        {"edge scrolling off", 2, 0, 0, {kVkLControl}, 0},
        {"win alone mask: win is not enough", 8, 0, 1, {kVkLWin}, 0},
        {"win alone mask reads as win+ctrl", 8, 0, 1, {kVkLWin, kVkRControl}, 32},
        {"AltGr is not ctrl", 2, 0, 1, {}, 0},
    };
    for (const Case& c : cases) {
        app.settings.MoveMask = c.moveMask;
        app.settings.MapMoveSnap = c.mapMoveSnap;
        app.settings.MoveEnabled = c.moveEnabled;
        // The case is picked out by how its name begins, as AltGr is set through its own call and
        // not through `keys`. Renamed, it would become a second case with no modifier and still
        // pass.
        const bool altGr = std::string(c.name).starts_with("AltGr");
        world.SetAltGr(altGr);
        EXPECT_EQ(MoveAfterTick({1023, 384}, c.keys), (Point{c.dx, 0})) << c.name;
        world.SetAltGr(false);
    }
}

class WideScreenEdgeScroll : public EdgeScroll {
protected:
    void SetUp() override {
        // Set before the base SetUp, which boots the program on this screen.
        world.screen = {1366, 770};
        world.workArea = {0, 0, 1366, 730};
        EdgeScroll::SetUp();
    }
};

TEST_F(WideScreenEdgeScroll, PageStepIsRoundedDownToTheMoveUnit) {
    ASSERT_EQ(st.metrics.ScreenSize, (Size{1366, 770}));
    // The pointer is on the last pixel of the corner, so both axes step: 1366 comes down to 1360
    // and 770 to 768, both multiples of 8.
    EXPECT_EQ(MoveAfterTick({1365, 769}, {ws::kVkLControl, ws::kVkLShift}), (Point{1360, 768}));
}

TEST_F(EdgeScroll, HeldDirectionKeysRepeatAndOverrideTheEdge) {
    struct Case {
        const char* name;
        Point pointer;
        float repeatDelay;
        std::vector<int> modifiers;
        Point delta;
    };
    // A delay of 0 has run out, 0.5 is still running. In the last case the edge lets the move
    // happen in spite of the delay, but the held Down key gives its direction: {0, 32} instead of
    // {32, 0}.
    const Case cases[] = {
        {"keys repeat once the delay has run out", {512, 384}, 0, {}, {0, 32}},
        {"shift makes the repeat a page", {512, 384}, 0, {ws::kVkLShift}, {0, 768}},
        {"no repeat while the delay runs", {512, 384}, 0.5f, {}, {0, 0}},
        {"at the edge the held keys decide the direction", {1023, 384}, 0.5f, {ws::kVkLControl}, {0, 32}},
    };
    for (const Case& c : cases) {
        world.SetKey(kVkDown, true);
        // Entry 1 goes with the Down key. The key, this mark and the delay are set again for each
        // case, so nothing the previous tick did to them carries over.
        InputWriter::Keys(st).ActionKeyDown[1] = 1;
        InputWriter::Keys(st).KeyRepeatDelay = c.repeatDelay;
        EXPECT_EQ(MoveAfterTick(c.pointer, c.modifiers), c.delta) << c.name;
    }
}

TEST_F(EdgeScroll, MoveHandsNothingBackAndShowsTheMap) {
    app.mapView().Hide();
    // A target waiting to get the keyboard back; the move has to drop it as well as show the
    // hidden map.
    InputWriter::Keys(st).HotkeyTarget = notepad;
    MoveAfterTick({1023, 384}, {ws::kVkLControl});
    EXPECT_EQ(st.map.MapVisible, 1);
    EXPECT_EQ(st.keys.HotkeyTarget, 0u);
}

class TitleBarDrag : public EdgeScroll {
protected:
    WindowHandle dragged = 0;
    void SetUp() override {
        EdgeScroll::SetUp();
        // Runs from 700 to 1100 on a screen 1024 wide, so the pointer can be on its title bar and
        // in the right-hand zone at the same time.
        dragged = world.AddAppWindow("Dragged", "drag me", {700, 100, 1100, 400}, 4000, "drag.exe");
        world.SetForeground(dragged);
        Ticks();
        // Drops the calls made while the window was being set up, so that the tests see only those
        // of their own tick.
        world.ClearCalls();
    }
};

TEST_F(TitleBarDrag, DragZoneStartsEightPixelsInsideTheWorkArea) {
    struct Case {
        const char* name;
        int16_t dragWindow;
        bool button;
        Point pointer, delta;
    };
    // Column 1020 is short of the screen's own zone at 1023 but past 1024 - 8 = 1016, where a
    // drag's zone begins. The title bar takes in rows 101 and 119 but not its top edge, row 100.
    // At the bottom the work area ends at 728, so 720 is still quiet and 721 scrolls.
    const Case cases[] = {
        {"on the title bar, inside the screen's zone but past the work area's", 1, true, {1020, 110}, {32, 0}},
        {"same place without the button", 1, false, {1020, 110}, {0, 0}},
        {"button held below the title bar", 1, true, {1020, 200}, {0, 0}},
        {"title bar's top edge is outside it", 1, true, {1020, 100}, {0, 0}},
        {"last pixel row of the title bar", 1, true, {1020, 119}, {32, 0}},
        {"any hold drags when title-bar-only is off", 0, true, {1020, 200}, {32, 0}},
        {"above the bottom taskbar", 0, true, {512, 721}, {0, 32}},
        {"inside the work area's zone", 0, true, {512, 720}, {0, 0}},
    };
    for (const Case& c : cases) {
        app.settings.DragWindow = c.dragWindow;
        EXPECT_EQ(MoveAfterTick(c.pointer, c.button ? std::vector<int>{ws::kVkLControl, ws::kVkLButton}
                                                    : std::vector<int>{ws::kVkLControl}),
                  c.delta)
            << c.name;
        EXPECT_EQ(st.foreground.TitleDragWindow, 0u) << "cleared by the tick after its key steps";
    }
}

TEST_F(TitleBarDrag, StepMarksTheDraggedWindow) {
    world.SetKey(ws::kVkLButton, true);
    world.SetKey(ws::kVkLControl, true);
    Rect r;
    s.sim.ws.GetWindowRect(dragged, r);
    // Called without the tick around it, which would clear TitleDragWindow before it could be
    // read.
    EdgeAndKeyMoveStep(app, 2, {1020, 110}, dragged, r);
    EXPECT_EQ(st.foreground.TitleDragWindow, dragged);
}

TEST_F(TitleBarDrag, DraggedWindowStaysUnderThePointerWhileTheOthersMove) {
    const Rect notepadBefore = world.Get(notepad).rect;
    MoveAfterTick({1020, 110}, {ws::kVkLControl, ws::kVkLButton});
    EXPECT_EQ(st.view.ViewPos.x, kStartView.x + 32);
    // The held button already keeps this window at the pointer; moving it with the page as well
    // would pull it 32 pixels away.
    EXPECT_TRUE(world.MovesOf(dragged).empty());
    EXPECT_EQ(world.Get(dragged).rect, (Rect{700, 100, 1100, 400}));
    // Windows go the opposite way to the view: the view gains 32, so notepad's left edge goes from
    // 100 to 68.
    EXPECT_EQ(world.Get(notepad).rect, notepadBefore.Offset(-32, 0));
    EXPECT_EQ(world.foreground, dragged);
    // It has the foreground already: raised, not activated again.
    EXPECT_FALSE(world.CallsOf(sim::SimCall::Kind::BringToTop).empty()) << "the dragged window is kept in front";
}

}  // namespace
}  // namespace orv
