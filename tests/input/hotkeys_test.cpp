#include "input/hotkeys.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/input_writer.h"
#include "map/map_window.h"
#include "tests/input/tick_fixture.h"
#include "tests/support/activity_access.h"
#include "ui/deb.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

using test::TickFixture;

constexpr int kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;

class HotkeyHandOver : public TickFixture, public ::testing::WithParamInterface<int16_t> {};

TEST_P(HotkeyHandOver, ModifiersBringTheIconWindowAndReleaseHandsBack) {
    const int16_t iconVis = GetParam();
    BootRunning([&](Settings& settings) { settings.IconVis = iconVis; });
    RefuseEveryHotkey();
    Form1& form = app.form1();
    HoldKeys({ws::kVkLControl, ws::kVkLMenu});
    Ticks();
    EXPECT_EQ(st.keys.HotkeyTarget, notepad);
    EXPECT_EQ(world.foreground, form.hWnd());
    EXPECT_EQ(s.sim.ui.FocusedControl(), &form.pctMain);
    EXPECT_EQ(form.pctMain.BackColor(), kFocusColour);
    if (!iconVis) {
        EXPECT_TRUE(form.Visible());
        EXPECT_EQ(form.Left(), -48 * st.metrics.TwipsPerPixel.x) << "shown, but out of sight";
    }
    Ticks(3);  // still held: nothing more happens
    EXPECT_EQ(LogCount("HotKey - Form Activated"), 1u);
    EXPECT_EQ(LogCount("HotKey - Form Deactivated"), 0u);

    HoldKeys({ws::kVkLControl, ws::kVkLMenu}, false);
    Ticks();
    EXPECT_EQ(world.foreground, notepad);
    EXPECT_EQ(st.keys.HotkeyTarget, 0u);
    EXPECT_EQ(form.pctMain.BackColor(), kIdleColour);
    EXPECT_EQ(LogCount("HotKey - Form Deactivated"), 1u);
    if (!iconVis) {
        EXPECT_FALSE(form.Visible());
        EXPECT_EQ(form.Left(), app.lader().Left());
    }
    Ticks(3);
    EXPECT_EQ(LogCount("HotKey - Form Activated"), 1u);
    EXPECT_EQ(LogCount("HotKey - Form Deactivated"), 1u);
}

// The icon window's activation rebuilds the window table, which yields to
// queued input. A key the user types the moment the icon window is seen in
// front is read there; it must reach the picture that reads the keys.
TEST_P(HotkeyHandOver, KeyTypedAsTheIconWindowComesForwardIsNotLost) {
    const int16_t iconVis = GetParam();
    BootRunning([&](Settings& settings) { settings.IconVis = iconVis; });
    RefuseEveryHotkey();
    Form1& form = app.form1();
    const auto handOver = world.onForegroundChange;
    const ui::Control* focusWhenRead = nullptr;
    world.onForegroundChange = [&](WindowHandle oldFg, WindowHandle newFg) {
        if (newFg == form.hWnd())
            s.sim.ui.Post([&] {
                focusWhenRead = s.sim.ui.FocusedControl();
                s.sim.ui.PressKey(kVkRight);
                s.sim.ui.ReleaseKey(kVkRight);
            });
        handOver(oldFg, newFg);
    };
    const Point before = st.view.ViewPos;
    HoldKeys({ws::kVkLControl, ws::kVkLMenu});
    Ticks(2);
    EXPECT_EQ(focusWhenRead, &form.pctMain);
    EXPECT_EQ(st.view.ViewPos, (Point{before.x + 32, before.y}));
    world.onForegroundChange = handOver;
    HoldKeys({ws::kVkLControl, ws::kVkLMenu}, false);
}

INSTANTIATE_TEST_SUITE_P(IconWindowShownAndHidden, HotkeyHandOver, ::testing::Values(int16_t{1}, int16_t{0}));

