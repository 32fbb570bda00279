// The title-bar icon: which windows get it, where it sits, the map beside
// it, and its clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "map/map_window.h"
#include "tests/ui/shell_fixture.h"

namespace orv::test {
namespace {

void WithCaret(Settings& s) { s.Caret = 1; }

TEST(TitleBarIcon, OnlyPlainApplicationWindowsAreItsHosts) {
    struct Case {
        const char* className;
        uint32_t style;
        bool plain;
    };
    constexpr uint32_t kNormal = ws::kStyleVisible | ws::kStyleCaption;
    const Case cases[] = {
        {"Notepad", kNormal, true},
        {"Notepad", ws::kStyleVisible | 0x00800000, true},  // a border bit of the caption is enough
        {"Notepad", ws::kStyleVisible, false},               // no caption
        {"Notepad", ws::kStyleCaption, false},               // hidden
        {"Notepad", kNormal | ws::kStyleMinimize, false},
        {"#32770", kNormal, false},                          // a dialog box
        {"Shell_TrayWnd", kNormal, false},                   // the taskbar
        {"ExploreWClass_Shell", kNormal, false},
        {"BaseBar", kNormal, false},
        {"Winamp v1.x", kNormal, false},
        {"MyFakeDesktop", kNormal, false},
        {"DV2ControlHost", kNormal, false},
        {"  Editor  ", kNormal, true},
    };
    Shell t;
    t.Boot();
    for (const Case& c : cases) {
        sim::SimWindow w;
        w.className = c.className;
        w.style = c.style;
        w.rect = {10, 10, 300, 200};
        const WindowHandle h = t.world.AddWindow(w);
        EXPECT_EQ(IsPlainAppWindow(t.app.ws(), h), c.plain) << c.className << " style " << std::hex << c.style;
    }
}

// Standard metrics: 4-pixel frames, 18-pixel caption buttons; the icon is a
// caption button less a pixel on each side, 16 pixels wide.
TEST(TitleBarIcon, SitsLeftOfTheThreeCaptionButtonsOnePixelBelowTheBorder) {
    for (const int16_t spacing : {0, 1}) {
        SCOPED_TRACE("CaretSpacing " + std::to_string(spacing));
        Shell t;
        // Every window that comes to the front.
        std::vector<WindowHandle> fronts;
        auto toolkit = t.world.onForegroundChange;
        t.world.onForegroundChange = [&](WindowHandle from, WindowHandle to) {
            fronts.push_back(to);
            if (toolkit) toolkit(from, to);
        };
        t.Boot([&](Settings& s) {
            s.Caret = 1;
            s.CaretSpacing = spacing;
        });
        const WindowHandle w = t.world.AddAppWindow("Editor2", "doc", {300, 120, 800, 500}, 4000);
        t.world.SetForeground(w);
        t.Ticks();
        ASSERT_TRUE(t.caret().Visible());
        const Rect r = t.RectOf(t.caret().hWnd());
        EXPECT_EQ(r.left, 800 - 4 - 54 - 20 * spacing - 16);
        EXPECT_EQ(r.top, 120 + 4 + 1);
        EXPECT_EQ(r.Width(), 16);
        EXPECT_EQ(t.world.foreground, w);
        EXPECT_EQ(std::count(fronts.begin(), fronts.end(), t.caret().hWnd()), 0)
            << "the icon appears without taking the focus, not even for a moment (a click in progress would be lost)";
        EXPECT_NE(t.world.Get(t.caret().hWnd()).exStyle & ws::kExStyleTopmost, 0u);
    }
}

TEST(TitleBarIcon, FollowsTheWindowAndLeavesForDialogsTheTaskbarAndMinimisedWindows) {
    Shell t;
    t.Boot(WithCaret);
    sim::SimWindow dialog;
    dialog.className = "#32770";
    dialog.rect = {200, 200, 400, 300};
    const WindowHandle box = t.world.AddWindow(dialog);
    sim::SimWindow bar;
    bar.className = "Shell_TrayWnd";
    bar.rect = {0, 728, 1024, 768};
    const WindowHandle taskbar = t.world.AddWindow(bar);

    t.world.SetForeground(t.editor);
    t.Ticks();
    ASSERT_TRUE(t.caret().Visible());
    EXPECT_EQ(t.LogCount("navi-tip:"), 0u) << "shown on notepad already: going to another window logs nothing";
    // The window moves: the icon goes with it on the next tick.
    t.world.Get(t.editor).rect = {250, 180, 750, 530};
    t.Ticks();
    EXPECT_EQ(t.RectOf(t.caret().hWnd()).left, 750 - 4 - 54 - 16);
    EXPECT_EQ(t.RectOf(t.caret().hWnd()).top, 185);
    // While the window stays, the icon is not moved again.
    t.world.ClearCalls();
    t.Ticks();
    EXPECT_TRUE(t.world.MovesOf(t.caret().hWnd()).empty());

    for (const WindowHandle other : {box, taskbar}) {
        t.world.SetForeground(other);
        t.Ticks();
        EXPECT_FALSE(t.caret().Visible()) << t.world.Get(other).className;
        EXPECT_EQ(t.st.caret.CaretShown, 0);
        t.world.SetForeground(t.editor);
        t.Ticks();
        EXPECT_TRUE(t.caret().Visible());
    }
    t.world.Get(t.editor).style |= ws::kStyleMinimize;
    t.Ticks();
    EXPECT_FALSE(t.caret().Visible()) << "minimised";
    t.world.Get(t.editor).style &= ~ws::kStyleMinimize;
    t.Ticks();
    EXPECT_TRUE(t.caret().Visible());
    // Each showing again logs one line; staying shown logs nothing more.
    EXPECT_EQ(t.LogCount("navi-tip:Editor\r\n"), 3u);
    EXPECT_EQ(t.LogCount("navi-tip:"), 3u);
}

TEST(TitleBarIcon, NeverShowsWithTheSettingOff) {
    Shell t;
    t.Boot();
    t.world.SetForeground(t.editor);
    t.Ticks(3);
    EXPECT_FALSE(t.caret().Visible());
    EXPECT_EQ(t.LogCount("navi-tip:"), 0u);
}

// Screen 1024 x 768 (twips: 15 per pixel). With AutoPos the map opens
// towards the middle of the screen; otherwise at the stored offset.
TEST(TitleBarIcon, PlacesTheMapBesideItself) {
    struct Case {
        int32_t caretLeft, caretTop;  // twips
        int16_t autoPos;
        int32_t wantLeft, wantTop;  // twips, with the map 3000 x 2400 and the icon 240 x 240
    };
    const Case cases[] = {
        {1500, 1500, 1, 1500 + 240, 1500},               // upper left: right of it, tops level
        {12000, 1500, 1, 12000 - 3000, 1500},            // right half: left of it
        {1500, 9000, 1, 1740, 9000 + 240 - 2400},        // lower half: bottoms level
        {12000, 9000, 1, 9000, 9000 + 240 - 2400},
        {1500, 1500, 0, 1500 + 555, 1500 + 300},         // the stored offset MapLeft, MapTop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.caretLeft) + "," + std::to_string(c.caretTop) + " AutoPos " +
                     std::to_string(c.autoPos));
        Shell t;
        t.Boot([&](Settings& s) {
            s.Caret = 1;
            s.AutoPos = c.autoPos;
            s.MapLeft = 555;
            s.MapTop = 300;
        });
        t.caret().Move(c.caretLeft, c.caretTop, 240, 240);
        t.map().Move(t.map().Left(), t.map().Top(), 3000, 2400);
        t.app.mapView().PlaceAtCaret();
        EXPECT_EQ(t.map().Left(), c.wantLeft);
        EXPECT_EQ(t.map().Top(), c.wantTop);
        EXPECT_EQ(t.st.map.MapAtCaret, 1);
    }
}

TEST(TitleBarIcon, WithTheSettingOffTheMapIsNotPlacedAtIt) {
    Shell t;
    t.Boot();
    const int32_t left = t.map().Left();
    t.caret().Move(9000, 6000, 240, 240);
    t.app.mapView().PlaceAtCaret();
    EXPECT_EQ(t.map().Left(), left);
    EXPECT_EQ(t.st.map.MapAtCaret, 0);
}

TEST(TitleBarIcon, ClicksPlaceTheMapOpenTheMenuAndToggleTheMap) {
    Shell t;
    t.Boot(WithCaret);
    t.world.SetForeground(t.editor);
    t.Ticks();
    FrmCaret& c = t.caret();
    ASSERT_TRUE(c.Visible());

    c.imgCaret.MouseDown(ui::kLeftButton, 0, 30, 30);
    EXPECT_EQ(t.st.caret.CaretClicked, 1);
    c.imgCaret.MouseUp(ui::kLeftButton, 0, 30, 30);
    EXPECT_EQ(t.st.map.MapAtCaret, 1);
    EXPECT_TRUE(t.kit().popups.empty());

    bool pollRanDuringMenu = true;
    t.map().mnuBrkup.Click = [&] { pollRanDuringMenu = t.kit().TimerRunning(t.form().Timer1); };
    t.kit().popupChoices = {"mnuBrkup"};
    c.imgCaret.MouseUp(ui::kRightButton, 0, 30, 30);
    ASSERT_EQ(t.kit().popups.size(), 1u);
    EXPECT_EQ(t.kit().popups[0].form, "frmCaret");
    EXPECT_EQ(t.kit().popups[0].defaultItem, "mnuVis");
    EXPECT_FALSE(pollRanDuringMenu) << "the poll tick waits while its menu is open";
    EXPECT_TRUE(t.kit().TimerRunning(t.form().Timer1));

    const int16_t before = t.st.map.MapVisible;
    c.imgCaret.DblClick();
    EXPECT_NE(t.st.map.MapVisible, before);
    c.DblClick();
    EXPECT_EQ(t.st.map.MapVisible, before);
}

// Clicking the icon brings it forward; it stays, as the user is working with it.
TEST(TitleBarIcon, StaysWhileTheUserWorksWithIt) {
    Shell t;
    t.Boot(WithCaret);
    t.world.SetForeground(t.editor);
    t.Ticks();
    t.caret().imgCaret.MouseDown(ui::kLeftButton, 0, 30, 30);
    t.world.SetForeground(t.caret().hWnd());
    t.Ticks(2);
    EXPECT_TRUE(t.caret().Visible());
}

}  // namespace
}  // namespace orv::test
