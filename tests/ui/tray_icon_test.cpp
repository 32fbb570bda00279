// The notification-area icon: added with the tip, its mouse messages, and
// its return after the shell restarts.
#include <gtest/gtest.h>

#include <vector>

#include "shell/startup.h"
#include "tests/ui/shell_fixture.h"
#include "ui/system_menu.h"
#include "ui/tray_icon.h"
#include "ui/tray_picture.h"
#include "vscreen/screen_move.h"

namespace orv::test {
namespace {

// Drives the notification-area icon end to end. Each test builds its own Shell, plants any
// settings before Boot, acts on the program (a move, a tick, a mouse message, a shell restart) and
// then reads what the kit recorded. There, trayIcon is the icon now shown, empty when there is
// none, and trayAdds grows by one tip each time the shell is told of a page change. A move reaches
// the icon only at a tick, so tests call Ticks between ScreenMove and their checks.
TEST(TrayIcon, TheFirstStartShowsTheIconOfTheMainWindowWithThePageInItsTip) {
    Shell t;
    t.Boot();
    ASSERT_TRUE(t.kit().trayIcon.has_value());
    EXPECT_EQ(t.kit().trayIcon->window, t.form().hWnd());
    EXPECT_EQ(t.kit().trayIcon->tip, "Orvane — 2, 2") << "3 x 3 pages, the middle one in view";
}

// Cells of the icon by hand from the drawing rule: a frame line at the edge,
// parting lines at index * (size - 1) / count, a cell between two lines.
struct Span {
    // Half-open: end is the coordinate of the next line. Three columns in 16 pixels have lines at
    // 0, 5, 10 and 15, so the cells are 1 to 5, 6 to 10 and 11 to 15.
    int32_t begin, end;
};
// The page counts from 0 while name and tip count from 1: page {2, 0} is "3, 1".
struct PictureCase {
    const char* name;
    int dpi;
    int16_t columns, rows;
    Point page;  // moved to, from 0
    int32_t size;
    std::vector<Span> columnSpans, rowSpans;
};

// Looks up column and row separately; a pixel on a line in either direction is frame, even inside
// a cell in the other. For the first case, (12, 2) is column 2, row 0 and so lit, while (5, 2) is
// frame.
Color ExpectedPixel(const PictureCase& c, int32_t x, int32_t y) {
    auto cellOf = [](const std::vector<Span>& spans, int32_t v) {
        for (size_t i = 0; i < spans.size(); ++i)
            if (v >= spans[i].begin && v < spans[i].end) return static_cast<int>(i);
        return -1;
    };
    const int column = cellOf(c.columnSpans, x), row = cellOf(c.rowSpans, y);
    if (column < 0 || row < 0) return kTrayFrame;
    return column == c.page.x && row == c.page.y ? kTrayPageLit : kTrayPageUnlit;
}

TEST(TrayIcon, ThePictureIsTheGridWithThePageInViewLitAtTheSystemsSize) {
    // Line positions round down, so cells can differ by a pixel: four rows in 16 pixels have lines
    // at 0, 3, 7, 11 and 15, which leaves the first row two pixels high and the others three.
    const PictureCase cases[] = {
        {"3 x 3 at 96 DPI, page 3, 1", 96, 3, 3, {2, 0}, 16, {{1, 5}, {6, 10}, {11, 15}}, {{1, 5}, {6, 10}, {11, 15}}},
        {"3 x 3 at 96 DPI, page 1, 3", 96, 3, 3, {0, 2}, 16, {{1, 5}, {6, 10}, {11, 15}}, {{1, 5}, {6, 10}, {11, 15}}},
        {"2 x 4 at 96 DPI, page 2, 3", 96, 2, 4, {1, 2}, 16, {{1, 7}, {8, 15}}, {{1, 3}, {4, 7}, {8, 11}, {12, 15}}},
        {"3 x 3 at 144 DPI, page 2, 2", 144, 3, 3, {1, 1}, 24, {{1, 7}, {8, 15}, {16, 23}}, {{1, 7}, {8, 15}, {16, 23}}},
        {"2 x 4 at 144 DPI, page 1, 4", 144, 2, 4, {0, 3}, 24, {{1, 11}, {12, 23}},
         {{1, 5}, {6, 11}, {12, 17}, {18, 23}}},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Shell t;
        t.world.dpi = {c.dpi, c.dpi};
        t.PlantSettings({"[Action]", "hMulti=" + std::to_string(c.columns), "vMulti=" + std::to_string(c.rows)});
        t.Boot();
        const Size page = t.st.metrics.ScreenSize;
        // Takes a position in pixels, hence index times page size. In the 3 x 3 case at 144 DPI
        // the target is the page already in view, so there the picture from the start is checked.
        ScreenMove(t.app, c.page.x * page.w, c.page.y * page.h);
        t.Ticks(1);
        ASSERT_TRUE(t.kit().trayIcon.has_value());
        const Image& icon = t.kit().trayIcon->icon;
        EXPECT_TRUE(t.kit().trayIcon->ownPicture);
        // Size mismatches end the test here, before the loop reads pixels by the expected size.
        ASSERT_EQ(icon.Width(), c.size);
        ASSERT_EQ(icon.Height(), c.size);
        // Counts every mismatch but reports just the first three, so a wholly wrong picture
        // doesn't flood the output.
        int wrong = 0;
        for (int32_t y = 0; y < c.size; ++y)
            for (int32_t x = 0; x < c.size; ++x)
                if (icon.GetPixel(x, y) != ExpectedPixel(c, x, y) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y;
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(t.kit().trayIcon->tip,
                  "Orvane — " + std::to_string(c.page.x + 1) + ", " + std::to_string(c.page.y + 1));
    }
}

// The shell is told at the next tick, not within the move: it answers on its
// own time, and a move must not wait on another program.
TEST(TrayIcon, ThePageChangeAloneTellsTheShellAtTheNextTick) {
    Shell t;
    t.Boot();
    const Size page = t.st.metrics.ScreenSize;
    // Counted after Boot, so that adds made during the start don't matter below.
    const size_t adds = t.kit().trayAdds.size();
    t.Ticks(5);
    EXPECT_EQ(t.kit().trayAdds.size(), adds) << "ticks on the same page change nothing";
    ScreenMove(t.app, 0, 0);
    EXPECT_EQ(t.kit().trayAdds.size(), adds) << "not within the move";
    t.Ticks(1);
    ASSERT_EQ(t.kit().trayAdds.size(), adds + 1);
    EXPECT_EQ(t.kit().trayAdds.back(), "Orvane — 1, 1");
    t.Ticks(3);
    ScreenMove(t.app, 0, 0);
    t.Ticks(2);
    EXPECT_EQ(t.kit().trayAdds.size(), adds + 1) << "a move to the page in view is no change";
    // Column 2, row 1 from 0, which the tip shows as "3, 2".
    ScreenMove(t.app, 2 * page.w, page.h);
    t.Ticks(1);
    ASSERT_EQ(t.kit().trayAdds.size(), adds + 2);
    EXPECT_EQ(t.kit().trayAdds.back(), "Orvane — 3, 2");
}

TEST(TrayIcon, WithThePageOffTheIconIsTheWindowsWithTheProgramsName) {
    Shell t;
    t.PlantSettings({"[Visual Settings]", "TrayPage=0"});
    t.Boot();
    ASSERT_TRUE(t.kit().trayIcon.has_value());
    EXPECT_EQ(t.kit().trayIcon->tip, "Orvane");
    EXPECT_FALSE(t.kit().trayIcon->ownPicture);
    // With no page to draw, the picture is the form's own icon.
    EXPECT_EQ(t.kit().trayIcon->icon, t.form().Icon());
    const size_t adds = t.kit().trayAdds.size();
    ScreenMove(t.app, 0, 0);
    t.Ticks(2);
    EXPECT_EQ(t.kit().trayAdds.size(), adds) << "no page to follow";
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
    // IconVis decides only whether a press brings the icon window forward; the map and the menu
    // respond with either value.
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
        // Read after the sleep command, so only a change made by the mouse message counts as a
        // toggle.
        const int16_t mapBefore = t.st.map.MapVisible;
        // Another window is put in front first; otherwise the form might already be there and the
        // check would prove nothing.
        t.world.SetForeground(t.notepad);
        t.kit().TrayMouse(c.message);
        EXPECT_EQ(t.world.foreground == t.form().hWnd(), c.formInFront);
        EXPECT_EQ(t.st.map.MapVisible != mapBefore, c.mapToggled);
        ASSERT_EQ(t.kit().popups.size(), c.menu == kMenu ? 1u : 0u);
        if (c.menu == kMenu) {
            EXPECT_EQ(t.kit().popups[0].form, "Form1");
            EXPECT_EQ(t.kit().popups[0].menu, "mnuRoot");
            EXPECT_EQ(t.kit().popups[0].defaultItem, "mnuVis");
        }
        // Every message, the menu's included, must leave the busy depth balanced.
        EXPECT_EQ(t.st.activity.BusyDepth(), 0);
    }
}

TEST(TrayIcon, TheMenuOfTheIconRunsTheChosenCommandWhileThePollTickWaits) {
    Shell t;
    t.Boot();
    // Starts at -1 to tell a command that never ran from one that ran at depth 0.
    int16_t busyInside = -1;
    t.map().mnuGather.Click = [&] { busyInside = t.st.activity.BusyDepth(); };
    // Names the item the kit picks when the menu pops up, so the handler runs within TrayMouse.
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
    EXPECT_EQ(t.kit().trayIcon->tip, "Orvane — 2, 2");
    EXPECT_TRUE(t.kit().trayIcon->ownPicture);

    RemoveTrayIcon(t.app.form1(), t.app.ui());
    EXPECT_FALSE(t.kit().trayIcon.has_value());
    // Comparing the count as well shows that the restart didn't even try an add.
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
    // A restart is the other way an icon could appear, so the setting must hold there too.
    t.kit().RestartShell();
    EXPECT_FALSE(t.kit().trayIcon.has_value());
}

TEST(TrayIcon, ShutdownRemovesIt) {
    Shell t;
    t.Boot();
    EndProc(t.app);
    EXPECT_FALSE(t.kit().trayIcon.has_value());
}

TEST(TrayIcon, TheTipNamesThePageWhenItHasAName) {
    Shell t;
    // Names run row by row: the fifth entry, index 4 = 1 * 3 + 1, is page 2, 2 and the sixth is
    // page 3, 2. The four empty ones before them leave page 1, 1 unnamed, so its tip ends after
    // the numbers.
    t.PlantSettings({"PageNames=||||Mail|Web"});  // the centre page, the one right of it
    t.Boot();
    EXPECT_EQ(t.kit().trayIcon->tip, "Orvane — 2, 2: Mail");
    // One page width right of the current view, in the same row.
    ScreenMove(t.app, t.st.view.ViewPos.x + t.st.metrics.ScreenSize.w, t.st.view.ViewPos.y);
    t.Ticks(1);
    EXPECT_EQ(t.kit().trayIcon->tip, "Orvane — 3, 2: Web");
    ScreenMove(t.app, 0, 0);
    t.Ticks(1);
    EXPECT_EQ(t.kit().trayIcon->tip, "Orvane — 1, 1");
}

}  // namespace
}  // namespace orv::test
