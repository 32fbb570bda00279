/*
 * Builds the controls of the options dialog: the page labels across the top, six pages of
 * settings, and the buttons that stay outside the pages. BuildPages drives the work and calls one
 * builder per page. Each builder creates its controls through OnPage, which also files them in
 * that page's list, then places them and binds their translatable texts to texts_, so that
 * ApplyTexts can word them anew. The click and key handlers are attached here too, but no setting
 * is read while building. The key, colour and page name handlers work on the dialog's own copies,
 * not on the settings.
 */
#include "ui/frm_config.h"

#include <string>

#include "core/app.h"
#include "vscreen/mascot_groups.h"
#include "vscreen/screen_metrics.h"

// The five pages of the options dialog and the controls around them, laid
// out in twips of the dialog's client area and created in tab order.
namespace orv {

namespace {

// Option groups of the form (0 is left free).
enum OptionGroup { kInitPosGroup = 1, kLaderTypeGroup = 2, kMikireGroup = 3 };

using ui::Text;

// The position in this table is the list index in cboKeys and so the index into keyPage.EditKeys:
// KeysActionUp is 0, KeysActionBack is 9. Moving an entry would attach its name to another
// action's key.
constexpr Text kActionNames[] = {Text::KeysActionUp,      Text::KeysActionDown,    Text::KeysActionLeft,
                                 Text::KeysActionRight,   Text::KeysActionHome,    Text::KeysActionShowMap,
                                 Text::KeysActionFullMap, Text::KeysActionExit,    Text::KeysActionMenu,
                                 Text::KeysActionBack};
// Entry i captions cmdCS[i], which edits EditColors[i], so the order has to match that array.
constexpr Text kColorButtonNames[] = {Text::ColorsBackground,   Text::ColorsScreenFrame, Text::ColorsWindow,
                                      Text::ColorsWindow2,      Text::ColorsActiveWindow, Text::ColorsFixedWindow,
                                      Text::ColorsPageDivider};
// Plain strings rather than Text values: these captions are not bound to texts_ and read the same
// in both languages. A row with three boxes uses the first three names.
const char* const kModifierNames[] = {"Shift", "Ctrl", "Alt", "Win"};

}  // namespace

// Meant to run once for a form. OnPage appends to pages_, so a second run would leave two sets of
// controls in each page's list while the members point at the newer set. Creation order matters
// here because it is the tab order.
void FrmConfig::BuildPages() {
    // The page labels, left to right, with short lines between them.
    static constexpr Text kPageNames[] = {Text::ConfigPageGeneral, Text::ConfigPageDisplay, Text::ConfigPageKeys,
                                          Text::ConfigPageColors, Text::ConfigPageOther,  Text::ConfigPageNames};
    // A step of 1160 with a width of 1080 leaves a gap of 80 between labels. The sixth label
    // starts at 120 + 5 * 1160 = 5920 and ends at 7000, just inside the right edge of the page
    // frames at 7050.
    constexpr int32_t kLabelStep = 1160, kLabelWidth = 1080;
    for (int k = 0; k < kPageCount; ++k) {
        // k is the place from the left and i the page shown there. At k = 2, i is 3, so the
        // colours label stands at 120 + 2 * 1160 = 2440, before the keys label. Names, handlers
        // and lblPage go by i; only positions go by k.
        const int i = kLabelOrder[static_cast<size_t>(k)];
        ui::Label* label = NewControl<ui::Label>("lblPage", i);
        texts_.Caption(*label, kPageNames[i]);
        label->centered = true;
        label->Move(120 + k * kLabelStep, 90, kLabelWidth, 285);
        // i is captured by value because the handler runs long after this loop variable is gone.
        label->Click = [this, i] { SelectPage(i); };
        lblPage[static_cast<size_t>(i)] = label;
        if (k > 0) {
            ui::Label* line = NewControl<ui::Label>("linPage", k);
            line->SetBackColor(0x808080);
            line->Move(120 + k * kLabelStep - (kLabelStep - kLabelWidth) / 2 - 8, 60, 15, 345);
        }
    }
    BuildGeneralPage();
    BuildDisplayPage();
    BuildKeyPage();
    BuildColorPage();
    BuildOtherPage();
    BuildNamesPage();

    // From here on the controls come from NewControl directly, not OnPage, so they are in no
    // page's list and belong to the dialog as a whole.
    lblCopyRight = NewControl<ui::Label>("lblCopyRight");
    lblCopyRight->Move(120, 4200, 6930, 255);
    cmdPW = NewControl<ui::Button>("cmdPW");
    texts_.Caption(*cmdPW, Text::ConfigWindowController);
    cmdPW->Move(120, 4530, 2700, 405);
    cmdOK = NewControl<ui::Button>("cmdOK");
    texts_.Caption(*cmdOK, Text::ConfigOk);
    cmdOK->isDefault = true;
    cmdOK->Move(4470, 4530, 1215, 405);
    cmdCan = NewControl<ui::Button>("cmdCan");
    texts_.Caption(*cmdCan, Text::ConfigCancel);
    cmdCan->isCancel = true;
    cmdCan->Move(5835, 4530, 1215, 405);

    cmdPW->Click = [this] { OpenWindowControllerOver(); };
    cmdOK->Click = [this] { cmdOK_Click(); };
    cmdCan->Click = [this] { cmdCan_Click(); };
}

// Frames are created before the controls that lie on them, but they are not their parents: every
// position is in the dialog's coordinates, so moving a frame means moving its contents as well.
void FrmConfig::BuildGeneralPage() {
    constexpr int p = kGeneral;
    auto* frame = OnPage<ui::Frame>(p, "fraAction");
    texts_.Caption(*frame, Text::GeneralBehaviour);
    frame->Move(120, 540, 4470, 3570);
    // The label's index is the number of controls the page already holds, taken before OnPage adds
    // the label. That keeps indexes distinct without a counter: the first label follows the frame
    // and gets 1, the next follows a label and a list and gets 3. They are therefore not
    // consecutive, and they shift when controls are inserted.
    auto label = [&](Text text, int32_t l, int32_t t, int32_t w) {
        auto* c = OnPage<ui::Label>(p, "lblGeneral", static_cast<int>(pages_[p].size()));
        texts_.Caption(*c, text);
        c->Move(l, t, w, 270);
        return c;
    };
    label(Text::GeneralMoveStep, 270, 870, 1500);
    cboPull = OnPage<ui::ComboBox>(p, "cboPull");
    // The number goes in beside its text, so an entry carries its value and the list index need
    // not stand for it. The index would not serve: here it runs 0, 1, 2 for 8, 16, 32.
    for (int v : {8, 16, 32}) cboPull->AddItem(std::to_string(v), v);
    cboPull->Move(1800, 825, 1050, 330);
    label(Text::GeneralPixels, 2925, 870, 900);
    label(Text::GeneralInterval, 270, 1290, 1500);
    cboInt = OnPage<ui::ComboBox>(p, "cboInt");
    // Longest interval first, so a higher index means a shorter interval.
    for (int v : {5000, 1000, 500, 200, 110}) cboInt->AddItem(std::to_string(v), v);
    cboInt->Move(1800, 1245, 1050, 330);
    label(Text::GeneralMilliseconds, 2925, 1290, 900);
    label(Text::GeneralInitialView, 270, 1710, 4200);
    // Button 1 is created before button 0 because it stands on the left and tab order follows
    // creation. The array index is the button's number, not its place on the screen.
    optIVPos[1] = OnPage<ui::OptionButton>(p, "optIVPos", 1, kInitPosGroup);
    texts_.Caption(*optIVPos[1], Text::GeneralTopLeft);
    optIVPos[1]->Move(450, 1995, 1500, 285);
    optIVPos[0] = OnPage<ui::OptionButton>(p, "optIVPos", 0, kInitPosGroup);
    texts_.Caption(*optIVPos[0], Text::GeneralCentre);
    optIVPos[0]->Move(2025, 1995, 2400, 285);
    auto check = [&](const char* name, Text text, int32_t l, int32_t t, int32_t w) {
        auto* c = OnPage<ui::CheckBox>(p, name);
        texts_.Caption(*c, text);
        c->Move(l, t, w, 285);
        return c;
    };
    chkActWin = check("chkActWin", Text::GeneralFollowActive, 270, 2430, 4200);
    chkStalkBar = check("chkStalkBar", Text::GeneralTaskbarOnly, 570, 2760, 3900);
    chkStalkSnap = check("chkStalkSnap", Text::GeneralSnapToPages, 570, 3090, 3900);
    chkMapSnap = check("chkMapSnap", Text::GeneralMapSnap, 270, 3420, 4200);
    chkDblClk = check("chkDblClk", Text::GeneralDoubleClick, 270, 3750, 4200);
    // The box is still created, so chkDblClk is a valid pointer for code that reads or sets it.
    // Being hidden and disabled, it cannot be reached by the user and leaves its place free.
    chkDblClk->SetVisible(false);
    chkDblClk->SetEnabled(false);
    // In the hidden box's place.
    chkRestorePages = check("chkRestorePages", Text::GeneralRestorePages, 270, 3750, 4200);

    auto* grid = OnPage<ui::Frame>(p, "fraVScreen");
    texts_.Caption(*grid, Text::GeneralGrid);
    grid->Move(4740, 540, 2310, 1380);
    label(Text::GeneralAcross, 4860, 915, 600);
    txtHMulti = OnPage<ui::TextBox>(p, "txtHMulti");
    txtHMulti->alignRight = true;
    txtHMulti->Move(5490, 870, 630, 330);
    label(Text::GeneralScreens, 6180, 915, 795);
    label(Text::GeneralDown, 4860, 1395, 600);
    txtVMulti = OnPage<ui::TextBox>(p, "txtVMulti");
    txtVMulti->alignRight = true;
    txtVMulti->Move(5490, 1350, 630, 330);
    label(Text::GeneralScreens, 6180, 1395, 795);

    auto* language = OnPage<ui::Frame>(p, "fraLanguage");
    texts_.Caption(*language, Text::GeneralLanguage);
    language->Move(4740, 2040, 2310, 810);
    cboLanguage = OnPage<ui::ComboBox>(p, "cboLanguage");
    texts_.Item(*cboLanguage, Text::GeneralLanguageSystem);
    texts_.Item(*cboLanguage, Text::GeneralLanguageJapanese);
    texts_.Item(*cboLanguage, Text::GeneralLanguageEnglish);
    cboLanguage->Move(4890, 2370, 2040, 330);

    auto* monitors = OnPage<ui::Frame>(p, "fraMonitors");
    texts_.Caption(*monitors, Text::GeneralMonitors);
    monitors->Move(4740, 2970, 2310, 1140);
    // The order of the three entries is part of the setting, since MonitorPages is the item's
    // index: 0 together, 1 own pages, 2 held. A new choice belongs at the end.
    cboMonitorPages = OnPage<ui::ComboBox>(p, "cboMonitorPages");
    texts_.Item(*cboMonitorPages, Text::GeneralMonitorsTogether);
    texts_.Item(*cboMonitorPages, Text::GeneralMonitorsOwnPages);
    texts_.Item(*cboMonitorPages, Text::GeneralMonitorsHeld);
    cboMonitorPages->Move(4890, 3270, 2040, 330);
    label(Text::GeneralHeldMonitors, 4890, 3705, 480);
    txtHeldMonitors = OnPage<ui::TextBox>(p, "txtHeldMonitors");
    txtHeldMonitors->Move(5400, 3660, 540, 330);
    cmdIdentify = OnPage<ui::Button>(p, "cmdIdentify");
    texts_.Caption(*cmdIdentify, Text::GeneralIdentify);
    cmdIdentify->Move(5985, 3645, 945, 360);
    // The monitors are worked out from the metrics at the time of the click, not when the dialog
    // was built. numbers_ is a member, so the display can outlast this handler.
    cmdIdentify->Click = [this] { numbers_.Show(app_, MonitorsOf(app_.state.metrics)); };
}

// Two columns, starting at 120 and 3630. Options that depend on the box above them are indented,
// as chkTrayPage at 3810 under chkTray, and CaretRule and TrayRule run when the governing box is
// clicked.
void FrmConfig::BuildDisplayPage() {
    constexpr int p = kDisplay;
    // Takes the member pointer by reference and fills it in, so the control is assigned before its
    // handler is attached further down.
    auto check = [&](ui::CheckBox*& c, const char* name, Text text, int32_t l, int32_t t, int32_t w) {
        c = OnPage<ui::CheckBox>(p, name);
        texts_.Caption(*c, text);
        c->Move(l, t, w, 285);
    };
    auto label = [&](Text text, int32_t l, int32_t t, int32_t w) {
        auto* c = OnPage<ui::Label>(p, "lblDisplay", static_cast<int>(pages_[p].size()));
        texts_.Caption(*c, text);
        c->Move(l, t, w, 270);
        return c;
    };
    check(chkVpS, "chkVpS", Text::DisplayAutoHide, 120, 570, 3360);
    label(Text::DisplayShowDelay, 390, 915, 2040);
    txtVpA = OnPage<ui::TextBox>(p, "txtVpA");
    txtVpA->alignRight = true;
    txtVpA->Move(2460, 870, 600, 330);
    label(Text::DisplayTicks, 3090, 915, 480);
    label(Text::DisplayHideDelay, 390, 1290, 2040);
    txtVpD = OnPage<ui::TextBox>(p, "txtVpD");
    txtVpD->alignRight = true;
    txtVpD->Move(2460, 1245, 600, 330);
    label(Text::DisplayTicks, 3090, 1290, 480);
    check(chkMapAnim, "chkMapAnim", Text::DisplayAnimate, 120, 1680, 3420);
    cboAnim = OnPage<ui::ComboBox>(p, "cboAnim");
    texts_.Item(*cboAnim, Text::DisplayScroll);
    texts_.Item(*cboAnim, Text::DisplayFade);
    cboAnim->Move(390, 1995, 2100, 330);
    check(chkAutoPos, "chkAutoPos", Text::DisplayAutoPlace, 120, 2400, 3360);
    check(chkPageFrm, "chkPageFrm", Text::DisplayPageFrames, 120, 2715, 3360);
    check(chkMButtons, "chkMButtons", Text::DisplayMoveButtons, 120, 3030, 3360);
    lblTrans = OnPage<ui::Label>(p, "lblTrans");
    // The caption contains a number, so it is formatted in the current language here instead of
    // being bound like the fixed captions. 100 matches the top of the scroll bar's range.
    lblTrans->SetCaption(ui::FormatText(texts_.language(), Text::DisplayOpacityStart, {"100"}));
    lblTrans->Move(120, 3405, 3360, 270);
    scrTrans = OnPage<ui::ScrollBar>(p, "scrTrans", ui::ScrollBar::Orientation::Horizontal);
    // The lower end of 25 keeps the user from choosing an opacity near zero, at which windows
    // could hardly be seen.
    scrTrans->SetRange(25, 100);
    scrTrans->largeChange = 5;
    scrTrans->Move(120, 3720, 3300, 255);

    check(chkMainVis, "chkMainVis", Text::DisplayMainWindow, 3630, 570, 3420);
    check(chkTopMost, "chkTopMost", Text::DisplayTopMost, 3630, 885, 3420);
    check(chkTray, "chkTray", Text::DisplayTray, 3630, 1200, 3420);
    check(chkTrayPage, "chkTrayPage", Text::DisplayTrayPage, 3810, 1515, 3240);
    check(chkCaret, "chkCaret", Text::DisplayCaret, 3630, 1830, 3420);
    check(chkYRB, "chkYRB", Text::DisplayCaretSpacing, 3810, 2145, 3240);
    check(chkCaretTake, "chkCaretTake", Text::DisplayCaretTake, 3810, 2460, 3240);
    auto* frame = OnPage<ui::Frame>(p, "fraLaderType");
    texts_.Caption(*frame, Text::DisplayWindowsOnMap);
    frame->Move(3630, 2835, 3420, 1275);
    static constexpr Text kTypes[] = {Text::DisplaySmallIcons, Text::DisplayFrames, Text::DisplayIconsAndFrames};
    for (int i = 0; i < 3; ++i) {
        // The button's index i is the choice it stands for, in the order of kTypes. The group
        // number keeps these three apart from the option buttons of the other pages, which belong
        // to the same form.
        optLaderType[static_cast<size_t>(i)] = OnPage<ui::OptionButton>(p, "optLaderType", i, kLaderTypeGroup);
        texts_.Caption(*optLaderType[static_cast<size_t>(i)], kTypes[i]);
        optLaderType[static_cast<size_t>(i)]->Move(3795, 3135 + i * 315, 3150, 285);
    }

    chkCaret->Click = [this] { CaretRule(); };
    chkTray->Click = [this] { TrayRule(); };
    // Scroll and Change share one method and differ in its argument: false while the thumb is
    // being dragged, true once the value has changed.
    scrTrans->Scroll = [this] { ScrollTransparency(false); };
    scrTrans->Change = [this] { ScrollTransparency(true); };
}

// The page is built in two steps: first the four frames with their contents, then the handlers.
// The handlers are attached last because the loops over chkKMM and chkMMM go through pointers that
// modifiers() must have filled.
void FrmConfig::BuildKeyPage() {
    constexpr int p = kKeys;
    auto label = [&](Text text, int32_t l, int32_t t, int32_t w) {
        auto* c = OnPage<ui::Label>(p, "lblKeys", static_cast<int>(pages_[p].size()));
        texts_.Caption(*c, text);
        c->Move(l, t, w, 270);
        return c;
    };
    auto frame = [&](const char* name, Text text, int32_t t, int32_t h) {
        auto* f = OnPage<ui::Frame>(p, name);
        texts_.Caption(*f, text);
        f->Move(120, t, 6930, h);
    };
    // An index of -1 marks a box that stands alone; boxes of an array pass their place in it.
    auto box = [&](const char* name, int index, int32_t l, int32_t t, int32_t w) {
        auto* c = OnPage<ui::CheckBox>(p, name, index);
        c->Move(l, t, w, 285);
        return c;
    };
    auto check = [&](const char* name, int index, Text text, int32_t l, int32_t t, int32_t w) {
        auto* c = box(name, index, l, t, w);
        texts_.Caption(*c, text);
        return c;
    };
    // The size of the array decides how many boxes appear, 990 apart from 1380. chkKMM and chkMMM
    // have four, the last at 4350 for Win; chkPMM has three and so offers no Win.
    auto modifiers = [&](auto& boxes, const char* name, int32_t t) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i] = box(name, static_cast<int>(i), 1380 + static_cast<int32_t>(i) * 990, t, 930);
            boxes[i]->SetCaption(kModifierNames[i]);
        }
    };
    auto list = [&](const char* name, int32_t l, int32_t t, int32_t w) {
        auto* c = OnPage<ui::ComboBox>(p, name);
        c->Move(l, t, w, 330);
        return c;
    };
    // The box is locked against typing and takes raw key presses instead. Its text is the name of
    // a key and is set by the handlers, never edited by the user.
    auto captureBox = [&](const char* name, int32_t l, int32_t t) {
        auto* c = OnPage<ui::TextBox>(p, name);
        c->SetLocked(true);
        c->capturesKeys = true;
        c->Move(l, t, 900, 330);
        return c;
    };

    frame("fraHotkey", Text::KeysHotkeys, 510, 1200);
    chkKME = check("chkKME", -1, Text::KeysEnabled, 270, 780, 1020);
    modifiers(chkKMM, "chkKMM", 780);
    label(Text::KeysAction, 270, 1215, 810);
    cboKeys = list("cboKeys", 1080, 1170, 1830);
    for (const Text name : kActionNames) texts_.Item(*cboKeys, name);
    label(Text::KeysModifiersPlus, 2970, 1215, 1020);
    txtKey = captureBox("txtKey", 3990, 1170);
    label(Text::KeysPressTheKey, 4965, 1215, 2040);

    frame("fraMove", Text::KeysEdgeScroll, 1770, 945);
    chkMME = check("chkMME", -1, Text::KeysEnabled, 270, 2040, 1020);
    modifiers(chkMMM, "chkMMM", 2040);
    chkMMT = check("chkMMT", -1, Text::KeysStrictDrag, 270, 2355, 4500);

    frame("fraPage", Text::KeysPageModifiers, 2775, 630);
    chkPME = check("chkPME", -1, Text::KeysEnabled, 270, 3045, 1020);
    modifiers(chkPMM, "chkPMM", 3045);

    frame("fraJump", Text::KeysJump, 3465, 690);
    cboJmp = list("cboJmp", 270, 3735, 810);
    // Added in order from 0, so the list index equals the digit of the jump key and indexes the
    // EditJump arrays directly.
    for (int n = 0; n <= 9; ++n) cboJmp->AddItem(std::to_string(n));
    label(Text::KeysModifiersPlus, 1140, 3780, 990);
    txtJmp = captureBox("txtJmp", 2160, 3735);
    label(Text::KeysJumpColumn, 3105, 3780, 360);
    cboJmpX = list("cboJmpX", 3480, 3735, 780);
    label(Text::KeysJumpRow, 4305, 3780, 360);
    cboJmpY = list("cboJmpY", 4680, 3735, 780);
    cmdJmpPages = OnPage<ui::Button>(p, "cmdJmpPages");
    texts_.Caption(*cmdJmpPages, Text::KeysJumpInPageOrder);
    cmdJmpPages->Move(5550, 3705, 1410, 390);
    cmdJmpPages->Click = [this] { JumpKeysToPages(); };
    for (ui::ComboBox* c : {cboJmpX, cboJmpY}) {
        // The entry for no target comes first, which makes the list index equal to the stored
        // value: 0 is none and 1 to 10 are the column or row itself. Without it every stored
        // number would be off by one.
        texts_.Item(*c, Text::KeysJumpNone);
        for (int n = 1; n <= 10; ++n) c->AddItem(std::to_string(n));
    }

    chkKME->Click = [this] { KeyModifierClicked(); };
    for (ui::CheckBox* c : chkKMM) c->Click = [this] { KeyModifierClicked(); };
    for (ui::CheckBox* c : chkMMM) c->Click = [this] { MoveModifierClicked(); };
    txtKey->KeyDown = [this](int code, int) {
        // With nothing selected ListIndex is negative; max turns that into 0, so the key goes to
        // the first action rather than outside the array.
        const int i = std::max(0, cboKeys->ListIndex());
        CaptureKey(*txtKey, code, keyPage.EditKeys[static_cast<size_t>(i)]);
    };
    txtJmp->KeyDown = [this](int code, int) {
        const int n = std::max(0, cboJmp->ListIndex());
        // CaptureKey receives a reference into the working copy, so the captured code is kept per
        // digit and survives a change of the selection in cboJmp.
        CaptureKey(*txtJmp, code, keyPage.EditJumpCodes[static_cast<size_t>(n)]);
    };
    cboKeys->Click = [this] {
        const int i = cboKeys->ListIndex();
        if (i >= 0) txtKey->SetText(KeyName(keyPage.EditKeys[static_cast<size_t>(i)]));
    };
    // Choosing a digit brings its key, column and row from the working copy into the three
    // controls. Edits need no saving beforehand, as the other handlers have already written them.
    cboJmp->Click = [this] {
        const int n = cboJmp->ListIndex();
        if (n < 0) return;
        txtJmp->SetText(KeyName(keyPage.EditJumpCodes[static_cast<size_t>(n)]));
        // A stored page beyond the lists leaves them without a selection.
        cboJmpX->SetListIndex(keyPage.EditJumpX[static_cast<size_t>(n)]);
        cboJmpY->SetListIndex(keyPage.EditJumpY[static_cast<size_t>(n)]);
    };
    // Only a choice of the user's lands in the working copy: a list left
    // without a selection gives no value.
    cboJmpX->Click = [this] {
        const int n = cboJmp->ListIndex();
        // If the stored column is 12, the list of 0 to 10 has no such entry and its index is
        // negative, so this test leaves the 12 in place. Loading holds back writes while the
        // dialog fills its controls.
        if (n >= 0 && cboJmpX->ListIndex() >= 0 && !Loading)
            keyPage.EditJumpX[static_cast<size_t>(n)] = static_cast<int16_t>(cboJmpX->ListIndex());
    };
    cboJmpY->Click = [this] {
        const int n = cboJmp->ListIndex();
        if (n >= 0 && cboJmpY->ListIndex() >= 0 && !Loading)
            keyPage.EditJumpY[static_cast<size_t>(n)] = static_cast<int16_t>(cboJmpY->ListIndex());
    };
}

