// The page keys taken as system-wide hotkeys: wherever the keyboard is, at
// once, once per press; and where the keyboard goes after the view moved.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/hotkeys.h"
#include "map/map_window.h"
#include "tests/input/tick_fixture.h"
#include "tracking/window_table.h"
#include "ui/frm_config.h"
#include "ui/system_menu.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

using Chord = HotkeyChord;

constexpr int kVkRight = 39, kVkDown = 40;
constexpr int kCtrlAlt = 6, kCtrlAltShift = 7;

TEST(HotkeyChords, ActionKeysAndJumpKeysThatLeadSomewhere) {
    Settings s;
    s.KeyEnabled = 1;
    s.KeyMask = kCtrlAlt;
    s.PageMask = 1;
    s.Key_UP = 38, s.Key_DOWN = 40, s.Key_LEFT = 37, s.Key_RIGHT = 39;
    s.Key_INIT = 36, s.Key_DISP = 80, s.Key_FULL = 70, s.Key_EXIT = 88, s.Key_MENU = 77, s.Key_BACK = 66;
    s.JumpKeyCode.fill(0);
    s.JumpKeyX.fill(0);
    s.JumpKeyY.fill(0);
    s.JumpKeyCode[0] = 49;  // "1" to column 2: also keypad 1
    s.JumpKeyX[0] = 2;
    s.JumpKeyCode[1] = 99;  // keypad 3 to row 1: also "3"
    s.JumpKeyY[1] = 1;
    s.JumpKeyCode[2] = 50;  // "2" without a page: left to the other program
    s.JumpKeyCode[3] = 39;  // the same key as Key_RIGHT: taken once
    s.JumpKeyX[3] = 1;

    const std::vector<int> keys{38, 40, 37, 39, 36, 80, 70, 88, 77, 66, 49, 97, 99, 51};
    // With Win the keys carry the active window: only those that move.
    const std::vector<int> carryKeys{38, 40, 37, 39, 49, 97, 99, 51};
    const auto withCarry = [&](std::vector<Chord> chords) {
        for (int key : carryKeys) chords.push_back({kCtrlAlt | 8, key});
        return chords;
    };
    std::vector<Chord> plain;
    for (int modifiers : {kCtrlAlt, kCtrlAltShift})
        for (int key : keys) plain.push_back({modifiers, key});
    EXPECT_EQ(HotkeyChords(s), withCarry(plain));

    s.PageMask = 257;  // page modifiers off: the keys answer to Ctrl+Alt alone
    std::vector<Chord> ctrlAltOnly(plain.begin(), plain.begin() + static_cast<long>(keys.size()));
    EXPECT_EQ(HotkeyChords(s), withCarry(ctrlAltOnly));
    s.PageMask = 0;
    EXPECT_EQ(HotkeyChords(s), withCarry(ctrlAltOnly));

    // Win named by the page modifiers or the hotkey modifiers means that and
    // nothing more: no carry set.
    s.PageMask = 8;
    std::vector<Chord> winPages;
    for (int modifiers : {kCtrlAlt, kCtrlAlt | 8})
        for (int key : keys) winPages.push_back({modifiers, key});
    EXPECT_EQ(HotkeyChords(s), winPages);
    s.PageMask = 0;
    s.KeyMask = 10;  // Ctrl+Win
    std::vector<Chord> ctrlWin;
    for (int key : keys) ctrlWin.push_back({10, key});
    EXPECT_EQ(HotkeyChords(s), ctrlWin);
    s.KeyMask = kCtrlAlt;

    s.KeyEnabled = 0;
    EXPECT_TRUE(HotkeyChords(s).empty());
    s.KeyEnabled = 1;
    s.KeyMask = 0;  // no modifier would take the plain keys from everyone
    EXPECT_TRUE(HotkeyChords(s).empty());
}

// A program in front (notepad, another process); one window on the page to
// the right of the view.
class SystemHotkeys : public test::TickFixture {
protected:
    WindowHandle nextPage = 0;

