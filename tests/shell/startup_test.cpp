/*
 * Runs the program's start-up against a simulated system and checks what it leaves behind. The tag
 * function is called directly with a table of versions; the other tests go through SimApp. Each of
 * those arranges the simulated world first (system version, earlier instance, queued message box
 * answers, open windows), because Start reads it while it runs. Afterwards they inspect the
 * application's state and debug log, the recorded message boxes and the simulated windows.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "ui/form1.h"
#include "map/lader.h"
#include "platform/toolkit.h"
#include "ui/frm_caret.h"
#include "tests/support/sim_app.h"
#include "tracking/window_filters.h"

namespace orv {
namespace {

// Versions without a name fall back to "platform;major.minor", so {2, 10, 0} gives "2;10.0". The
// platform takes part in the match: {2, 5, 1} is "WinXP" but {3, 5, 1} is "3;5.1". Platform 0
// gives "Win32s" for both versions tried.
TEST(GetOSType, TagTable) {
    struct Case {
        OsVersion version;
        const char* tag;
    };
    const Case cases[] = {
        {{0, 3, 10}, "Win32s"}, {{0, 9, 99}, "Win32s"}, {{1, 4, 0}, "Win95"}, {{1, 4, 10}, "Win98"},
        {{1, 4, 90}, "WinME"},  {{2, 3, 51}, "WinNT3"}, {{2, 4, 0}, "WinNT4"}, {{2, 5, 0}, "Win2k"},
        {{2, 5, 1}, "WinXP"},   {{2, 5, 2}, "2;5.2"},   {{2, 6, 0}, "2;6.0"},  {{2, 10, 0}, "2;10.0"},
        {{1, 5, 0}, "1;5.0"}, {{3, 5, 1}, "3;5.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetOSType(c.version), c.tag) << c.version.platformId << " " << c.version.major << "." << c.version.minor;
}

TEST(Startup, LogsTheOsTagAndEnablesThePollTimerLast) {
    test::SimApp s;
    s.world().version = {2, 6, 0};
    ASSERT_TRUE(s.Start());
    EXPECT_EQ(s.app->state.OSType, "2;6.0");
    // The leading space and the line end pin the whole field, so a longer tag that merely starts
    // with 2;6.0 would not match.
    EXPECT_NE(s.app->state.DebugLogText.find(" OSType:2;6.0\r\n"), std::string::npos);
    EXPECT_TRUE(s.sim.ui.messageBoxes.empty()) << "a system outside the table asks nothing";
    EXPECT_TRUE(s.sim.ui.TimerRunning(s.app->form1().Timer1));
    EXPECT_EQ(s.app->form1().Timer1.Interval(), 200u);
    EXPECT_EQ(s.app->state.caret.CaretShown, 0);
    EXPECT_TRUE(s.app->frmCaret().IsLoaded());
}

TEST(Startup, FirstStartShowsTheProgramsOwnIconInTheIconWindow) {
    test::SimApp s;
    ASSERT_TRUE(s.Start());
    const Image icon = s.sim.ui.ApplicationIcon();
    const Image shown = s.app->form1().pctMain.Shown(33, 33);
    // Each sampled pixel must sit at the same coordinates in both images, so a shifted or scaled
    // icon shows up as a difference.
    for (const Point p : {Point{0, 0}, Point{5, 5}, Point{16, 20}, Point{31, 31}})
        EXPECT_EQ(shown.GetPixel(p.x, p.y), icon.GetPixel(p.x, p.y)) << p.x << "," << p.y;
}

TEST(Startup, SecondInstanceEndsAtOnceAndSilently) {
    test::SimApp s;
    s.sim.ui.previousInstance = true;
    EXPECT_FALSE(s.Start());
    EXPECT_TRUE(s.sim.ui.messageBoxes.empty());
    EXPECT_TRUE(s.app->state.DebugLogText.empty()) << "nothing of the start-up ran";
    EXPECT_FALSE(s.app->lader().IsLoaded()) << "the map window was never made";
    // IsLoaded is the form's own answer; this looks in the simulated system for a window of the
    // map's class.
    for (WindowHandle h : s.world().ZOrder()) EXPECT_NE(s.world().Get(h).className, "Orvane_Lader");
}

TEST(Startup, UnsupportedSystemAsksAndEndsOnNo) {
    for (const OsVersion v : {OsVersion{0, 3, 10}, OsVersion{2, 3, 51}}) {
        // A fresh application per version, so the box count and the log start empty each time.
        test::SimApp s;
        s.world().version = v;
        s.sim.ui.messageBoxAnswers = {ui::mb::kIdNo};
        EXPECT_FALSE(s.Start());
        // An assertion rather than an expectation, because element 0 is read next.
        ASSERT_EQ(s.sim.ui.messageBoxes.size(), 1u);
        const auto& box = s.sim.ui.messageBoxes[0];
        EXPECT_EQ(box.text, "現在のシステムでの実行は期待できません.\r\n起動してみますか？");
        EXPECT_EQ(box.title, "Orvane");
        // The low four bits of a message box style hold the button set; icon and default-button
        // flags lie above them.
        EXPECT_EQ(box.style & 0xF, ui::mb::kYesNo);
        EXPECT_TRUE(s.app->state.DebugLogText.empty()) << "No ends the program without any further effect";
    }
}

TEST(Startup, UnsupportedSystemAnsweredYesContinuesAfterAReportRequest) {
    test::SimApp s;
    s.world().version = {2, 3, 51};
    // One answer is queued for two boxes: only the first asks a question, the second has just an
    // OK button.
    s.sim.ui.messageBoxAnswers = {ui::mb::kIdYes};
    ASSERT_TRUE(s.Start());
    ASSERT_EQ(s.sim.ui.messageBoxes.size(), 2u);
    EXPECT_EQ(s.sim.ui.messageBoxes[1].text, "正常動作が確認されたらサポート板までご報告お願いします。");
    EXPECT_EQ(s.sim.ui.messageBoxes[1].title, "Orvane");
    EXPECT_EQ(s.sim.ui.messageBoxes[1].style & 0xF, ui::mb::kOk);
    EXPECT_NE(s.app->state.DebugLogText.find("OSType:WinNT3"), std::string::npos);
    EXPECT_TRUE(s.sim.ui.TimerRunning(s.app->form1().Timer1));
}

// Windows open at start are entered with their executables: the first table
// is built once the process interface is known, so a screen saver open at
// start does not count as movable.
TEST(Startup, WindowsOpenAtStartGetTheirExecutableNames) {
    test::SimApp s;
    const WindowHandle memo = s.world().AddAppWindow("Notepad", "memo", {100, 100, 500, 400}, 2000, "notepad.exe");
    const WindowHandle saver = s.world().AddAppWindow("SaverWnd", "saver", {0, 0, 1024, 768}, 3000, "bubbles.scr");
    ASSERT_TRUE(s.Start());
    const WindowEntry* memoEntry = nullptr;
    const WindowEntry* saverEntry = nullptr;
    // Entries are found by handle, so the test does not depend on the table's order; a pointer
    // left null means the window was never entered.
    for (int i = 0; i < s.app->WindowCount; ++i) {
        const WindowEntry& e = s.app->WindowTable[static_cast<size_t>(i)];
        if (e.Handle == memo) memoEntry = &e;
        if (e.Handle == saver) saverEntry = &e;
    }
    ASSERT_NE(memoEntry, nullptr);
    ASSERT_NE(saverEntry, nullptr);
    EXPECT_EQ(memoEntry->ExeName, "notepad.exe");
    EXPECT_EQ(saverEntry->ExeName, "bubbles.scr");
    EXPECT_TRUE(IsMovableWindow(s.app->windowFacts(), *memoEntry));
    EXPECT_FALSE(IsMovableWindow(s.app->windowFacts(), *saverEntry));
    const std::string& log = s.app->state.DebugLogText;
    const size_t chosen = log.find("GetExe:2");
    ASSERT_NE(chosen, std::string::npos);
    EXPECT_GT(log.find("NewWindow Notepad"), chosen) << "the first table is built after the process interface is chosen";
}

// When the measuring window goes, the system hands the foreground to the
// window below it: that must be one of the program's own, never another
// program's window, whose thread would get an activation it may take only
// after the program has moved on to its own windows. Started, the map has the
// foreground.
TEST(Startup, TheMeasuringWindowHandsTheForegroundToTheProgramsOwnWindow) {
    test::SimApp s;
    sim::SimWorld& world = s.world();
    world.handsOnForeground = true;
    // Added before the start, so it is already on the desktop when the measuring window goes.
    const WindowHandle memo = world.AddAppWindow("Notepad", "memo", {100, 100, 500, 400}, 2000, "notepad.exe");
    bool measured = false, memoInFront = false;
    world.onCall = [&](const sim::SimCall& call) {
        // Tested before the flag is set below, so the hiding call itself is not judged, only the
        // calls after it.
        if (measured && world.foreground == memo) memoInFront = true;
        const sim::SimWindow* w = world.Find(call.window);
        if (call.kind == sim::SimCall::Kind::ShowWindow && call.flags == static_cast<uint32_t>(ws::kShowHide) && w &&
            w->title == "screen size check of ORVANE")
            measured = true;
    };
    ASSERT_TRUE(s.Start());
    // The hook captures local variables by reference, and the simulated world outlives them
    // because it was declared first; it must not be called once they are gone.
    world.onCall = nullptr;
    // Without a recognised hide, memoInFront could never become true and the next check would pass
    // without proving anything.
    ASSERT_TRUE(measured);
    EXPECT_FALSE(memoInFront) << "the foreground passed to another program's window";
    EXPECT_EQ(world.foreground, s.app->lader().hWnd());
    EXPECT_TRUE(world.Get(s.app->form1().hWnd()).style & ws::kStyleVisible);
}

}  // namespace
}  // namespace orv