// A move while the modifiers are held, then their release. The icon window
// never becomes its own hand-back target, and neither a hidden nor a shown
// one keeps the keyboard after a move (a plain "x" would end the program): it
// goes to the top window in sight, notepad, still on the screen after 32 pixels.
TEST_P(HotkeyHandOver, AfterAMoveTheKeyboardGoesToTheWindowInSight) {
    const int16_t iconVis = GetParam();
    BootRunning([&](Settings& settings) { settings.IconVis = iconVis; });
    RefuseEveryHotkey();
    Form1& form = app.form1();
    const auto targetIsOurs = [&] {
        return st.keys.HotkeyTarget == form.hWnd() || st.keys.HotkeyTarget == form.pctMain.hWnd() ||
               st.keys.HotkeyTarget == app.lader().hWnd();
    };
    HoldKeys({ws::kVkLControl, ws::kVkLMenu});
    Ticks();
    ASSERT_EQ(world.foreground, form.hWnd());
    const Point before = st.view.ViewPos;
    s.sim.ui.PressKey(kVkRight);
    s.sim.ui.ReleaseKey(kVkRight);
    ASSERT_NE(st.view.ViewPos, before) << "the view moved";
    for (int i = 0; i < 3; ++i) {
        Ticks();
        EXPECT_FALSE(targetIsOurs()) << "tick " << i;
    }
    EXPECT_EQ(LogCount("HotKey - Form Activated"), 1u);

    HoldKeys({ws::kVkLControl, ws::kVkLMenu}, false);
    Ticks();
    EXPECT_EQ(world.foreground, notepad);
    EXPECT_EQ(form.Visible(), iconVis != 0);
    EXPECT_EQ(LogCount("HotKey - Form Deactivated"), 1u);
    EXPECT_EQ(st.keys.HotkeyTarget, 0u);
}

TEST_F(TickFixture, AltGrTypingNeverBringsTheIconWindow) {
    BootRunning();  // hotkey Ctrl+Alt, the default
    RefuseEveryHotkey();
    world.SetAltGr(true);
    Ticks(3);
    EXPECT_EQ(LogCount("HotKey - Form Activated"), 0u);
    EXPECT_EQ(world.foreground, notepad);
    // A real Ctrl and a real Alt held beside AltGr are the hotkey again.
    HoldKeys({ws::kVkRControl, ws::kVkLMenu});
    Ticks();
    EXPECT_EQ(LogCount("HotKey - Form Activated"), 1u);
    EXPECT_EQ(st.keys.HotkeyTarget, notepad);
}

TEST_F(TickFixture, WinAloneHotkeyLeavesTheShellAlone) {
    BootRunning([](Settings& settings) { settings.KeyMask = 8; });
    RefuseEveryHotkey();
    struct Case {
        const char* className;
        bool activates;
    };
    const Case cases[] = {{"Shell_TrayWnd", false}, {"DV2ControlHost", false}, {"FastHotkeyHost", false}, {"Notepad", true}};
    for (const Case& c : cases) {
        const WindowHandle shell = world.AddAppWindow(c.className, "", {0, 728, 1024, 768}, 500, "explorer.exe");
        world.SetForeground(shell);
        Ticks();
        ClearLog();
        world.SetKey(ws::kVkLWin, true);
        Ticks();
        world.SetKey(ws::kVkLWin, false);
        EXPECT_EQ(LogCount("HotKey - Form Activated"), c.activates ? 1u : 0u) << c.className;
        EXPECT_EQ(st.keys.HotkeyTarget, c.activates ? shell : 0u) << c.className;
        Ticks();
    }
}

class DirectionKeys : public TickFixture {
protected:
    void SetUp() override {
        BootRunning();
        RefuseEveryHotkey();  // the keys are read by the icon window
        HoldKeys({ws::kVkLControl, ws::kVkLMenu});
        Ticks();  // the icon window takes the keyboard
        ASSERT_EQ(s.sim.ui.FocusedControl(), &app.form1().pctMain);
    }
};

TEST_F(DirectionKeys, StepIs32PixelsAndOnePageWithShift) {
    struct Case {
        const char* name;
        bool shift;
        std::vector<int> keys;
        Point delta;
    };
    const Case cases[] = {
        {"right", false, {kVkRight}, {32, 0}},
        {"down", false, {kVkDown}, {0, 32}},
        {"down while right is held: diagonal", false, {kVkRight, kVkDown}, {32, 32}},
        {"shift+right: one page", true, {kVkRight}, {1024, 0}},
        {"shift+down: one page", true, {kVkDown}, {0, 768}},
        // Fast typing rolls one key into the next: the newer press wins.
        {"right while left is held: right", false, {kVkLeft, kVkRight}, {32, 0}},
    };
    for (const Case& c : cases) {
        world.SetKey(ws::kVkLShift, c.shift);
        for (size_t i = 0; i + 1 < c.keys.size(); ++i) s.sim.ui.PressKey(c.keys[i]);
        ViewWriter::View(st).ViewPos = {1024, 768};
        s.sim.ui.PressKey(c.keys.back());
        EXPECT_EQ(st.view.ViewPos, (Point{1024 + c.delta.x, 768 + c.delta.y})) << c.name;
        for (int vk : c.keys) s.sim.ui.ReleaseKey(vk);
    }
    world.SetKey(ws::kVkLShift, false);
    s.sim.ui.PressKey(kVkUp);
    EXPECT_EQ(st.keys.KeyRepeatDelay, 0.7f);
    EXPECT_EQ(st.keys.HotkeyTarget, 0u) << "after a move the focus is not handed back";
    EXPECT_EQ(st.map.MapVisible, 1);
}

