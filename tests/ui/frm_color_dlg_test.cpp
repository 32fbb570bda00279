/*
 * Checks the colour chooser from the outside: a test starts a simulated app, opens the dialog with
 * a starting colour and works its controls while it is open. Sliders, text boxes, preview and mode
 * buttons are compared during the run, since an edit through one has to reach the others. After
 * the dialog closes, Valid() and ColorRGB() tell whether the choice was accepted and which colour
 * came back. Colour numbers hold red in the lowest byte, so 0x0000FF is red.
 */
#include "ui/frm_color_dlg.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/sim_app.h"

namespace orv {
namespace {

struct Chooser {
    // Must stay the first member: members are initialised in this order, and both references below
    // are taken from it.
    test::SimApp s;
    FrmColorDlg& dlg = s.app->frmColorDlg();
    sim::SimToolkit& ui = s.sim.ui;

    // Shows the chooser with `start`; `act` works on it while it is open.
    void Pick(Color start, std::function<void()> act) {
        // The driver has to be in place before ShowModal, which runs it while the dialog is open.
        // It keeps its own copy of `act`.
        ui.modalDrivers["frmColorDlg"] = [act](ui::Form&) { act(); };
        dlg.DefaultColor(start);
        dlg.ShowModal();
    }
    std::array<int, 3> Sliders() const { return {dlg.vCol[0]->Value(), dlg.vCol[1]->Value(), dlg.vCol[2]->Value()}; }
    std::array<std::string, 3> Texts() const { return {dlg.txtCol[0]->Text(), dlg.txtCol[1]->Text(), dlg.txtCol[2]->Text()}; }
    Color Preview() const { return dlg.pctDesired->Picture().GetPixel(4, 4); }
};

TEST(FrmColorDlg, AnRgbColourOpensInCustomModeWithItsLevels) {
    Chooser c;
    c.Pick(0x00FF00, [&] {
        EXPECT_TRUE(c.dlg.optSys[1]->Value());
        EXPECT_EQ(c.Sliders(), (std::array<int, 3>{0, 255, 0}));
        EXPECT_EQ(c.Texts(), (std::array<std::string, 3>{"0", "255", "0"}));
        EXPECT_EQ(c.Preview(), 0x00FF00u);
        c.dlg.cmdOK->Press();
    });
    EXPECT_TRUE(c.dlg.Valid());
    EXPECT_EQ(c.dlg.ColorRGB(), 0x00FF00u);
}

TEST(FrmColorDlg, SystemColoursGiveTheirCurrentRgbValue) {
    struct Case {
        int entry;
        Color now;
    };
    for (const Case& k : {Case{1, 0x123456}, Case{24, 0xE1FFFF}, Case{15, 0x0A0B0C}}) {
        Chooser c;
        // Set before the dialog opens, as preview and sliders are compared with it: 0x123456 has
        // to give red 0x56, green 0x34, blue 0x12.
        c.ui.systemColors[k.entry] = k.now;
        c.Pick(0x000000, [&] {
            c.dlg.cboSysColor->SetListIndex(k.entry);
            EXPECT_TRUE(c.dlg.optSys[0]->Value());
            EXPECT_EQ(c.dlg.cboSysColor->ListIndex(), k.entry);
            EXPECT_EQ(c.dlg.GetColor(), 0x80000000u + static_cast<Color>(k.entry));
            EXPECT_EQ(c.Preview(), k.now);
            EXPECT_EQ(c.Sliders(), (std::array<int, 3>{RedOf(k.now), GreenOf(k.now), BlueOf(k.now)}));
            c.dlg.cmdOK->Press();
        });
        EXPECT_EQ(c.dlg.ColorRGB(), k.now) << "a plain RGB value, not a system colour reference";
    }
}

TEST(FrmColorDlg, ASystemColourBeyondTheListShowsTheFirstEntry) {
    Chooser c;
    c.Pick(0x80000000u + 30, [&] {
        EXPECT_EQ(c.dlg.cboSysColor->ListIndex(), 0);
        EXPECT_TRUE(c.dlg.optSys[0]->Value());
        c.dlg.cmdCan->Press();
    });
}

TEST(FrmColorDlg, TypedLevelsInRangeMoveTheSlidersOthersAreIgnored) {
    Chooser c;
    c.Pick(0x000000, [&] {
        // 300 is above 255 and -1 is below 0, so the slider keeps its 0 both times.
        c.dlg.txtCol[0]->SetText("300");
        EXPECT_EQ(c.dlg.vCol[0]->Value(), 0);
        c.dlg.txtCol[0]->SetText("-1");
        EXPECT_EQ(c.dlg.vCol[0]->Value(), 0);
        c.dlg.txtCol[0]->SetText("128");
        EXPECT_EQ(c.dlg.vCol[0]->Value(), 128);
        c.dlg.txtCol[2]->SetText("64.5");  // halves to even
        EXPECT_EQ(c.dlg.vCol[2]->Value(), 64);
        EXPECT_EQ(c.Preview(), Rgb(128, 0, 64));
        c.dlg.vCol[1]->UserScroll(200);
        EXPECT_EQ(c.dlg.txtCol[1]->Text(), "200");
        EXPECT_EQ(c.Preview(), Rgb(128, 200, 64));
        c.dlg.cmdOK->Press();
    });
    EXPECT_EQ(c.dlg.ColorRGB(), Rgb(128, 200, 64));
}

TEST(FrmColorDlg, PaletteBoxesGiveTheirColours) {
    struct Case {
        int box;
        Color color;
    };
    // pctPal(6 x column + row): column 1 row 2 is pure red, column 4 row 2 pure green.
    for (const Case& k : {Case{8, 0x0000FF}, Case{26, 0x00FF00}, Case{0, 0xFFFFFF}, Case{5, 0x000000},
                          Case{14, 0x0080FF}, Case{47, 0x400040}, Case{44, 0xFF00FF}}) {
        Chooser c;
        // The grey start differs from every listed colour, so a box that did nothing would be
        // noticed. Box 47 is 6 x 7 + 5: column 7, row 5.
        c.Pick(0x808080, [&] {
            c.dlg.pctPal[static_cast<size_t>(k.box)]->Click();
            c.dlg.cmdOK->Press();
        });
        EXPECT_EQ(c.dlg.ColorRGB(), k.color) << k.box;
        EXPECT_EQ(c.Sliders(), (std::array<int, 3>{RedOf(k.color), GreenOf(k.color), BlueOf(k.color)})) << k.box;
    }
}

TEST(FrmColorDlg, CancelReturnsTheDefaultAndIsNotValid) {
    Chooser c;
    // Three kinds of edit come before Cancel, so getting 0x336699 back shows that none of them
    // leaks into the result.
    c.Pick(0x336699, [&] {
        c.dlg.pctPal[8]->Click();
        c.dlg.cboSysColor->SetListIndex(3);
        c.dlg.txtCol[0]->SetText("10");
        c.dlg.cmdCan->Press();
    });
    EXPECT_FALSE(c.dlg.Valid());
    EXPECT_EQ(c.dlg.ColorRGB(), 0x336699u);
}

TEST(FrmColorDlg, TheCloseBoxLeavesItInvalid) {
    Chooser c;
    c.Pick(0x336699, [&] { c.dlg.BackendCloseRequested(); });
    EXPECT_FALSE(c.dlg.Valid());
    EXPECT_FALSE(c.dlg.IsLoaded());
}

}  // namespace
}  // namespace orv