// Seven rows 480 apart, each with a button and a sample of its colour. The check boxes stand
// beside the row they concern: chkPFCol at 3540 is level with row 6, the page divider, whose
// button starts at 600 + 6 * 480 = 3480.
void FrmConfig::BuildColorPage() {
    constexpr int p = kColors;
    for (int i = 0; i < 7; ++i) {
        cmdCS[static_cast<size_t>(i)] = OnPage<ui::Button>(p, "cmdCS", i);
        texts_.Caption(*cmdCS[static_cast<size_t>(i)], kColorButtonNames[i]);
        cmdCS[static_cast<size_t>(i)]->Move(270, 600 + i * 480, 2700, 405);
        lblCD[static_cast<size_t>(i)] = OnPage<ui::Label>(p, "lblCD", i);
        lblCD[static_cast<size_t>(i)]->SetBorder(true);
        lblCD[static_cast<size_t>(i)]->Move(3105, 630 + i * 480, 900, 345);
        cmdCS[static_cast<size_t>(i)]->Click = [this, i] {
            PickColor(EditColors[static_cast<size_t>(i)]);
            // The sample is repainted from the working copy whatever PickColor did, so it shows
            // the value that is held there.
            lblCD[static_cast<size_t>(i)]->SetBackColor(EditColors[static_cast<size_t>(i)]);
        };
    }
    auto check = [&](ui::CheckBox*& c, const char* name, Text text, int32_t t) {
        c = OnPage<ui::CheckBox>(p, name);
        texts_.Caption(*c, text);
        c->Move(4320, t, 2730, 285);
    };
    check(chkCol, "chkCol", Text::ColorsUseBackground, 660);
    check(chkPFCol, "chkPFCol", Text::ColorsUseDivider, 3540);
    check(chkGrad, "chkGrad", Text::ColorsGradient, 1620);
}