    void SetUp() override {
        BootRunning();
        ASSERT_EQ(st.view.ViewPos, (Point{1024, 768})) << "the middle page of 3 x 3";
        nextPage = world.AddAppWindow("Viewer", "next page", {1124, 200, 1524, 500}, 4000, "viewer.exe");
        world.SetForeground(notepad);
        world.RaiseToTop(notepad);
        ScanNewWindows(app);
        Ticks();
        ClearLog();
    }
    // Keys as xdotool types them: each pressed in turn, released in reverse,
    // with no poll tick in between.
    void TypeChord(std::initializer_list<int> modifiers, int key) {
        for (int vk : modifiers) world.SetKey(vk, true);
        s.sim.ui.PressKey(key);
        s.sim.ui.ReleaseKey(key);
        for (int vk : modifiers) world.SetKey(vk, false);
    }
    void Watch() { s.sim.ui.Advance(2 * kKeyWatchMs); }
    static constexpr std::initializer_list<int> kPageKeys{ws::kVkLControl, ws::kVkLMenu, ws::kVkLShift};
};

TEST_F(SystemHotkeys, FastChordMovesOncePerPressAndNeverReachesTheOtherProgram) {
    TypeChord(kPageKeys, kVkRight);
    EXPECT_EQ(st.view.ViewPos, (Point{2048, 768}));
    TypeChord({ws::kVkLControl, ws::kVkLMenu}, kVkDown);
    EXPECT_EQ(st.view.ViewPos, (Point{2048, 800}));
    Ticks(3);
    EXPECT_EQ(st.view.ViewPos, (Point{2048, 800})) << "once, not again";
    EXPECT_TRUE(s.sim.ui.keysToOtherPrograms.empty());
    EXPECT_EQ(LogCount("HotKey - Form Activated"), 0u) << "taken without the icon window";

    // The same key without the modifiers is the other program's: the one
    // that came into sight.
    s.sim.ui.PressKey(kVkRight);
    s.sim.ui.ReleaseKey(kVkRight);
    ASSERT_EQ(s.sim.ui.keysToOtherPrograms.size(), 1u);
    EXPECT_EQ(s.sim.ui.keysToOtherPrograms[0].window, nextPage);
    EXPECT_EQ(st.view.ViewPos, (Point{2048, 800}));

    // Two quick presses of the same key, 40 ms apart, before any tick.
    TypeChord(kPageKeys, 37);
    Watch();
    TypeChord(kPageKeys, 37);
    EXPECT_EQ(st.view.ViewPos, (Point{0, 800}));
}

// Typed the slow way (the modifiers first, a tick with them held, then the
// key): the full-screen map keeps the keyboard once the modifiers go, so
// that Escape, the way out, reaches it.
TEST_F(SystemHotkeys, TheFullScreenMapOpenedByItsKeyTakesTheKeyboardForEscape) {
    constexpr int kVkL = 0x4C, kVkEscape = 0x1B;
    ASSERT_EQ(app.settings.Key_FULL, kVkL);
    HoldKeys({ws::kVkLControl, ws::kVkLMenu});
    Ticks(2);
    s.sim.ui.PressKey(kVkL);
    s.sim.ui.ReleaseKey(kVkL);
    HoldKeys({ws::kVkLControl, ws::kVkLMenu}, false);
    Ticks(3);
    Watch();
    ASSERT_EQ(st.map.FullMap, 1);
    EXPECT_EQ(world.foreground, app.lader().hWnd());
    s.sim.ui.PressKey(kVkEscape);
    EXPECT_EQ(st.map.FullMap, 0);
    EXPECT_TRUE(s.sim.ui.keysToOtherPrograms.empty()) << "Escape was the map's, not notepad's";
}

