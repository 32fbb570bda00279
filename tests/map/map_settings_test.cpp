// The map as the settings file describes it, after a real start over the sim.
#include <gtest/gtest.h>

#include <string>

#include "ui/form1.h"
#include "tests/map/map_fixture.h"
#include "tests/settings/settings_fixture.h"

namespace orv::test {
namespace {

// Starts the whole application over the sim with an edited settings file and checks that the map
// window took each value on. WithLine swaps one value in the default text; the first test chains
// five such edits, writes the result as orvane.ini and only then calls Start. Every case builds
// its own SimApp, so no window or call record carries over. The second test starts without
// touching the file and looks at the window's styles and at what closing does.
std::string WithLine(std::string text, const std::string& key, const std::string& value) {
    // The line break and the "=" pin the whole key, so a longer key that merely ends in the same
    // word does not match. A key on the very first line would not be found.
    const std::string from = "\r\n" + key + "=";
    const size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error(key + " is not in the default file");
    // On a last line without a line break this is npos; the count below is then huge and replace
    // cuts it to the rest of the text.
    const size_t end = text.find("\r\n", at + from.size());
    return text.replace(at + from.size(), end - at - from.size(), value);
}

TEST(MapFromSettings, OpacityButtonsColoursAndSizingBorder) {
    struct Case {
        const char* what;
        bool layered;
        std::string transparency, buttons, colorMode, deskColor, resizable;
        // Percent x 255 / 100 without the fraction: 80 gives 204, 25 gives 63 (from 63.75).
        int expectedAlpha;  // -1: no call
        bool buttonsShown;
        Color back, label;
        bool sizingBorder;
    };
    // DeskColor is written blue, green, red.
    const Case cases[] = {
        {"translucent, no buttons, dark", true, "80", "0", "1", "200000", "1", 204, false, 0x200000, 0xFFFFFF, false},
        {"opaque, buttons, light, sizable", true, "25", "1", "1", "F0F0F0", "0", 63, true, 0xF0F0F0, 0x000000, true},
        {"no layered windows: no opacity at all", false, "80", "1", "0", "000000", "1", -1, true,
         Rgb(0x3A, 0x6E, 0xA5), 0xFFFFFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimApp s;
        s.world().layered = c.layered;
        std::string text = DefaultFileText();
        text = WithLine(text, "Transparency", c.transparency);
        text = WithLine(text, "MapButtons", c.buttons);
        text = WithLine(text, "ColorMode", c.colorMode);
        text = WithLine(text, "DeskColor", c.deskColor);
        text = WithLine(text, "MapResizable", c.resizable);
        ASSERT_TRUE(s.sim.files.WriteFile(s.sim.files.PathOf("orvane.ini"), text));
        ASSERT_TRUE(s.Start());
        Lader& map = s.app->lader();
        const auto& alpha = s.sim.ws.layeredAlpha;
        if (c.expectedAlpha < 0) {
            EXPECT_TRUE(s.world().CallsOf(sim::SimCall::Kind::SetLayered).empty());
        } else {
            // at() below throws for a window without an opacity, so its presence is asserted
            // first.
            ASSERT_TRUE(alpha.count(map.hWnd()));
            EXPECT_EQ(alpha.at(map.hWnd()), c.expectedAlpha);
            EXPECT_EQ(alpha.at(s.app->form1().hWnd()), c.expectedAlpha);
        }
        EXPECT_EQ(map.ButtonsShown(), c.buttonsShown);
        EXPECT_EQ(map.cmdLR1.Visible(), c.buttonsShown);
        EXPECT_EQ(map.pctLdr.Picture().GetPixel(3, 3), c.back);
        EXPECT_EQ(map.lblClass.foreColor, c.label);
        EXPECT_EQ((s.world().Get(map.hWnd()).style & ws::kStyleThickFrame) != 0, c.sizingBorder);
    }
}

TEST(MapWindow, UntitledNotInTheTaskbarAndOnlyHiddenWhenClosed) {
    SimApp s;
    ASSERT_TRUE(s.Start());
    Lader& map = s.app->lader();
    const sim::SimWindow& w = s.world().Get(map.hWnd());
    EXPECT_EQ(w.style & ws::kStyleCaption, 0u);
    // A tool window gets no taskbar button.
    EXPECT_NE(w.exStyle & ws::kExStyleToolWindow, 0u);
    ASSERT_TRUE(map.Visible());
    const WindowHandle handle = map.hWnd();
    map.BackendCloseRequested();
    EXPECT_TRUE(map.IsLoaded());
    EXPECT_FALSE(map.Visible());
    // The same handle shows that the window was kept, not destroyed and made again.
    EXPECT_EQ(map.hWnd(), handle);
}

}  // namespace
}  // namespace orv::test