void FrmConfig::BuildOtherPage() {
    constexpr int p = kOther;
    chkVMode = OnPage<ui::CheckBox>(p, "chkVMode");
    texts_.Caption(*chkVMode, Text::OtherRelativeMode);
    chkVMode->Move(270, 600, 4200, 285);
    auto* frame = OnPage<ui::Frame>(p, "fraMikire");
    texts_.Caption(*frame, Text::OtherCutOff);
    frame->Move(270, 1020, 4200, 1425);
    static constexpr Text kModes[] = {Text::OtherCutOffNothing, Text::OtherCutOffMove, Text::OtherCutOffLeave};
    for (int i = 0; i < 3; ++i) {
        // Index i is the mode's number, in the order of kModes: 0 nothing, 1 move, 2 leave.
        optMTM[static_cast<size_t>(i)] = OnPage<ui::OptionButton>(p, "optMTM", i, kMikireGroup);
        texts_.Caption(*optMTM[static_cast<size_t>(i)], kModes[i]);
        optMTM[static_cast<size_t>(i)]->Move(435, 1320 + i * 345, 3900, 285);
    }
    cmdRel = OnPage<ui::Button>(p, "cmdRel");
    texts_.Caption(*cmdRel, Text::OtherRestore);
    cmdRel->Move(4650, 1290, 2100, 405);
    cmdReMKR = OnPage<ui::Button>(p, "cmdReMKR");
    texts_.Caption(*cmdReMKR, Text::OtherReadClasses);
    cmdReMKR->Move(4650, 1800, 2100, 405);
    chkOutWin = OnPage<ui::CheckBox>(p, "chkOutWin");
    texts_.Caption(*chkOutWin, Text::OtherTopTaskbar);
    chkOutWin->Move(270, 2670, 4200, 285);
    chkXPFolder = OnPage<ui::CheckBox>(p, "chkXPFolder");
    texts_.Caption(*chkXPFolder, Text::OtherFolderFullScreen);
    chkXPFolder->Move(270, 3000, 4200, 285);

    chkVMode->Click = [this] { RelativeModeRule(); };
    // This button and the next act on the running program at the click. They do not wait for OK.
    cmdRel->Click = [this] { RestoreAllMascotGroups(app_); };
    cmdReMKR->Click = [this] { ReacquireMascotClasses(app_); };
}