// A busy program reads the second of two quick presses only after its key
// went up again: it is a press of its own, not the keyboard's repeat.
TEST_F(SystemHotkeys, PressReadAfterItsKeyWentUpIsANewPress) {
    const auto& held = st.keys.RegisteredHotkeys;
    const auto at = std::find(held.begin(), held.end(), Chord{kCtrlAltShift, 37});
    ASSERT_NE(at, held.end());
    const int id = static_cast<int>(at - held.begin()) + 1;
    TypeChord(kPageKeys, 37);
    EXPECT_EQ(st.view.ViewPos, (Point{0, 768}));
    ViewWriter::View(st).ViewPos = {2048, 768};  // room for the second press
    app.form1().Hotkey(id);    // read late: every key is up by now
    EXPECT_EQ(st.view.ViewPos, (Point{1024, 768}));
}

// The keyboard's own repeat of a held key raises no second move; the held
// key repeats after KeyRepeatDelay, as a key read by the icon window does.
// Wine raises the hotkey again for the keyboard's repeat; Windows does not.
TEST_F(SystemHotkeys, HeldKeyRepeatsAfterTheDelayOnly) {
    for (bool systemRepeats : {false, true}) {
        s.sim.ui.hotkeysRepeat = systemRepeats;
        ViewWriter::View(st).ViewPos = {1024, 768};
        HoldKeys({ws::kVkLControl, ws::kVkLMenu});
        s.sim.ui.PressKey(kVkRight);
        EXPECT_EQ(st.view.ViewPos.x, 1056) << systemRepeats;
        s.sim.ui.PressKey(kVkRight);  // the keyboard's repeat
        Ticks(1);
        s.sim.ui.PressKey(kVkRight);
        EXPECT_EQ(st.view.ViewPos.x, 1056) << systemRepeats << ": the repeat is not a press";
        Ticks(4);  // 0.7 s has run down by the fifth tick
        const int32_t afterDelay = st.view.ViewPos.x;
        EXPECT_GT(afterDelay, 1056) << systemRepeats << ": held past 0.7 s, it repeats";
        Ticks(2);
        EXPECT_EQ(st.view.ViewPos.x, afterDelay + 64) << systemRepeats << ": once per tick";
        s.sim.ui.ReleaseKey(kVkRight);
        HoldKeys({ws::kVkLControl, ws::kVkLMenu}, false);
        Ticks(2);
        EXPECT_EQ(st.view.ViewPos.x, afterDelay + 64) << systemRepeats;
    }
}

// Modifiers pressed while notepad had the keyboard are not in the program
// thread's key state when the icon window comes forward. The page step still
// follows the Shift the user holds, through the hotkey and through the icon
// window alike (the way a key goes that the system refused).
TEST_F(SystemHotkeys, ShiftPressedWhileAnotherProgramHadTheKeyboardStillPages) {
    for (bool refused : {false, true}) {
        if (refused) {
            s.sim.ui.hotkeysHeldElsewhere = {{kCtrlAltShift, kVkRight}};
            SyncHotkeys(app);
        }
        world.SetForeground(notepad);
        Ticks();
        ViewWriter::View(st).ViewPos = {1024, 768};
        for (int vk : kPageKeys) world.SetKeyUnseenByProgram(vk, true);
        Ticks(3);  // the icon window comes forward for the refused combination only
        ASSERT_EQ(world.foreground, refused ? app.form1().hWnd() : notepad) << refused;
        s.sim.ui.PressKey(kVkRight);
        s.sim.ui.ReleaseKey(kVkRight);
        EXPECT_EQ(st.view.ViewPos, (Point{2048, 768})) << (refused ? "through the icon window" : "through the hotkey");
        for (int vk : kPageKeys) world.SetKeyUnseenByProgram(vk, false);
        Ticks();
    }
}