// A loaded machine reads the key message late: by then the user may have let
// go of Shift. And the message carries the program thread's key state, which
// misses a Shift pressed while another program had the keyboard. Shift counts
// when either has it.
TEST_F(DirectionKeys, StepFollowsShiftHeldWithTheKeyOrWhenItIsRead) {
    struct Case {
        const char* name;
        int withTheKey;     // shift bits of the key message
        bool shiftHeldNow;  // live state when the message is read
        int32_t dx;
    };
    const int ctrlAlt = ui::kCtrlBit | ui::kAltBit;
    const Case cases[] = {
        {"shift released before the key was read", ctrlAlt | ui::kShiftBit, false, 1024},
        {"shift held, unseen by the program's key state", ctrlAlt, true, 1024},
        {"no shift at all", ctrlAlt, false, 32},
    };
    for (const Case& c : cases) {
        world.SetKey(ws::kVkLShift, c.shiftHeldNow);
        ViewWriter::View(st).ViewPos = {1024, 768};
        InputWriter::Keys(st).ActionKeyDown.fill(0);
        app.form1().pctMain.KeyDown(kVkRight, c.withTheKey);
        EXPECT_EQ(st.view.ViewPos, (Point{1024 + c.dx, 768})) << c.name;
    }
    world.SetKey(ws::kVkLShift, false);
}

TEST_F(DirectionKeys, HeldKeyRepeatsOncePerTickAfterTheDelay) {
    s.sim.ui.PressKey(kVkRight);
    const int32_t afterPress = st.view.ViewPos.x;
    s.sim.ui.PressKey(kVkRight);  // the keyboard's own repeat
    EXPECT_EQ(st.view.ViewPos.x, afterPress);
    Ticks(4);  // 0.7 s counts down over four 200 ms ticks
    EXPECT_EQ(st.view.ViewPos.x, afterPress);
    Ticks();
    EXPECT_EQ(st.view.ViewPos.x, afterPress + 32);
    Ticks(2);
    EXPECT_EQ(st.view.ViewPos.x, afterPress + 96);
    s.sim.ui.ReleaseKey(kVkRight);
    Ticks(2);
    EXPECT_EQ(st.view.ViewPos.x, afterPress + 96);
}

TEST_F(DirectionKeys, KeyReleasedElsewhereIsClearedByTheTick) {
    s.sim.ui.PressKey(kVkRight);
    EXPECT_EQ(st.keys.ActionKeyDown[3], 1);
    world.SetKey(kVkRight, false);  // released while another window had the focus
    Ticks();
    EXPECT_EQ(st.keys.ActionKeyDown[3], 0);
}

TEST_F(DirectionKeys, BusyProgramDoesNotMove) {
    InputWriter::Keys(st).KeyRepeatDelay = 0.3f;
    EnterBusy(app);
    const Point before = st.view.ViewPos;
    s.sim.ui.PressKey(kVkRight);
    LeaveBusy(app);
    EXPECT_EQ(st.view.ViewPos, before);
    // The move comes at the next tick; the key repeats a whole delay after the press.
    EXPECT_EQ(st.keys.KeyRepeatDelay, 0.7f);
}

