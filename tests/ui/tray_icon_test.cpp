// The notification-area icon: added with the tip, its mouse messages, and
// its return after the shell restarts.
#include <gtest/gtest.h>

#include "shell/startup.h"
#include "tests/ui/shell_fixture.h"
#include "ui/system_menu.h"
#include "ui/tray_icon.h"

namespace orv::test {
namespace {

TEST(TrayIcon, TheFirstStartShowsTheIconOfTheMainWindowWithTheProgramsTip) {
    Shell t;
    t.Boot();
    ASSERT_TRUE(t.kit().trayIcon.has_value());
    EXPECT_EQ(t.kit().trayIcon->window, t.form().hWnd());
    EXPECT_EQ(t.kit().trayIcon->tip, "Orvane");
}

TEST(TrayIcon, MouseMessagesActAsTheirTableSays) {
    enum Menu { kNoMenu, kMenu };
    struct Case {
        int message;
        int16_t iconVis;
        bool sleeping;
        bool formInFront;  // the icon window became the foreground window
        bool mapToggled;
        Menu menu;
    };
    // Messages 513 and 516 act on the press and 515 on the double-click; the releases 514 and 517
    // do nothing. With IconVis 0 a press brings no icon window forward, but the right press still
    // opens the menu.
    const Case cases[] = {
        {513, 1, false, true, false, kNoMenu},   // left press
        {513, 0, false, false, false, kNoMenu},
        {515, 1, false, false, true, kNoMenu},   // double-click: the map, even asleep
        {515, 0, false, false, true, kNoMenu},
        {515, 1, true, false, true, kNoMenu},
        {516, 1, false, true, false, kMenu},     // right press: the system menu
        {516, 0, false, false, false, kMenu},
        {512, 1, false, false, false, kNoMenu},  // anything else: nothing
        {514, 1, false, false, false, kNoMenu},
        {517, 1, false, false, false, kNoMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("message " + std::to_string(c.message) + " IconVis " + std::to_string(c.iconVis) +
                     (c.sleeping ? " asleep" : ""));
        Shell t;
        t.Boot([&](Settings& s) { s.IconVis = c.iconVis; });
        if (c.sleeping) MnuSleep(t.app);
        // Read after MnuSleep, which itself hides the map; read earlier, that change would be
        // counted as a toggle by the message.
        const int16_t mapBefore = t.st.map.MapVisible;
        // Notepad is put in front so that finding the icon window there can only be due to the
        // message.
        t.world.SetForeground(t.notepad);
        t.kit().TrayMouse(c.message);
        EXPECT_EQ(t.world.foreground == t.form().hWnd(), c.formInFront);
        EXPECT_EQ(t.st.map.MapVisible != mapBefore, c.mapToggled);
        // An assert, since popups[0] is read next.
        ASSERT_EQ(t.kit().popups.size(), c.menu == kMenu ? 1u : 0u);
        if (c.menu == kMenu) {
            EXPECT_EQ(t.kit().popups[0].form, "Form1");
            EXPECT_EQ(t.kit().popups[0].menu, "mnuRoot");
            EXPECT_EQ(t.kit().popups[0].defaultItem, "mnuVis");
        }
        EXPECT_EQ(t.st.activity.BusyDepth(), 0);
    }
}

TEST(TrayIcon, TheMenuOfTheIconRunsTheChosenCommandWhileThePollTickWaits) {
    Shell t;
    t.Boot();
    int16_t busyInside = -1;
    // The real gather is replaced by a probe that reads the busy depth from inside the command.
    // The starting -1 fails the test if the command never runs; 1 there and 0 afterwards show that
    // the guard is released once the menu is done.
    t.map().mnuGather.Click = [&] { busyInside = t.st.activity.BusyDepth(); };
    t.kit().popupChoices = {"mnuGather"};
    t.kit().TrayMouse(516);
    EXPECT_EQ(busyInside, 1);
    EXPECT_EQ(t.st.activity.BusyDepth(), 0);
}

TEST(TrayIcon, ComesBackWhenTheShellRestartsOnlyIfItWasShown) {
    Shell t;
    t.Boot();
    t.kit().RestartShell();
    ASSERT_TRUE(t.kit().trayIcon.has_value()) << "the icon is added again for the new shell";
    EXPECT_EQ(t.kit().trayIcon->tip, "Orvane");

    RemoveTrayIcon(t.app);
    EXPECT_FALSE(t.kit().trayIcon.has_value());
    // Counted after the removal: an equal count later shows that the restart did not even add the
    // icon for a moment, which its absence alone would not prove.
    const size_t adds = t.kit().trayAdds.size();
    t.kit().RestartShell();
    EXPECT_FALSE(t.kit().trayIcon.has_value()) << "a removed icon stays removed";
    EXPECT_EQ(t.kit().trayAdds.size(), adds);
}

TEST(TrayIcon, SettingsWithoutTheIconNeverShowIt) {
    Shell t;
    t.PlantSettings({"TrayIcon=0"});
    t.Boot();
    EXPECT_FALSE(t.kit().trayIcon.has_value());
    // A shell restart is another moment when the icon can be added, so the setting must hold there
    // as well.
    t.kit().RestartShell();
    EXPECT_FALSE(t.kit().trayIcon.has_value());
}

TEST(TrayIcon, ShutdownRemovesIt) {
    Shell t;
    t.Boot();
    // EndProc returns to the test, so the removal is its own work and not a side effect of the
    // process ending.
    EndProc(t.app);
    EXPECT_FALSE(t.kit().trayIcon.has_value());
}

}  // namespace
}  // namespace orv::test