TEST_F(SystemHotkeys, RefusedCombinationFallsBackToTheIconWindowAndIsLogged) {
    s.sim.ui.hotkeysHeldElsewhere = {{kCtrlAltShift, kVkRight}};
    SyncHotkeys(app);
    EXPECT_EQ(LogCount("HotKey - refused: Ctrl+Alt+Shift+\xE2\x86\x92\r\n"), 1u);  // "→"
    EXPECT_EQ(LogCount("HotKey - refused:"), 1u);

    // Fast: lost to the other program, as that program's key.
    TypeChord(kPageKeys, kVkRight);
    EXPECT_EQ(st.view.ViewPos, (Point{1024, 768}));
    ASSERT_EQ(s.sim.ui.keysToOtherPrograms.size(), 1u);
    // Slow: the icon window comes forward and reads it.
    for (int vk : kPageKeys) world.SetKey(vk, true);
    Ticks();
    s.sim.ui.PressKey(kVkRight);
    s.sim.ui.ReleaseKey(kVkRight);
    EXPECT_EQ(st.view.ViewPos, (Point{2048, 768}));
    for (int vk : kPageKeys) world.SetKey(vk, false);
    // The other combinations are the program's still.
    TypeChord({ws::kVkLControl, ws::kVkLMenu}, kVkDown);
    EXPECT_EQ(st.view.ViewPos, (Point{2048, 800}));
}

TEST_F(SystemHotkeys, NothingIsTakenWhileHotkeysAreOffAsleepOrTheOptionsDialogIsOpen) {
    const auto taken = [&] { return !s.sim.ui.hotkeys.empty(); };
    ASSERT_TRUE(taken());

    app.settings.KeyEnabled = 0;
    SyncHotkeys(app);
    EXPECT_FALSE(taken()) << "KeyEnabled 0";
    TypeChord(kPageKeys, kVkRight);
    EXPECT_EQ(st.view.ViewPos, (Point{1024, 768}));
    EXPECT_EQ(s.sim.ui.keysToOtherPrograms.size(), 1u);
    app.settings.KeyEnabled = 1;
    SyncHotkeys(app);

    MnuSleep(app);
    EXPECT_FALSE(taken()) << "asleep";
    MnuSleep(app);
    EXPECT_TRUE(taken()) << "awake";

    // The dialog's key page reads Ctrl+Alt+Down as typed, and OK brings it in
    // as the key for the move right.
    bool takenWhileOpen = true;
    s.sim.ui.modalDrivers["frmConfig"] = [&](ui::Form& form) {
        auto& dialog = static_cast<FrmConfig&>(form);
        takenWhileOpen = taken();
        dialog.SelectPage(FrmConfig::kKeys);
        dialog.cboKeys->SetListIndex(3);
        dialog.txtKey->SetFocus();
        HoldKeys({ws::kVkLControl, ws::kVkLMenu});
        s.sim.ui.PressKey(kVkDown);
        s.sim.ui.ReleaseKey(kVkDown);
        HoldKeys({ws::kVkLControl, ws::kVkLMenu}, false);
        dialog.cmdOK_Click();
    };
    const Point before = st.view.ViewPos;
    OpenOptionsDialog(app);
    EXPECT_FALSE(takenWhileOpen);
    EXPECT_EQ(st.view.ViewPos, before) << "the key went to the dialog";
    EXPECT_EQ(app.settings.Key_RIGHT, kVkDown);
    const auto& held = s.sim.ui.hotkeys;
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [](const auto& h) { return h.keyCode == kVkDown && h.modifiers == kCtrlAlt; }));
    EXPECT_FALSE(std::any_of(held.begin(), held.end(), [](const auto& h) { return h.keyCode == kVkRight; }));
}

// Where the keyboard goes once the modifiers are up, after a fast page move
// from notepad's page to the next one, or after none.
struct InSightCase {
    const char* name;
    bool move;
    // Changes the world before the keys; returns the window expected to get the keyboard.
    WindowHandle (*arrange)(App& app, sim::SimWorld& world, WindowHandle notepad, WindowHandle nextPage);
};