// A scan pumps messages while busy: a short press read then is up again
// before the tick comes, and still moves the view once, as it was pressed.
TEST_F(DirectionKeys, PressReadWhileBusyMovesOnceAtTheNextTickEvenIfReleased) {
    struct Case {
        const char* name;
        bool releaseBeforeTick;
        int32_t dx;
    };
    const Case cases[] = {
        {"released while still busy", true, 1024},
        {"still held at the tick", false, 1024},
    };
    for (const Case& c : cases) {
        ViewWriter::View(st).ViewPos = {1024, 768};
        world.SetKey(ws::kVkLShift, true);
        EnterBusy(app);
        s.sim.ui.PressKey(kVkRight);
        if (c.releaseBeforeTick) s.sim.ui.ReleaseKey(kVkRight);
        world.SetKey(ws::kVkLShift, false);  // the modifiers go before the program is free
        LeaveBusy(app);
        EXPECT_EQ(st.view.ViewPos, (Point{1024, 768})) << c.name << ": not while busy";
        Ticks();
        EXPECT_EQ(st.view.ViewPos, (Point{1024 + c.dx, 768})) << c.name;
        Ticks();
        EXPECT_EQ(st.view.ViewPos, (Point{1024 + c.dx, 768})) << c.name << ": once, not again";
        s.sim.ui.ReleaseKey(kVkRight);
    }
}

TEST_F(TickFixture, JumpKeysAndTheirKeypadTwins) {
    BootRunning([](Settings& settings) {
        settings.JumpKeyCode[1] = 49;  // "1"
        settings.JumpKeyX[1] = 2;
        settings.JumpKeyY[1] = 0;
        settings.JumpKeyCode[2] = 98;  // keypad 2
        settings.JumpKeyX[2] = 3;
        settings.JumpKeyY[2] = 2;
        settings.JumpKeyCode[3] = 51;  // "3", no page: nothing
        settings.JumpKeyCode[4] = 65;  // "A"
        settings.JumpKeyX[4] = 0;
        settings.JumpKeyY[4] = 3;
    });
    world.SetForeground(app.form1().hWnd());
    app.form1().pctMain.SetFocus();
    HoldKeys({ws::kVkLControl, ws::kVkLMenu});
    struct Case {
        int key;
        Point view;
    };
    const Case cases[] = {
        {49, {1024, 768}},   // column 2, row kept
        {97, {1024, 768}},   // keypad 1 answers for "1"
        {98, {2048, 768}},   // column 3, row 2
        {50, {2048, 768}},   // "2" answers for keypad 2
        {51, {0, 768}},      // both 0: stays
        {65, {0, 1536}},     // column kept, row 3
        {99, {0, 768}},      // keypad 3 answers for "3": stays
        {52, {0, 768}},      // a jump key of the defaults with no page
    };
    for (const Case& c : cases) {
        ViewWriter::View(st).ViewPos = {0, 768};
        app.mapView().Hide();
        s.sim.ui.PressKey(c.key);
        s.sim.ui.ReleaseKey(c.key);
        EXPECT_EQ(st.view.ViewPos, c.view) << "key " << c.key;
        const bool moved = !(c.view == Point{0, 768});
        EXPECT_EQ(st.map.MapVisible, moved ? 1 : 0) << "key " << c.key;
    }
}

// The icon window may hold the keyboard after a move with nothing in sight:
// there the program's keys count only with the hotkey modifiers, and a plain
// "x" (the exit key) or "p" (the map key) is nothing.
TEST_F(TickFixture, OnTheIconWindowKeysWithoutTheModifiersDoNothing) {
    BootRunning();
    Form1& form = app.form1();
    world.SetForeground(form.hWnd());
    form.pctMain.SetFocus();
    ASSERT_EQ(st.map.MapVisible, 1);
    const Point view = st.view.ViewPos;
    for (int key : {int{app.settings.Key_EXIT}, int{app.settings.Key_DISP}, kVkRight, int{app.settings.Key_INIT}}) {
        EXPECT_NO_THROW(s.sim.ui.PressKey(key)) << key;
        s.sim.ui.ReleaseKey(key);
    }
    EXPECT_EQ(st.map.MapVisible, 1);
    EXPECT_EQ(st.view.ViewPos, view);
    // With them the same key acts.
    HoldKeys({ws::kVkLControl, ws::kVkLMenu});
    s.sim.ui.PressKey(app.settings.Key_DISP);
    EXPECT_EQ(st.map.MapVisible, 0);
}