// The list is left empty here because its length depends on the grid in force. Whoever fills it
// must add one entry per element of EditPageNames, in the same order.
void FrmConfig::BuildNamesPage() {
    constexpr int p = kNames;
    auto* frame = OnPage<ui::Frame>(p, "fraPageNames");
    texts_.Caption(*frame, Text::NamesFrame);
    frame->Move(120, 540, 6930, 3060);
    auto* pages = OnPage<ui::Label>(p, "lblPageNames", 0);
    texts_.Caption(*pages, Text::NamesPages);
    pages->Move(270, 840, 3150, 270);
    lstPageNames = OnPage<ui::ListBox>(p, "lstPageNames");
    lstPageNames->Move(270, 1140, 3150, 2280);
    auto* name = OnPage<ui::Label>(p, "lblPageNames", 1);
    texts_.Caption(*name, Text::NamesName);
    name->Move(3600, 840, 3300, 270);
    txtPageName = OnPage<ui::TextBox>(p, "txtPageName");
    txtPageName->Move(3600, 1140, 3300, 330);
    chkPageNotice = OnPage<ui::CheckBox>(p, "chkPageNotice");
    texts_.Caption(*chkPageNotice, Text::NamesNotice);
    chkPageNotice->Move(270, 3750, 6600, 285);

    lstPageNames->Click = [this] {
        const int i = lstPageNames->ListIndex();
        // The list index goes straight into the vector, with only the missing selection ruled out,
        // so a list longer than EditPageNames would read past its end.
        if (i >= 0) txtPageName->SetText(EditPageNames[static_cast<size_t>(i)]);
    };
    txtPageName->Change = [this] { PageNameTyped(); };
}

}  // namespace orv
