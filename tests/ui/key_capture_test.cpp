/*
 * Checks how key codes and modifier masks turn into what the options dialog's key page shows, and
 * back into settings. The first tests call the conversion functions directly. The later ones start
 * the program over the sim, work the controls inside the callback given to Open, press OK or
 * Cancel there, and read the settings once Open has returned. Two of them then call KeyPressed, to
 * see that the running program follows the newly stored keys and no longer the old ones.
 */
#include "ui/key_capture.h"

#include <gtest/gtest.h>

#include <string>

#include "input/hotkeys.h"
#include "tests/ui/config_fixture.h"

namespace orv {
namespace {

TEST(KeyName, Table) {
    struct Case {
        int code;
        const char* name;
    };
    // Two texts stand for codes without a name of their own: ">_<" and " *". The capture test
    // below shows the difference: 16, 17, 18, 91, 45 and 46 are ">_<" here and refused there,
    // while 186 is " *" and accepted. Many " *" rows sit just outside a named range, such as 47
    // and 58 around the digits 48 to 57.
    const Case cases[] = {
        {8, "BS"},      {9, "TAB"},     {13, "ENT"},     {27, "ESC"},    {32, "SPC"},    {33, "P-U"},
        {34, "P-D"},    {35, "END"},    {36, "HOM"},     {37, "←"},      {38, "↑"},      {39, "→"},
        {40, "↓"},      {106, "*(N)"},  {107, "+(N)"},   {108, "ENT(N)"}, {109, "-(N)"}, {110, ".(N)"},
        {111, "/(N)"},  {112, "F1"},    {123, "F12"},    {127, "F16"},   {96, "0(N)"},   {101, "5(N)"},
        {105, "9(N)"},  {65, "A"},      {81, "Q"},       {90, "Z"},      {48, "0"},      {57, "9"},
        {16, ">_<"},    {17, ">_<"},    {18, ">_<"},     {19, ">_<"},    {20, ">_<"},    {42, ">_<"},
        {44, ">_<"},    {45, ">_<"},    {46, ">_<"},     {91, ">_<"},    {92, ">_<"},    {144, ">_<"},
        {145, ">_<"},   {186, " *"},    {0, " *"},       {41, " *"},     {47, " *"},     {58, " *"},
        {64, " *"},     {93, " *"},      {95, " *"},     {128, " *"},    {255, " *"},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyName(c.code), c.name) << c.code;
    // A key just captured shows its code in hexadecimal where KeyName has only " *": 186 is 11 *
    // 16 + 10, so 0xBA. A named key keeps its name.
    EXPECT_EQ(CapturedKeyText(186), "(0xBA)");
    EXPECT_EQ(CapturedKeyText(7), "(0x7)");
    EXPECT_EQ(CapturedKeyText(123), "F12");
}

TEST(KeyPage, MasksBothWays) {
    struct Case {
        int16_t pageMask;
        bool shift, ctrl, alt, pageOn;
    };
    // Bits 1, 2 and 4 are Shift, Ctrl and Alt, and 256 marks the page keys as switched off. So 257
    // is Shift, off; 6 is Ctrl and Alt, on; 256 is no modifier, off.
    for (const Case& c : {Case{257, true, false, false, false}, Case{1, true, false, false, true},
                          Case{6, false, true, true, true}, Case{256, false, false, false, false}}) {
        Settings s;
        s.PageMask = c.pageMask;
        const KeyPageValues p = KeyPageFromSettings(s);
        EXPECT_EQ(p.pageMods, (std::array<bool, 3>{c.shift, c.ctrl, c.alt})) << c.pageMask;
        EXPECT_EQ(p.pageEnabled, c.pageOn) << c.pageMask;
        Settings out;
        ApplyKeyPage(p, out);
        EXPECT_EQ(out.PageMask, c.pageMask);
    }
    KeyPageValues p;
    // The four flags are Shift, Ctrl, Alt and Win, worth 1, 2, 4 and 8: Ctrl and Win give 2 + 8 =
    // 10.
    p.keyMods = {false, true, false, true};
    p.moveMods = FixEdgeScrollMods({false, false, false, true});
    Settings out;
    ApplyKeyPage(p, out);
    EXPECT_EQ(out.KeyMask, 10);
    EXPECT_EQ(out.MoveMask, 10) << "Win alone becomes Ctrl and Win";
    EXPECT_FALSE(HotkeysAllowed({false, false, false, false}));
}

TEST(KeyPage, JumpTargetsAreLimitedToTheGridUnlessBeyondTheListsAndUntouched) {
    struct Case {
        int16_t stored, edited, expected;
    };
    // hMulti 3: a chosen column beyond the grid is limited; a stored 12 that
    // no list can show stays when the page left it alone.
    for (const Case& c : {Case{0, 2, 2}, Case{0, 8, 3}, Case{12, 12, 12}, Case{12, 5, 3}, Case{5, 5, 3}, Case{2, 0, 0}}) {
        Settings s;
        s.hMulti = 3;
        s.JumpKeyX[6] = c.stored;
        // The page is filled from s and later applied to the same s, so the earlier stored value
        // is still there when the edited one arrives. The row 5, 5 shows that being untouched is
        // not enough: 5 is limited to 3, as only a value beyond the lists is kept.
        KeyPageValues p = KeyPageFromSettings(s);
        p.EditJumpX[6] = c.edited;
        ApplyKeyPage(p, s);
        EXPECT_EQ(s.JumpKeyX[6], c.expected) << c.stored << " -> " << c.edited;
    }
}

TEST(KeyCapture, CapturedKeysShowTheirNamesAndRefusedOnesBeep) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    o.Open([&](FrmConfig& f) {
        f.SelectPage(FrmConfig::kKeys);
        EXPECT_EQ(f.txtKey->Text(), "↑") << "Key_UP 38";
        f.txtKey->SetFocus();
        // Each refused key beeps once and leaves the box as it was, hence six beeps and the same
        // arrow.
        for (int refused : {16, 17, 18, 91, 45, 46}) o.ui.PressKey(refused), o.ui.ReleaseKey(refused);
        EXPECT_EQ(o.ui.beeps, 6);
        EXPECT_EQ(f.txtKey->Text(), "↑");
        o.ui.PressKey(101);
        EXPECT_EQ(f.txtKey->Text(), "5(N)");
        f.cboKeys->SetListIndex(1);
        o.ui.PressKey(186);
        EXPECT_EQ(f.txtKey->Text(), "(0xBA)");
        // Leaving the entry and coming back shows the stored key by KeyName, so 186 now reads "
        // *"; the hexadecimal text appears only at the capture itself.
        f.cboKeys->SetListIndex(2);
        EXPECT_EQ(f.txtKey->Text(), "←");
        f.cboKeys->SetListIndex(1);
        EXPECT_EQ(f.txtKey->Text(), " *");
        f.cboKeys->SetListIndex(3);
        o.ui.PressKey(81);  // Q for the move right
        // Key presses go to the box with the focus, so it has to move before F12 is pressed, or
        // the key would land in the action list's entry.
        f.txtJmp->SetFocus();
        f.cboJmp->SetListIndex(2);
        o.ui.PressKey(123);
        EXPECT_EQ(f.txtJmp->Text(), "F12");
        f.cmdOK->Press();
    });
    const Settings& s = o.app.settings;
    EXPECT_EQ(s.Key_UP, 101);
    EXPECT_EQ(s.Key_DOWN, 186);
    EXPECT_EQ(s.Key_RIGHT, 81);
    EXPECT_EQ(s.JumpKeyCode[2], 123);
    EXPECT_TRUE(o.IniHas("Key_DOWN=186"));
    // The new key drives the hotkey handler; the old one no longer does.
    const int32_t x = o.app.state.view.ViewPos.x;
    // The old key, 39, goes first and must leave the view alone, so that the step of 81 is
    // measured from the same x.
    const int ctrlAlt = ui::kCtrlBit | ui::kAltBit;
    KeyPressed(o.app, 39, ctrlAlt);
    EXPECT_EQ(o.app.state.view.ViewPos.x, x);
    KeyPressed(o.app, 81, ctrlAlt);
    EXPECT_EQ(o.app.state.view.ViewPos.x, x + 4 * o.app.state.MoveUnit);
}

// The back key is the last entry of the action list, set as the others are.
TEST(KeyCapture, TheBackKeyIsSetOnTheKeyPage) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    o.Open([&](FrmConfig& f) {
        f.SelectPage(FrmConfig::kKeys);
        f.cboKeys->SetListIndex(f.cboKeys->Count() - 1);
        EXPECT_EQ(f.cboKeys->Item(f.cboKeys->ListIndex()), "前のページへ戻る");
        EXPECT_EQ(f.txtKey->Text(), "B");
        f.txtKey->SetFocus();
        o.ui.PressKey(70);
        EXPECT_EQ(f.txtKey->Text(), "F");
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.settings.Key_BACK, 70);
    EXPECT_TRUE(o.IniHas("Key_BACK=70"));
    // Going back needs a page to go back to. The move makes one, and the assertion after it keeps
    // the later comparisons from passing on a view that never moved.
    const Point before = o.app.state.view.ViewPos;
    ASSERT_TRUE(o.app.commands.Run("move", {1, 0, 0, ""}, CommandSource::Companion).Done());
    ASSERT_NE(o.app.state.view.ViewPos, before);
    const int ctrlAlt = ui::kCtrlBit | ui::kAltBit;
    KeyPressed(o.app, 66, ctrlAlt);
    EXPECT_NE(o.app.state.view.ViewPos, before) << "B no longer goes back";
    KeyPressed(o.app, 70, ctrlAlt);
    EXPECT_EQ(o.app.state.view.ViewPos, before);
}

TEST(KeyCapture, ModifierRules) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    // 6 is Ctrl (2) and Alt (4), so two clicks are needed to clear the last modifier, which also
    // switches the hotkeys off.
    o.app.settings.KeyMask = 6;
    o.app.settings.MoveMask = 0;
    o.Open([&](FrmConfig& f) {
        ASSERT_EQ(f.chkKME->Value(), 1);
        f.chkKMM[1]->UserClick();
        EXPECT_EQ(f.chkKME->Value(), 1) << "Alt is still held";
        f.chkKMM[2]->UserClick();
        EXPECT_EQ(f.chkKME->Value(), 0) << "the last modifier went";
        f.chkKME->UserClick();
        EXPECT_EQ(f.chkKME->Value(), 0) << "no hotkeys without a modifier";
        // Win alone is not accepted for the edge scroll: checking it checks Ctrl too, which is
        // stored as 8 + 2 = 10. The page keys end as Shift and off, 1 + 256 = 257.
        f.chkMMM[3]->UserClick();
        EXPECT_EQ(f.chkMMM[1]->Value(), 1);
        f.chkPMM[0]->SetValue(1);
        f.chkPME->SetValue(0);
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.settings.KeyEnabled, 0);
    EXPECT_EQ(o.app.settings.KeyMask, 0);
    EXPECT_EQ(o.app.settings.MoveMask, 10);
    EXPECT_EQ(o.app.settings.PageMask, 257);
}

TEST(KeyCapture, LoadingAStoredWinOnlyMaskRunsNoRule) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    // Both masks are states the rules would not let a click produce: Win alone, and hotkeys on
    // without a modifier. They must show as stored, since the rules run on the user's clicks and
    // not while the page is filled.
    o.app.settings.MoveMask = 8;
    o.app.settings.KeyMask = 0;
    o.app.settings.KeyEnabled = 1;
    o.Open([&](FrmConfig& f) {
        EXPECT_EQ(f.chkMMM[1]->Value(), 0);
        EXPECT_EQ(f.chkKME->Value(), 1) << "filling the page changes nothing by itself";
        f.cmdCan->Press();
    });
}

TEST(KeyCapture, EachJumpKeyRemembersItsPage) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    o.Open([&](FrmConfig& f) {
        f.cboJmp->SetListIndex(3);
        f.cboJmpX->SetListIndex(5);
        f.cboJmpY->SetListIndex(2);
        f.cboJmp->SetListIndex(4);
        EXPECT_EQ(f.cboJmpX->ListIndex(), 0);
        f.cboJmp->SetListIndex(3);
        EXPECT_EQ(f.cboJmpX->ListIndex(), 5);
        EXPECT_EQ(f.cboJmpY->ListIndex(), 2);
        // A grid of 6 columns would have room for column 5, but the jump target is limited by the
        // grid before this change, so 3 is stored.
        f.txtHMulti->SetText("6");
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.settings.JumpKeyX[3], 3) << "limited by the grid in force before OK";
    EXPECT_EQ(o.app.settings.JumpKeyY[3], 2);
}

}  // namespace
}  // namespace orv