TEST_F(TickFixture, ActionKeysRunTheirCommands) {
    BootRunning();
    Form1& form = app.form1();
    world.SetForeground(form.hWnd());
    form.pctMain.SetFocus();
    HoldKeys({ws::kVkLControl, ws::kVkLMenu});

    ASSERT_EQ(st.map.MapVisible, 1);
    s.sim.ui.PressKey(app.settings.Key_DISP);
    EXPECT_EQ(st.map.MapVisible, 0);
    s.sim.ui.PressKey(app.settings.Key_DISP);  // still down: no second toggle
    EXPECT_EQ(st.map.MapVisible, 0);
    s.sim.ui.ReleaseKey(app.settings.Key_DISP);
    s.sim.ui.PressKey(app.settings.Key_DISP);
    EXPECT_EQ(st.map.MapVisible, 1);
    s.sim.ui.ReleaseKey(app.settings.Key_DISP);

    s.sim.ui.PressKey(app.settings.Key_MENU);
    ASSERT_EQ(s.sim.ui.popups.size(), 1u);
    EXPECT_EQ(s.sim.ui.popups[0].form, "Form1");
    EXPECT_EQ(s.sim.ui.popups[0].menu, "mnuRoot");
    EXPECT_EQ(s.sim.ui.popups[0].defaultItem, "mnuVis");
    EXPECT_EQ(s.sim.ui.popups[0].clientTwips, (Point{form.Left(), form.Top()}));
    EXPECT_EQ(st.activity.BusyDepth(), 0);
    s.sim.ui.ReleaseKey(app.settings.Key_MENU);

    ViewWriter::View(st).ViewPos = {2048, 1536};
    InputWriter::Keys(st).HotkeyTarget = notepad;
    s.sim.ui.PressKey(app.settings.Key_INIT);
    EXPECT_EQ(st.view.ViewPos, st.view.InitialViewPos);
    EXPECT_EQ(st.keys.HotkeyTarget, 0u);
    s.sim.ui.ReleaseKey(app.settings.Key_INIT);

    EXPECT_THROW(s.sim.ui.PressKey(app.settings.Key_EXIT), sim::SimExit);
}

TEST_F(TickFixture, ShiftDOpensTheDebugWindowOnlyWhenDIsFree) {
    struct Case {
        const char* name;
        std::vector<int> modifiers;
        int16_t keyFull;
        bool opens;
    };
    const Case cases[] = {
        {"shift+D", {ws::kVkLShift}, 76, true},
        {"D alone", {}, 76, false},
        {"ctrl+shift+D", {ws::kVkLControl, ws::kVkLShift}, 76, false},
        {"shift+D with D an action key", {ws::kVkLShift}, 68, false},
    };
    for (const Case& c : cases) {
        test::SimApp fresh;
        ASSERT_TRUE(fresh.Start());
        fresh.app->settings.Key_FULL = c.keyFull;
        fresh.app->form1().pctMain.SetFocus();
        for (int vk : c.modifiers) fresh.world().SetKey(vk, true);
        fresh.sim.ui.PressKey(68);
        const bool shown = fresh.app->HasDeb() && fresh.app->deb().Visible();
        EXPECT_EQ(shown, c.opens) << c.name;
        if (shown) {
            EXPECT_EQ(fresh.app->deb().txtDeb.Text(), fresh.app->state.DebugLogText);
        }
    }
}

TEST_F(TickFixture, SleepModeIgnoresKeys) {
    // Jump key 1 leads to the third column: away from the centre page the view is on.
    BootRunning([](Settings& settings) { settings.JumpKeyX[1] = 3; });
    ASSERT_NE(st.view.ViewPos.x, 2 * st.metrics.ScreenSize.w);
    app.state.SleepMode = true;
    world.SetForeground(app.form1().hWnd());
    app.form1().pctMain.SetFocus();
    HoldKeys({ws::kVkLControl, ws::kVkLMenu});
    const Point before = st.view.ViewPos;
    for (int key : {kVkRight, int{app.settings.Key_DISP}, 49}) {
        s.sim.ui.PressKey(key);
        s.sim.ui.ReleaseKey(key);
        EXPECT_EQ(st.view.ViewPos, before) << "key " << key;
    }
    EXPECT_EQ(st.map.MapVisible, 1);
    EXPECT_EQ(st.keys.ActionKeyDown, (std::array<int16_t, kActionKeyCount>{}));

    app.state.SleepMode = false;
    s.sim.ui.PressKey(kVkRight);
    app.state.SleepMode = true;
    s.sim.ui.ReleaseKey(kVkRight);
    EXPECT_EQ(st.keys.ActionKeyDown[3], 1) << "the release is ignored too";
}

}  // namespace
}  // namespace orv