const InSightCase kInSightCases[] = {
    {"the top one in sight", true, [](App&, sim::SimWorld&, WindowHandle, WindowHandle next) { return next; }},
    {"none in sight: the tile", true,
     [](App& app, sim::SimWorld& world, WindowHandle, WindowHandle next) {
         world.SetVisible(next, false);
         return app.form1().hWnd();
     }},
    {"the top one is the map: the one below", true,
     [](App& app, sim::SimWorld& world, WindowHandle, WindowHandle next) {
         // The map (twips) over where the next page's window lies after the move.
         app.lader().Move(150 * 15, 250 * 15, 200 * 15, 200 * 15);
         world.RaiseToTop(app.lader().hWnd());
         return next;
     }},
    {"the top one is another window of ours: the one below", true,
     [](App&, sim::SimWorld& world, WindowHandle, WindowHandle next) {
         sim::SimWindow w;  // a dialog: no tool window
         w.className = "Orvane_frmWndCtl";
         w.rect = {500, 300, 1524, 400};  // on the screen, moved with the page or not
         w.processId = world.programProcessId;
         w.ownedByProgram = true;
         world.AddWindow(w);
         return next;
     }},
    {"the top one is minimised: the one below", true,
     [](App&, sim::SimWorld& world, WindowHandle, WindowHandle next) {
         sim::SimWindow w;
         // Minimised windows stay where they are: this one is on the screen.
         w.className = "Minimised";
         w.style |= ws::kStyleMinimize;
         w.rect = {100, 300, 300, 400};
         w.processId = 5000;
         world.AddWindow(w);
         return next;
     }},
    {"the top one is a tool window: the one below", true,
     [](App&, sim::SimWorld& world, WindowHandle, WindowHandle next) {
         sim::SimWindow w;
         w.className = "Palette";
         w.exStyle = ws::kExStyleToolWindow;
         w.rect = {1124, 300, 1324, 400};
         w.processId = 5000;
         world.AddWindow(w);
         return next;
     }},
    {"no move, keys released: where it was", false,
     [](App&, sim::SimWorld&, WindowHandle notepad, WindowHandle) { return notepad; }},
};

class KeyboardAfterMove : public SystemHotkeys, public ::testing::WithParamInterface<InSightCase> {};

TEST_P(KeyboardAfterMove, GoesToTheTopWindowInSight) {
    const InSightCase& c = GetParam();
    const WindowHandle expected = c.arrange(app, world, notepad, nextPage);
    ScanNewWindows(app);
    if (c.move) {
        TypeChord(kPageKeys, kVkRight);
        ASSERT_EQ(st.view.ViewPos, (Point{2048, 768}));
        Watch();
    } else {
        HoldKeys(kPageKeys);
        Ticks();  // held slowly: nothing refused, so the keyboard stays
        EXPECT_EQ(world.foreground, notepad);
        HoldKeys(kPageKeys, false);
        Ticks();
    }
    EXPECT_EQ(world.foreground, expected);
    Ticks(2);
    EXPECT_EQ(world.foreground, expected) << "and stays";
    EXPECT_FALSE(st.keys.KeyMoveFocusPending);
}

void PrintTo(const InSightCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Cases, KeyboardAfterMove, ::testing::ValuesIn(kInSightCases));

// The keyboard waits for every modifier: a lone Alt released in the window
// that just got the keyboard would open its menu bar.
TEST_F(SystemHotkeys, KeyboardMovesOnlyOnceEveryModifierIsUp) {
    HoldKeys(kPageKeys);
    s.sim.ui.PressKey(kVkRight);
    s.sim.ui.ReleaseKey(kVkRight);
    world.SetKey(ws::kVkLShift, false);
    world.SetKey(ws::kVkLControl, false);
    Watch();
    Ticks();
    EXPECT_EQ(world.foreground, notepad) << "Alt still held";
    world.SetKey(ws::kVkLMenu, false);
    Watch();
    EXPECT_EQ(world.foreground, nextPage);
}

}  // namespace
}  // namespace orv
