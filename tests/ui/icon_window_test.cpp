// The icon window: its tile's picture and colours, dragging it, its clicks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "input/hotkeys.h"
#include "tests/ui/shell_fixture.h"

namespace orv::test {
namespace {

void Put16(std::string& b, uint32_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A 4 x 4 icon file, all red but its top-left pixel, which is transparent:
// by the AND mask (24 bits per pixel) or by its alpha (32 bits per pixel).
std::string RedIconWithAHole(uint32_t bpp) {
    const uint32_t stride = (4 * bpp / 8 + 3) & ~3u, maskStride = 4;
    std::string dib;
    Put32(dib, 40);
    Put32(dib, 4);
    Put32(dib, 8);  // colour rows and mask rows
    Put16(dib, 1);
    Put16(dib, bpp);
    for (int i = 0; i < 6; ++i) Put32(dib, 0);
    for (int fileRow = 0; fileRow < 4; ++fileRow) {  // bottom-up: the last row is the top
        const bool top = fileRow == 3;
        std::string row;
        for (int x = 0; x < 4; ++x) {
            row += std::string("\x00\x00\xFF", 3);  // blue, green, red
            if (bpp == 32) row += (top && x == 0) ? '\x00' : '\xFF';
        }
        row.resize(stride, '\0');
        dib += row;
    }
    for (int fileRow = 0; fileRow < 4; ++fileRow) {
        std::string row(maskStride, '\0');
        if (bpp == 24 && fileRow == 3) row[0] = static_cast<char>(0x80);
        dib += row;
    }
    std::string file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 1);
    file += '\x04';
    file += '\x04';
    file += '\x00';
    file += '\x00';
    Put16(file, 1);
    Put16(file, bpp);
    Put32(file, static_cast<uint32_t>(dib.size()));
    Put32(file, 22);
    return file + dib;
}

TEST(IconWindow, TheTileShowsItsColourThroughTheTransparentPartsOfThePicture) {
    for (const uint32_t bpp : {24u, 32u}) {
        SCOPED_TRACE(std::to_string(bpp) + " bits per pixel");
        Shell t;
        t.s.sim.files.WriteFile(t.s.sim.files.PathOf("form.ico"), RedIconWithAHole(bpp));
        t.PlantSettings({"IconVis=1"});
        t.Boot();
        const auto shown = [&] { return t.form().pctMain.Shown(33, 33); };
        constexpr Color kRed = Rgb(255, 0, 0);
        // Another program in front: the idle colour through the hole and
        // around the picture; the picture itself unchanged.
        EXPECT_EQ(shown().GetPixel(0, 0), kIdleColour);
        EXPECT_EQ(shown().GetPixel(1, 0), kRed);
        EXPECT_EQ(shown().GetPixel(3, 3), kRed);
        EXPECT_EQ(shown().GetPixel(20, 20), kIdleColour);
        // The icon window in front: the focus colour.
        t.world.SetForeground(t.form().hWnd());
        t.Ticks();
        EXPECT_EQ(shown().GetPixel(0, 0), kFocusColour);
        EXPECT_EQ(shown().GetPixel(1, 0), kRed);
        EXPECT_EQ(shown().GetPixel(20, 20), kFocusColour);
    }
}

// While the hotkey's modifiers are held the tile says the keys are taken,
// and says so no longer once they are let go. (It takes them only when the
// system refused the program's combinations to it.)
TEST(IconWindow, TheTileShowsTheFocusColourWhileTheHotkeyIsHeld) {
    Shell t;
    t.Boot();
    for (const HotkeyChord& chord : HotkeyChords(t.app.settings))
        t.s.sim.ui.hotkeysHeldElsewhere.push_back({chord.modifiers, chord.keyCode});
    SyncHotkeys(t.app);
    const auto corner = [&] { return t.form().pctMain.Shown(33, 33).GetPixel(32, 32); };
    ASSERT_EQ(corner(), kIdleColour);
    t.world.SetKey(ws::kVkControl, true);
    t.world.SetKey(ws::kVkLControl, true);
    t.world.SetKey(ws::kVkMenu, true);
    t.world.SetKey(ws::kVkLMenu, true);
    for (int i = 0; i < 4; ++i) {
        t.Ticks();
        EXPECT_EQ(corner(), kFocusColour) << "tick " << i;
    }
    for (int vk : {ws::kVkControl, ws::kVkLControl, ws::kVkMenu, ws::kVkLMenu}) t.world.SetKey(vk, false);
    t.Ticks(2);
    EXPECT_EQ(corner(), kIdleColour);
    EXPECT_EQ(t.world.foreground, t.notepad) << "the keyboard went back";
}

TEST(IconWindow, DraggingMovesTheTileByThePointerAndAPinnedTileSpringsBack) {
    Shell t;
    t.Boot([](Settings& s) {
        s.IconFix = 1;
        s.IconLeft = 3000;
        s.IconTop = 1500;
    });
    t.Ticks();
    Form1& f = t.form();
    ASSERT_EQ(f.Left(), 3000);
    f.pctMain.MouseDown(ui::kLeftButton, 0, 150, 150);
    // Twips inside the tile; the tile moves by the pointer's way from the press.
    f.pctMain.MouseMove(ui::kLeftButton, 0, 300, 210);
    EXPECT_EQ(f.Left(), 3150);
    EXPECT_EQ(f.Top(), 1560);
    f.pctMain.MouseMove(ui::kLeftButton, 0, 105, 150);
    EXPECT_EQ(f.Left(), 3105);
    EXPECT_EQ(f.Top(), 1560);
    t.Ticks(2);
    EXPECT_EQ(f.Left(), 3105) << "no pinning while the tile is held";
    f.pctMain.MouseUp(ui::kLeftButton, 0, 105, 150);
    EXPECT_TRUE(t.kit().popups.empty());
    f.pctMain.MouseMove(0, 0, 600, 600);
    EXPECT_EQ(f.Left(), 3105) << "a move after the release drags nothing";
    t.Ticks();
    EXPECT_EQ(f.Left(), 3000);
    EXPECT_EQ(f.Top(), 1500);
}

TEST(IconWindow, TheRightButtonOpensTheSystemMenuAtTheTile) {
    Shell t;
    t.Boot();
    int16_t busyInside = -1;
    t.map().mnuBrkup.Click = [&] { busyInside = t.st.activity.BusyDepth(); };
    t.kit().popupChoices = {"mnuBrkup"};
    t.form().pctMain.MouseDown(ui::kRightButton, 0, 100, 100);
    t.form().pctMain.MouseUp(ui::kRightButton, 0, 100, 100);
    ASSERT_EQ(t.kit().popups.size(), 1u);
    EXPECT_EQ(t.kit().popups[0].form, "Form1");
    EXPECT_EQ(t.kit().popups[0].defaultItem, "mnuVis");
    EXPECT_EQ(busyInside, 1) << "the poll tick waits while the menu's command runs";
    EXPECT_EQ(t.st.activity.BusyDepth(), 0);
}

TEST(IconWindow, DoubleClickingTheTileTogglesTheMapExceptAsleep) {
    Shell t;
    t.Boot();
    ASSERT_EQ(t.st.map.MapVisible, 1);
    t.form().pctMain.DblClick();
    EXPECT_EQ(t.st.map.MapVisible, 0);
    t.form().pctMain.DblClick();
    EXPECT_EQ(t.st.map.MapVisible, 1);
    MnuSleep(t.app);
    ASSERT_EQ(t.st.map.MapVisible, 0);
    t.form().pctMain.DblClick();
    EXPECT_EQ(t.st.map.MapVisible, 0);
}

}  // namespace
}  // namespace orv::test
