// The system menu: its items, their states at start and after the settings
// are read, and what each command does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/startup.h"
#include "ui/frm_wnd_ctl.h"
#include "tracking/window_table.h"
#include "tests/ui/shell_fixture.h"

namespace orv::test {
namespace {

// One expected menu entry. The caption "-" also stands for a separator, so the separator flag
// needs no field here.
struct Item {
    const char* name;
    const char* caption;
    bool visible;
};

// Compares a menu's direct children in order; a submenu's own entries need a call of their own.
// The count is asserted first because the loop indexes both lists by the same i. A failed
// assertion leaves only this helper, and the test goes on.
void ExpectItems(const ui::MenuItem& menu, const std::vector<Item>& expected) {
    ASSERT_EQ(menu.children.size(), expected.size()) << menu.Name();
    for (size_t i = 0; i < expected.size(); ++i) {
        const ui::MenuItem& m = *menu.children[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(m.Name(), expected[i].name);
        EXPECT_EQ(m.Caption(), expected[i].caption);
        EXPECT_EQ(m.separator, std::string(expected[i].caption) == "-");
        EXPECT_EQ(m.visible, expected[i].visible);
    }
}

TEST(SystemMenu, ItemsInOrderWithTheirExactCaptions) {
    Shell t;
    t.Boot();
    Lader& m = t.map();
    // Hidden entries keep their place in the list: mnuDebug and the separators mnuHihun3G and
    // mnuHihun6Q are counted here although they are not visible.
    ExpectItems(m.mnuRoot, {{"mnuVis", "マップを非表示", true},
                            {"mnuDebug", "デバッグウィンドウの表示", false},
                            {"mnuSleep", "スリープモード", true},
                            {"mnuHihun6B", "-", true},
                            {"mnuScrn", "仮想画面", true},
                            {"mnuHihunF3", "-", true},
                            {"mnuGather", "ウィンドウを集める", true},
                            {"mnuBrkup", "ウィンドウを分散", true},
                            {"mnuHihun42", "-", true},
                            {"mnuRegetSize", "画面サイズを再取得", true},
                            {"mnuVisual", "Orvane", true},
                            {"mnuHihun3G", "-", false},
                            {"mnuHihun5E", "-", true},
                            {"mnuWndConfig", "ウィンドウコントローラ", true},
                            {"mnuHihun6Q", "-", false},
                            {"mnuConfig", "オプション", true},
                            {"mnuHihun7IG", "-", true},
                            {"mnuExit", "Orvane を終了", true}});
    ExpectItems(m.mnuScrn, {{"mnuReset", "初期位置へジャンプ", true}, {"mnuBack", "前のページへ戻る", true}});
    // The indented items start with one ideographic space (U+3000).
    ExpectItems(m.mnuVisual, {{"mnuIconFix", "位置固定", true},
                              {"mnuSetFPos", "\u3000位置を保存", true},
                              {"mnuResFPos", "\u3000位置を復元", true},
                              {"mnuHihunAEK", "-", true},
                              {"mnuFullMap", "フルスクリーン", true},
                              {"mnuHihun1L", "-", true},
                              {"mnuFixMap", "大きさを固定", true},
                              {"mnuSetMSize", "\u3000大きさを保存", true},
                              {"mnuResMSize", "\u3000大きさを復元", true},
                              {"mnuHihun2O", "-", true},
                              {"mnuFloatMap", "フロート", true},
                              {"mnuSetMPos", "\u3000相対位置を保存", true},
                              {"mnuResMPos", "\u3000相対位置を復元", true}});
}

struct State {
    const char* name;
    bool checked;
    bool enabled;
};

// Looks up each name in the root menu and its two submenus and checks only the entries listed, so
// a row can name just the items it is about. A name found nowhere stops the check before the null
// pointer is used.
void ExpectStates(Lader& m, const std::vector<State>& states) {
    for (const State& s : states) {
        const ui::MenuItem* item = nullptr;
        for (ui::MenuItem* menu : {&m.mnuRoot, &m.mnuScrn, &m.mnuVisual})
            for (ui::MenuItem* child : menu->children)
                if (child->Name() == s.name) item = child;
        ASSERT_NE(item, nullptr) << s.name;
        EXPECT_EQ(item->checked, s.checked) << s.name;
        EXPECT_EQ(item->enabled, s.enabled) << s.name;
    }
}

TEST(SystemMenu, StatesAtStartAndAfterTheSettingsAreRead) {
    struct Case {
        std::vector<std::string> file;  // empty: the first start
        std::vector<State> states;
    };
    const Case cases[] = {
        // The first start: the size is fixed, nothing else checked; the
        // float items are off with AutoPos, the default.
        {{},
         {{"mnuVis", false, true},       {"mnuSleep", false, true},      {"mnuGather", false, true},
          {"mnuIconFix", false, true},   {"mnuSetFPos", false, true},    {"mnuResFPos", false, true},
          {"mnuFixMap", true, true},     {"mnuSetMSize", false, false},  {"mnuResMSize", false, false},
          {"mnuFloatMap", false, true},  {"mnuSetMPos", false, false},   {"mnuResMPos", false, false},
          {"mnuExit", false, true}}},
        {{"IconFix=1"}, {{"mnuIconFix", true, true}, {"mnuSetFPos", false, false}, {"mnuResFPos", false, false}}},
        {{"MapResizable=0"}, {{"mnuFixMap", false, true}, {"mnuSetMSize", false, true}, {"mnuResMSize", false, true}}},
        {{"AutoPos=1"}, {{"mnuFloatMap", false, false}}},
        {{"AutoPos=0"}, {{"mnuFloatMap", false, true}}},
        // Nothing could bring a hidden map back: it cannot be hidden.
        {{"IconVis=0", "TrayIcon=0", "AutoPos=0"}, {{"mnuVis", false, false}, {"mnuFloatMap", false, false}}},
        {{"IconVis=0", "TrayIcon=1"}, {{"mnuVis", false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.empty() ? std::string("first start") : c.file[0]);
        Shell t;
        // With no lines no file is written at all, because the first start is the one without a
        // settings file; an empty file would be another case.
        if (!c.file.empty()) {
            std::string text;
            for (const std::string& line : c.file) text += line + "\r\n";
            t.s.sim.files.WriteFile(t.s.sim.files.PathOf("orvane.ini"), text);
        }
        t.Boot();
        ExpectStates(t.map(), c.states);
        // Holds in every row: none of these settings makes the debug entry visible.
        EXPECT_FALSE(t.map().mnuDebug.visible);
    }
}

// Each toggle, chosen twice, goes there and back with its companions.
TEST(SystemMenu, TogglesSwitchTheirCheckAndTheirCompanionItems) {
    // The commands take different parts of the program as arguments, so each is wrapped to take
    // the App; MnuFixMap and MnuSleep already do. The two lists are the states after the first and
    // the second call.
    struct Case {
        const char* name;
        std::function<void(App&)> command;
        std::vector<State> afterOnce, afterTwice;
    };
    const Case cases[] = {
        {"IconFix", [](App& a) { MnuIconFix(a.settings, a.lader()); },
         {{"mnuIconFix", true, true}, {"mnuSetFPos", false, false}, {"mnuResFPos", false, false}},
         {{"mnuIconFix", false, true}, {"mnuSetFPos", false, true}, {"mnuResFPos", false, true}}},
        {"FloatMap", [](App& a) { MnuFloatMap(a.state, a.lader(), a.mapView()); },
         {{"mnuFloatMap", true, true}, {"mnuSetMPos", false, true}, {"mnuResMPos", false, true}},
         {{"mnuFloatMap", false, true}, {"mnuSetMPos", false, false}, {"mnuResMPos", false, false}}},
        {"FixMap", MnuFixMap,
         {{"mnuFixMap", false, true}, {"mnuSetMSize", false, true}, {"mnuResMSize", false, true}},
         {{"mnuFixMap", true, true}, {"mnuSetMSize", false, false}, {"mnuResMSize", false, false}}},
        {"Sleep", MnuSleep, {{"mnuSleep", true, true}}, {{"mnuSleep", false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shell t;
        // AutoPos is on by default and keeps the float items disabled. The FloatMap row expects
        // them enabled, so it has to be off.
        t.PlantSettings({"AutoPos=0"});
        t.Boot();
        c.command(t.app);
        ExpectStates(t.map(), c.afterOnce);
        c.command(t.app);
        ExpectStates(t.map(), c.afterTwice);
    }
}

// The icon's pin is kept in the settings, the float only in the runtime state. AutoPos is at its
// default here, so mnuFloatMap is disabled, yet the command called directly still switches the
// float.
TEST(SystemMenu, TheSettingsBehindTheTogglesFollowThem) {
    Shell t;
    t.Boot();
    MnuIconFix(t.app.settings, t.app.lader());
    EXPECT_EQ(t.app.settings.IconFix, 1);
    MnuIconFix(t.app.settings, t.app.lader());
    EXPECT_EQ(t.app.settings.IconFix, 0);
    MnuFloatMap(t.app.state, t.app.lader(), t.app.mapView());
    EXPECT_EQ(t.st.map.FloatMap, 1);
    MnuFloatMap(t.app.state, t.app.lader(), t.app.mapView());
    EXPECT_EQ(t.st.map.FloatMap, 0);
}

TEST(SystemMenu, SleepModeHidesTheMapAndStopsThePollTickUntilChosenAgain) {
    Shell t;
    t.Boot();
    ASSERT_EQ(t.st.map.MapVisible, 1);
    MnuSleep(t.app);
    EXPECT_EQ(t.st.map.MapVisible, 0);
    EXPECT_FALSE(t.kit().TimerRunning(t.form().Timer1));
    // Boot has cleared the log, so an activation logged from here on would have to come from a
    // tick during sleep.
    t.world.SetForeground(t.editor);
    t.Ticks(3);
    EXPECT_EQ(t.LogCount("activated:"), 0u) << "no tick runs asleep";
    // Showing the map does not end sleep mode. Only the second MnuSleep does, and the ticks after
    // it log the editor's activation once, not once per tick.
    MnuVis(t.app.state, t.app.mapView(), t.app.ui());
    EXPECT_EQ(t.st.map.MapVisible, 1) << "the map can still be shown";
    MnuSleep(t.app);
    t.world.SetForeground(t.editor);
    t.Ticks(3);
    EXPECT_EQ(t.LogCount("activated:"), 1u);
}

TEST(SystemMenu, UnfixingTheSizeGivesASizingBorderAndTheStoredSize) {
    Shell t;
    t.Boot();
    Lader& m = t.map();
    // Reads the window's style afresh at each call, so the same check serves before and after the
    // border changes.
    const auto thick = [&] { return (t.world.Get(m.hWnd()).style & ws::kStyleThickFrame) != 0; };
    // The sizes are changed only after start, so the map does not have them yet and can get them
    // only from MnuFixMap.
    t.app.settings.MapWidth = 4200;
    t.app.settings.MapHeight = 3300;
    MnuFixMap(t.app);
    // MapResizable is 0 while the user can size the map and 1 while its size is fixed; mnuFixMap
    // is checked at 1.
    EXPECT_EQ(t.app.settings.MapResizable, 0);
    EXPECT_TRUE(thick());
    EXPECT_EQ(m.Width(), 4200);
    EXPECT_EQ(m.Height(), 3300);

    // The user sizes it; storing keeps that size, fixing again applies it.
    m.Move(m.Left(), m.Top(), 5100, 3600);
    MnuSetMSize(t.app.settings, t.app.lader());
    // Another size in between: the 5100 by 3600 found at the end can then come only from what
    // MnuSetMSize stored.
    m.Move(m.Left(), m.Top(), 3000, 3000);
    MnuFixMap(t.app);
    EXPECT_EQ(t.app.settings.MapResizable, 1);
    EXPECT_FALSE(thick());
    EXPECT_EQ(m.Width(), 5100);
    EXPECT_EQ(m.Height(), 3600);
}

TEST(SystemMenu, SavingTheIconPlacePinsItThere) {
    Shell t;
    t.Boot();
    t.form().Move(4500, 3000, t.form().Width(), t.form().Height());
    // Saving the place also turns the pin on, which checks mnuIconFix and disables the save and
    // restore items, just as choosing the pin itself does.
    MnuSetFPos(t.app.settings, t.app.lader(), t.app.form1());
    EXPECT_EQ(t.app.settings.IconLeft, 4500);
    EXPECT_EQ(t.app.settings.IconTop, 3000);
    ExpectStates(t.map(), {{"mnuIconFix", true, true}, {"mnuSetFPos", false, false}, {"mnuResFPos", false, false}});
    // Pinned: a tick brings the tile back from wherever it went.
    t.form().Move(600, 600, t.form().Width(), t.form().Height());
    // One tick is enough to bring a pinned tile back.
    t.Ticks();
    EXPECT_EQ(t.form().Left(), 4500);
    EXPECT_EQ(t.form().Top(), 3000);
}

TEST(SystemMenu, WithoutTheIconWindowTheMapStandsInForItsPlace) {
    Shell t;
    t.PlantSettings({"IconVis=0", "IconLeft=1500", "IconTop=900"});
    t.Boot();
    // With IconVis=0 the icon commands work on the map instead: saving reads the map's place into
    // IconLeft and IconTop, and restoring moves the map there.
    t.map().Move(6000, 4500, t.map().Width(), t.map().Height());
    MnuSetFPos(t.app.settings, t.app.lader(), t.app.form1());
    EXPECT_EQ(t.app.settings.IconLeft, 6000);
    EXPECT_EQ(t.app.settings.IconTop, 4500);
    // The saved place is the one the map has now, so other values are put in; otherwise a restore
    // that did nothing would pass as well.
    t.app.settings.IconLeft = 1500;
    t.app.settings.IconTop = 900;
    MnuResFPos(t.app.settings, t.app.form1(), t.app.mapView(), t.app.state);
    EXPECT_EQ(t.map().Left(), 1500);
    EXPECT_EQ(t.map().Top(), 900);
}

// The stored place is pulled back until 16 pixels of the tile remain on the screen. Left 1020
// becomes 1024 - 16 = 1008 and top 760 becomes 768 - 16 = 752, while past the left or top edge the
// place stops at -16. The first row lies well inside and is not changed.
TEST(SystemMenu, RestoringTheIconPlaceKeepsSixteenPixelsOnTheScreen) {
    struct Case {
        int32_t left, top;          // stored place, pixels
        int32_t wantLeft, wantTop;  // where the tile ends, pixels
    };
    // Screen 1024 x 768: the tile keeps 16 pixels of itself on it.
    const Case cases[] = {{100, 200, 100, 200}, {1020, 200, 1008, 200}, {100, 760, 100, 752},
                          {-40, 200, -16, 200}, {100, -30, 100, -16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        Shell t;
        t.Boot();
        // Places are stored in twips, 15 to a pixel here: 1020 pixels are stored as 15300 and must
        // come out as 1008 * 15 = 15120.
        t.app.settings.IconLeft = c.left * 15;
        t.app.settings.IconTop = c.top * 15;
        MnuResFPos(t.app.settings, t.app.form1(), t.app.mapView(), t.app.state);
        EXPECT_EQ(t.form().Left(), c.wantLeft * 15);
        EXPECT_EQ(t.form().Top(), c.wantTop * 15);
    }
}

TEST(SystemMenu, SavingTheMapPlaceStoresItsOffsetFromTheIconWindow) {
    Shell t;
    t.Boot();
    t.form().Move(1500, 1200, t.form().Width(), t.form().Height());
    t.map().Move(2250, 900, t.map().Width(), t.map().Height());
    // The offset is the map's place minus the icon window's: 2250 - 1500 = 750 and 900 - 1200 =
    // -300. It is negative when the map lies above or to the left of the tile.
    MnuSetMPos(t.app.settings, t.app.lader(), t.app.form1());
    EXPECT_EQ(t.app.settings.MapLeft, 750);
    EXPECT_EQ(t.app.settings.MapTop, -300);
}

TEST(SystemMenu, MeasuringAgainLeavesTheBusyGuardAsItWasAndThePollTickRunning) {
    Shell t;
    t.Boot();
    MnuRegetSize(t.app);
    // A depth left above zero would keep the poll tick waiting after the command. The activation
    // logged below shows that ticks still do their work.
    EXPECT_EQ(t.st.activity.BusyDepth(), 0);
    EXPECT_EQ(t.st.view.ViewPos, t.st.view.InitialViewPos);
    t.world.SetForeground(t.editor);
    t.Ticks(2);
    EXPECT_EQ(t.LogCount("activated:"), 1u);
}

TEST(SystemMenu, GatheringAndDistributingShowAHiddenMap) {
    for (auto command : {MnuGather, MnuBrkup}) {
        Shell t;
        t.Boot();
        // MnuVis is a toggle and the map is visible after start, so this call hides it.
        MnuVis(t.app.state, t.app.mapView(), t.app.ui());
        ASSERT_EQ(t.st.map.MapVisible, 0);
        command(t.app);
        EXPECT_EQ(t.st.map.MapVisible, 1);
    }
}

TEST(SystemMenu, TheOptionsItemStopsThePollWhileItsDialogIsOpen) {
    Shell t;
    t.Boot();
    ASSERT_TRUE(t.map().mnuConfig.enabled);
    // The checks inside the driver count only if it runs. This flag makes the test fail when the
    // dialog never opens, instead of passing with nothing checked.
    bool shown = false;
    // The driver plays the user while the modal dialog is open. It looks at the state in the
    // middle of the command, then presses Cancel, so that OpenSystemMenu can return and the state
    // afterwards can be compared.
    t.kit().modalDrivers["frmConfig"] = [&](ui::Form& f) {
        shown = true;
        EXPECT_FALSE(t.kit().TimerRunning(t.form().Timer1)) << "no poll tick while the dialog is open";
        EXPECT_EQ(t.st.map.MapVisible, 0) << "the map steps aside";
        static_cast<ui::Button*>(f.FindControl("cmdCan"))->Press();
    };
    t.kit().popupChoices = {"mnuConfig"};
    OpenSystemMenu(t.app);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(t.kit().TimerRunning(t.form().Timer1));
    EXPECT_EQ(t.st.map.MapVisible, 1);
    EXPECT_FALSE(t.kit().FindForm("frmConfig")) << "the dialog is unloaded when it closes";
}

TEST(SystemMenu, ClosingTheOptionsDialogInSleepModeLeavesThePollAsleep) {
    Shell t;
    t.Boot();
    // The choice is planted anew before each opening of the menu: sleep, then the options, then
    // sleep again to wake.
    t.kit().popupChoices = {"mnuSleep"};
    OpenSystemMenu(t.app);
    ASSERT_FALSE(t.kit().TimerRunning(t.form().Timer1));
    t.kit().modalDrivers["frmConfig"] = [](ui::Form& f) { static_cast<ui::Button*>(f.FindControl("cmdCan"))->Press(); };
    t.kit().popupChoices = {"mnuConfig"};
    OpenSystemMenu(t.app);
    // Opening the dialog stops the poll and closing it normally starts it again. Asleep, closing
    // must leave the timer stopped, so the restart has to depend on sleep mode.
    EXPECT_FALSE(t.kit().TimerRunning(t.form().Timer1)) << "sleep mode still stops the poll";
    t.kit().popupChoices = {"mnuSleep"};
    OpenSystemMenu(t.app);
    EXPECT_TRUE(t.kit().TimerRunning(t.form().Timer1));
}

// Sleep mode holds whichever popup it was chosen from, a right-click on the
// map while asleep included, until it is chosen again.
TEST(SystemMenu, SleepModeHoldsWhicheverPopupItWasChosenFrom) {
    struct Case {
        const char* popup;
        std::function<void(Shell&)> open;  // opens it; the menu answers with the planted choice
    };
    // The map's menu takes a full click, press and release at the same point, sent through the
    // toolkit rather than to a handler directly.
    const auto rightClickOnMap = [](Shell& t) {
        t.kit().MouseDown(t.map().pctLdr, ui::kRightButton, {300, 300});
        t.kit().MouseUp(t.map().pctLdr, ui::kRightButton, {300, 300});
    };
    const Case cases[] = {
        {"the icon window's menu", [](Shell& t) { OpenSystemMenu(t.app); }},
        {"the map's window menu", rightClickOnMap},
        {"the title-bar icon's picture", [](Shell& t) { t.caret().imgCaret.MouseUp(ui::kRightButton, 0, 30, 30); }},
        {"the title-bar icon's window", [](Shell& t) { t.caret().MouseUp(ui::kRightButton, 0, 30, 30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        Shell t;
        t.Boot([](Settings& s) { s.Caret = 1; });
        ASSERT_TRUE(t.kit().TimerRunning(t.form().Timer1));
        t.kit().popupChoices = {"mnuSleep"};
        c.open(t);
        // Exactly one menu has opened, so the sleep choice was taken from the popup this row is
        // about and not from another one.
        ASSERT_EQ(t.kit().popups.size(), 1u);
        EXPECT_TRUE(t.map().mnuSleep.checked);
        EXPECT_FALSE(t.kit().TimerRunning(t.form().Timer1)) << "asleep once the menu has closed";
        // Any popup opened while asleep leaves it asleep.
        t.kit().popupChoices = {""};
        // Two popups are opened while asleep, the map's and then the row's own. Neither may start
        // the timer again, and the ticks that follow must not do so later.
        rightClickOnMap(t);
        t.kit().popupChoices = {""};
        c.open(t);
        EXPECT_FALSE(t.kit().TimerRunning(t.form().Timer1)) << "a popup closed while asleep";
        t.Ticks(3);
        EXPECT_FALSE(t.kit().TimerRunning(t.form().Timer1));
        t.kit().popupChoices = {"mnuSleep"};
        c.open(t);
        EXPECT_FALSE(t.map().mnuSleep.checked);
        EXPECT_TRUE(t.kit().TimerRunning(t.form().Timer1)) << "awake once chosen again";
    }
}

TEST(SystemMenu, TheWindowControllerOpensAfreshEachTime) {
    Shell t;
    t.Boot();
    ASSERT_TRUE(t.map().mnuWndConfig.enabled);
    int unloads = 0;
    t.kit().popupChoices = {"mnuWndConfig"};
    OpenSystemMenu(t.app);
    // Taken once and used for both openings: after the second one it is this same form that must
    // be visible again.
    FrmWndCtl& dialog = t.app.frmWndCtl();
    EXPECT_TRUE(dialog.Visible());
    EXPECT_FALSE(dialog.IsModal()) << "the program goes on while it is open";
    // The form's own handler is kept and called from the counting one, so counting the unloads
    // does not replace the work done on closing.
    const auto unload = dialog.Unload;
    dialog.Unload = [&](bool& cancel) {
        ++unloads;
        if (unload) unload(cancel);
    };
    t.kit().popupChoices = {"mnuWndConfig"};
    OpenSystemMenu(t.app);
    EXPECT_EQ(unloads, 1) << "the open one is closed first";
    EXPECT_TRUE(dialog.Visible());
}

// Ending the program by the menu and ending the session are the same exit:
// the far window comes back, the settings file is written, code 0.
TEST(SystemMenu, ExitAndTheEndOfTheSessionGatherSaveAndEndWithZero) {
    // Each way out gets its own program, since the first exit has already gathered the windows and
    // removed the tray icon.
    for (const bool bySession : {false, true}) {
        SCOPED_TRACE(bySession ? "end of session" : "menu");
        Shell t;
        t.Boot();
        // Its left edge at 3000 is well beyond the 1024 pixels of the screen, so only gathering
        // can bring it into view. The scan after it makes the program take note of the new window
        // without waiting for a tick.
        const WindowHandle far = t.world.AddAppWindow("Far", "far", {3000, 100, 3300, 300}, 7);
        ScanNewWindows(t.app);
        // With the file gone, any text found in it at the end must have been written by the exit
        // itself.
        t.s.sim.files.DeleteFile(t.s.sim.files.PathOf("orvane.ini"));
        int code = -1;
        // The sim reports the program's end by throwing SimExit out of the call that caused it. If
        // nothing is thrown, the code stays -1 and the check for 0 fails.
        try {
            if (bySession) t.kit().EndSession();
            else {
                t.kit().popupChoices = {"mnuExit"};
                t.kit().TrayMouse(516);
            }
        } catch (const sim::SimExit& e) {
            code = e.code;
        }
        EXPECT_EQ(code, 0);
        // On the visible page again (the screen is 1024 pixels wide).
        EXPECT_LT(t.RectOf(far).left, 1024);
        EXPECT_GT(t.RectOf(far).right, 0);
        EXPECT_FALSE(t.s.FileText("orvane.ini").empty());
        // The tray icon has to be taken away on both ways out, not only when the exit is chosen
        // from its menu.
        EXPECT_FALSE(t.kit().trayIcon.has_value());
    }
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// Returns the whole "key=value" line without its line end, or an empty string if the key is
// absent. The CR LF in front of the key keeps a key from matching inside a longer one, so a key on
// the very first line is not found. In "[x]\r\nIconFix=1\r\n" the match is at 3, the next line end
// at 14, and 14 - 3 - 2 = 9 characters are taken from 5.
std::string LineOf(const std::string& file, const std::string& key) {
    const size_t at = file.find("\r\n" + key + "=");
    if (at == std::string::npos) return "";
    const size_t end = file.find("\r\n", at + 2);
    return file.substr(at + 2, end - at - 2);
}

// What shutdown stores goes through the menu's own commands, check marks
// included, so the next start finds the icon pinned where it was left.
TEST(SystemMenu, ShutdownStoresThroughTheCommandsAndTheFileKeepsTheirEffect) {
    Shell t;
    // An unpinned icon and a size left free, with the float turned on below, are the states in
    // which all three save items are enabled: icon place, map size and map offset. AutoPos=0 is
    // what lets the float items be enabled.
    t.PlantSettings({"IconFix=0", "MapResizable=0", "AutoPos=0"});
    t.Boot();
    MnuFloatMap(t.app.state, t.app.lader(), t.app.mapView());
    t.form().Move(4500, 3000, t.form().Width(), t.form().Height());
    t.map().Move(6000, 2400, 3900, 2700);
    // Called directly, EndProc returns here, so the check marks can still be read after the file
    // has been written. The icon was unpinned before, so IconFix=1 shows that saving its place
    // pinned it. The map's offset is 6000 - 4500 = 1500 and 2400 - 3000 = -600.
    EndProc(t.app);
    ExpectStates(t.map(), {{"mnuIconFix", true, true}, {"mnuSetFPos", false, false}, {"mnuResFPos", false, false}});
    const std::string file = t.s.FileText("orvane.ini");
    EXPECT_EQ(LineOf(file, "IconFix"), "IconFix=1");
    EXPECT_EQ(LineOf(file, "IconLeft"), "IconLeft=4500");
    EXPECT_EQ(LineOf(file, "IconTop"), "IconTop=3000");
    EXPECT_EQ(LineOf(file, "MapLeft"), "MapLeft=1500");  // the map's offset from the icon window
    EXPECT_EQ(LineOf(file, "MapTop"), "MapTop=-600");
    EXPECT_EQ(LineOf(file, "MapWidth"), "MapWidth=3900");
    EXPECT_EQ(LineOf(file, "MapHeight"), "MapHeight=2700");
}

}  // namespace
}  // namespace orv::test
