#include "ui/frm_config.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/app.h"
#include "core/form1.h"
#include "core/program.h"
#include "map/lader.h"
#include "map/map_window.h"
#include "rules/frm_wnd_ctl.h"
#include "settings/settings_io.h"
#include "settings/settings_number.h"
#include "tracking/mascot_groups.h"
#include "tracking/window_table.h"
#include "ui/frm_caret.h"
#include "ui/frm_color_dlg.h"
#include "ui/frm_config_links.h"
#include "ui/tray_icon.h"
#include "vscreen/gather.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"
#include "vscreen/window_routines.h"

namespace orv {

namespace {

constexpr const char* kCopyrightNotice = "Copyright (C) 2026 the Orvane developers";
constexpr Color kSelectedPageBack = 0x404040;
constexpr Color kSelectedPageText = 0xFFFFFF;
constexpr int32_t kPageTop = 480;
constexpr int kMascotGroupSlots = 16;
constexpr int16_t kMinGrid = 1, kMaxGrid = 10;

// Option groups of the form (0 is left free).
enum OptionGroup { kInitPosGroup = 1, kLaderTypeGroup = 2, kMikireGroup = 3 };

// Check boxes that edit one flag setting each. A stored value other than 0
// or 1 (JumpOnDClk 3 means something to the map) shows as checked and stays
// as it was unless the user unchecks the box.
struct CheckBinding {
    ui::CheckBox* FrmConfig::*box;
    int16_t Settings::*setting;
};

constexpr CheckBinding kCheckBindings[] = {
    {&FrmConfig::chkDblClk, &Settings::JumpOnDClk},     {&FrmConfig::chkActWin, &Settings::AutoMove},
    {&FrmConfig::chkStalkBar, &Settings::TaskBarSense}, {&FrmConfig::chkStalkSnap, &Settings::AutoMoveSnap},
    {&FrmConfig::chkMapSnap, &Settings::MapMoveSnap},   {&FrmConfig::chkTopMost, &Settings::TopMost},
    {&FrmConfig::chkTray, &Settings::TrayIcon},         {&FrmConfig::chkCaret, &Settings::Caret},
    {&FrmConfig::chkYRB, &Settings::CaretSpacing},      {&FrmConfig::chkCaretTake, &Settings::TakeSticked},
    {&FrmConfig::chkMainVis, &Settings::IconVis},       {&FrmConfig::chkVpS, &Settings::VpS},
    {&FrmConfig::chkMapAnim, &Settings::MapAnimation},  {&FrmConfig::chkMButtons, &Settings::MapButtons},
    {&FrmConfig::chkOutWin, &Settings::OutWindow},      {&FrmConfig::chkAutoPos, &Settings::AutoPos},
    {&FrmConfig::chkCol, &Settings::ColorMode},         {&FrmConfig::chkPFCol, &Settings::SplitMode},
    {&FrmConfig::chkPageFrm, &Settings::SplitEnabled},  {&FrmConfig::chkGrad, &Settings::FrameGradient},
    {&FrmConfig::chkXPFolder, &Settings::XPFolderWnd},
};

int16_t CheckedValue(int16_t stored, int boxValue) {
    if (stored != 0 && stored != 1 && boxValue == 1) return stored;
    return boxValue == 1 ? 1 : 0;
}

// The index of the selected button; `stored` when none is (a stored value
// beyond the last button).
template <size_t N>
int16_t SelectedOption(const std::array<ui::OptionButton*, N>& options, int16_t stored) {
    for (size_t i = 0; i < N; ++i)
        if (options[i]->Value()) return static_cast<int16_t>(i);
    return stored;
}

template <size_t N>
void SelectOption(const std::array<ui::OptionButton*, N>& options, int16_t index) {
    if (index >= 0 && static_cast<size_t>(index) < N) options[static_cast<size_t>(index)]->SetValue(true);
}

void SelectByItemData(ui::ListBox& list, int32_t data) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.ItemData(i) == data) {
            list.SetListIndex(i);
            return;
        }
    list.SetListIndex(-1);
}

// A number typed into a wait box; nothing when there is no number at all, so
// an emptied box does not wipe the stored value.
int16_t WaitCount(const std::string& text, int16_t stored) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return stored;
    const char c = text[first];
    const bool numeric = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    if (!numeric) return stored;
    const double v = RoundHalfEven(LeadingNumber(text));
    return static_cast<int16_t>(std::clamp(v, 0.0, 32767.0));
}

int16_t GridSize(const std::string& text) {
    const double v = std::clamp(LeadingNumber(text), static_cast<double>(kMinGrid), static_cast<double>(kMaxGrid));
    return static_cast<int16_t>(RoundHalfEven(v));
}

const char* const kActionNames[] = {"上移動↑", "下移動↓", "左移動←", "右移動→", "初期位置へ",
                                    "マップの表示", "マップの最大化", "終了", "メニューを開く"};
const char* const kColorButtonNames[] = {"背景色", "画面枠", "通常ウィンドウ", "通常ウィンドウ２",
                                         "アクティブウィンドウ", "固定ウィンドウ", "ページ区切り"};
const char* const kModifierNames[] = {"Shift", "Ctrl", "Alt", "Win"};
// The pages as their labels run, left to right.
constexpr int kLabelOrder[] = {0, 1, 3, 2, 4};
constexpr int kVkTab = 9, kVkPrior = 33, kVkNext = 34;

}  // namespace

template <class T, class... Args>
T* FrmConfig::OnPage(int page, Args&&... args) {
    T* c = NewControl<T>(std::forward<Args>(args)...);
    pages_[static_cast<size_t>(page)].push_back(c);
    return c;
}

FrmConfig::FrmConfig(App& app) : ui::Form(app.ui(), "frmConfig"), app_(app) {
    SetCaption("Orvane 設定");
    borderStyle = ui::BorderStyle::FixedDialog;
    showInTaskbar = false;
    Move(0, 0, 7200, 5400);
    BuildPages();
    Load = [this] { Form_Load(); };
    // Ctrl+Tab and Ctrl+PageDown go to the next page, with Shift or PageUp back.
    DialogKey = [this](int key, int shift) {
        if ((shift & ui::kCtrlBit) == 0) return false;
        int step = 0;
        if (key == kVkTab) step = (shift & ui::kShiftBit) ? -1 : 1;
        else if (key == kVkNext) step = 1;
        else if (key == kVkPrior) step = -1;
        if (step == 0) return false;
        const auto at = std::find(std::begin(kLabelOrder), std::end(kLabelOrder), selectedPage_) - std::begin(kLabelOrder);
        SelectPage(kLabelOrder[(at + step + kPageCount) % kPageCount]);
        return true;
    };
}

void FrmConfig::BuildPages() {
    // The page labels, left to right, with short lines between them.
    static constexpr const char* kPageNames[] = {"全般設定", "表示", "キー設定", "色設定", "その他"};
    for (int k = 0; k < kPageCount; ++k) {
        const int i = kLabelOrder[k];
        ui::Label* label = NewControl<ui::Label>("lblPage", i);
        label->SetCaption(kPageNames[i]);
        label->centered = true;
        label->Move(120 + k * 1395, 90, 1260, 285);
        label->Click = [this, i] { SelectPage(i); };
        lblPage[static_cast<size_t>(i)] = label;
        if (k > 0) {
            ui::Label* line = NewControl<ui::Label>("linPage", k);
            line->SetBackColor(0x808080);
            line->Move(120 + k * 1395 - 75, 60, 15, 345);
        }
    }
    BuildGeneralPage();
    BuildDisplayPage();
    BuildKeyPage();
    BuildColorPage();
    BuildOtherPage();

    lblCopyRight = NewControl<ui::Label>("lblCopyRight");
    lblCopyRight->Move(120, 4200, 6930, 255);
    cmdPW = NewControl<ui::Button>("cmdPW");
    cmdPW->SetCaption("ウィンドウコントローラ");
    cmdPW->Move(120, 4530, 2700, 405);
    cmdOK = NewControl<ui::Button>("cmdOK");
    cmdOK->SetCaption("OK");
    cmdOK->isDefault = true;
    cmdOK->Move(4470, 4530, 1215, 405);
    cmdCan = NewControl<ui::Button>("cmdCan");
    cmdCan->SetCaption("Cancel");
    cmdCan->isCancel = true;
    cmdCan->Move(5835, 4530, 1215, 405);

    cmdPW->Click = [this] { OpenWindowControllerOver(); };
    cmdOK->Click = [this] { cmdOK_Click(); };
    cmdCan->Click = [this] { cmdCan_Click(); };
}

void FrmConfig::BuildGeneralPage() {
    constexpr int p = kGeneral;
    auto* frame = OnPage<ui::Frame>(p, "fraAction");
    frame->SetCaption("動作設定");
    frame->Move(120, 540, 4470, 3570);
    auto label = [&](const char* text, int32_t l, int32_t t, int32_t w) {
        auto* c = OnPage<ui::Label>(p, "lblGeneral", static_cast<int>(pages_[p].size()));
        c->SetCaption(text);
        c->Move(l, t, w, 270);
        return c;
    };
    label("移動単位", 270, 870, 1500);
    cboPull = OnPage<ui::ComboBox>(p, "cboPull");
    for (int v : {8, 16, 32}) cboPull->AddItem(std::to_string(v), v);
    cboPull->Move(1800, 825, 1050, 330);
    label("pixel", 2925, 870, 900);
    label("割り込み間隔", 270, 1290, 1500);
    cboInt = OnPage<ui::ComboBox>(p, "cboInt");
    for (int v : {5000, 1000, 500, 200, 110}) cboInt->AddItem(std::to_string(v), v);
    cboInt->Move(1800, 1245, 1050, 330);
    label("ms", 2925, 1290, 900);
    label("仮想画面の初期位置", 270, 1710, 4200);
    optIVPos[1] = OnPage<ui::OptionButton>(p, "optIVPos", 1, kInitPosGroup);
    optIVPos[1]->SetCaption("左上");
    optIVPos[1]->Move(450, 1995, 1500, 285);
    optIVPos[0] = OnPage<ui::OptionButton>(p, "optIVPos", 0, kInitPosGroup);
    optIVPos[0]->SetCaption("中央付近");
    optIVPos[0]->Move(2025, 1995, 2400, 285);
    auto check = [&](const char* name, const char* text, int32_t l, int32_t t, int32_t w) {
        auto* c = OnPage<ui::CheckBox>(p, name);
        c->SetCaption(text);
        c->Move(l, t, w, 285);
        return c;
    };
    chkActWin = check("chkActWin", "アクティブウィンドウを捕捉", 270, 2430, 4200);
    chkStalkBar = check("chkStalkBar", "タスクバーによる切り替えのみ", 570, 2760, 3900);
    chkStalkSnap = check("chkStalkSnap", "ページ単位にスナップ", 570, 3090, 3900);
    chkMapSnap = check("chkMapSnap", "マップ移動をページ単位にスナップ", 270, 3420, 4200);
    chkDblClk = check("chkDblClk", "マップをダブルクリックでページ移動", 270, 3750, 4200);
    chkDblClk->SetVisible(false);
    chkDblClk->SetEnabled(false);

    auto* grid = OnPage<ui::Frame>(p, "fraVScreen");
    grid->SetCaption("仮想画面");
    grid->Move(4740, 540, 2310, 1380);
    label("横", 4905, 915, 450);
    txtHMulti = OnPage<ui::TextBox>(p, "txtHMulti");
    txtHMulti->alignRight = true;
    txtHMulti->Move(5400, 870, 690, 330);
    label("画面", 6165, 915, 810);
    label("縦", 4905, 1395, 450);
    txtVMulti = OnPage<ui::TextBox>(p, "txtVMulti");
    txtVMulti->alignRight = true;
    txtVMulti->Move(5400, 1350, 690, 330);
    label("画面", 6165, 1395, 810);
}

void FrmConfig::BuildDisplayPage() {
    constexpr int p = kDisplay;
    auto check = [&](ui::CheckBox*& c, const char* name, const char* text, int32_t l, int32_t t, int32_t w) {
        c = OnPage<ui::CheckBox>(p, name);
        c->SetCaption(text);
        c->Move(l, t, w, 285);
    };
    auto label = [&](const char* text, int32_t l, int32_t t, int32_t w) {
        auto* c = OnPage<ui::Label>(p, "lblDisplay", static_cast<int>(pages_[p].size()));
        c->SetCaption(text);
        c->Move(l, t, w, 270);
        return c;
    };
    check(chkVpS, "chkVpS", "自動的にマップを隠す", 120, 570, 3360);
    label("表示までのウェイト", 390, 915, 2100);
    txtVpA = OnPage<ui::TextBox>(p, "txtVpA");
    txtVpA->alignRight = true;
    txtVpA->Move(2520, 870, 630, 330);
    label("回", 3210, 915, 300);
    label("消去までのウェイト", 390, 1290, 2100);
    txtVpD = OnPage<ui::TextBox>(p, "txtVpD");
    txtVpD->alignRight = true;
    txtVpD->Move(2520, 1245, 630, 330);
    label("回", 3210, 1290, 300);
    check(chkMapAnim, "chkMapAnim", "マップの出現をアニメーション表示", 120, 1680, 3420);
    cboAnim = OnPage<ui::ComboBox>(p, "cboAnim");
    cboAnim->AddItem("スクロール");
    cboAnim->AddItem("フェード");
    cboAnim->Move(390, 1995, 2100, 330);
    check(chkAutoPos, "chkAutoPos", "マップ位置を自動設定", 120, 2400, 3360);
    check(chkPageFrm, "chkPageFrm", "マップにページ枠を表示", 120, 2715, 3360);
    check(chkMButtons, "chkMButtons", "マップに移動ボタンを表示", 120, 3030, 3360);
    lblTrans = OnPage<ui::Label>(p, "lblTrans");
    lblTrans->SetCaption("ウィンドウの不透明度：100%");
    lblTrans->Move(120, 3405, 3360, 270);
    scrTrans = OnPage<ui::ScrollBar>(p, "scrTrans", ui::ScrollBar::Orientation::Horizontal);
    scrTrans->SetRange(25, 100);
    scrTrans->largeChange = 5;
    scrTrans->Move(120, 3720, 3300, 255);

    check(chkMainVis, "chkMainVis", "メインウィンドウを表示", 3630, 570, 3420);
    check(chkTopMost, "chkTopMost", "常に手前に表示", 3630, 885, 3420);
    check(chkTray, "chkTray", "タスクトレイにアイコンを表示", 3630, 1200, 3420);
    check(chkCaret, "chkCaret", "タイトルバーにアイコンを表示", 3630, 1515, 3420);
    check(chkYRB, "chkYRB", "YRBナビチップ用スペース", 3900, 1830, 3150);
    check(chkCaretTake, "chkCaretTake", "貼りついたウィンドウは画面に残す", 3900, 2145, 3150);
    auto* frame = OnPage<ui::Frame>(p, "fraLaderType");
    frame->SetCaption("マップ中のウィンドウ表示");
    frame->Move(3630, 2520, 3420, 1470);
    static constexpr const char* kTypes[] = {"小アイコン", "フレーム", "アイコン＋フレーム"};
    for (int i = 0; i < 3; ++i) {
        optLaderType[static_cast<size_t>(i)] = OnPage<ui::OptionButton>(p, "optLaderType", i, kLaderTypeGroup);
        optLaderType[static_cast<size_t>(i)]->SetCaption(kTypes[i]);
        optLaderType[static_cast<size_t>(i)]->Move(3795, 2835 + i * 345, 3150, 285);
    }

    chkCaret->Click = [this] { CaretRule(); };
    scrTrans->Scroll = [this] { ScrollTransparency(false); };
    scrTrans->Change = [this] { ScrollTransparency(true); };
}

void FrmConfig::BuildKeyPage() {
    constexpr int p = kKeys;
    auto label = [&](const char* text, int32_t l, int32_t t, int32_t w) {
        auto* c = OnPage<ui::Label>(p, "lblKeys", static_cast<int>(pages_[p].size()));
        c->SetCaption(text);
        c->Move(l, t, w, 270);
        return c;
    };
    auto frame = [&](const char* name, const char* text, int32_t t, int32_t h) {
        auto* f = OnPage<ui::Frame>(p, name);
        f->SetCaption(text);
        f->Move(120, t, 6930, h);
    };
    auto check = [&](const char* name, int index, const char* text, int32_t l, int32_t t, int32_t w) {
        auto* c = OnPage<ui::CheckBox>(p, name, index);
        c->SetCaption(text);
        c->Move(l, t, w, 285);
        return c;
    };
    auto modifiers = [&](auto& boxes, const char* name, int32_t t) {
        for (size_t i = 0; i < boxes.size(); ++i)
            boxes[i] = check(name, static_cast<int>(i), kModifierNames[i], 1380 + static_cast<int32_t>(i) * 990, t, 930);
    };
    auto list = [&](const char* name, int32_t l, int32_t t, int32_t w) {
        auto* c = OnPage<ui::ComboBox>(p, name);
        c->Move(l, t, w, 330);
        return c;
    };
    auto captureBox = [&](const char* name, int32_t l, int32_t t) {
        auto* c = OnPage<ui::TextBox>(p, name);
        c->SetLocked(true);
        c->capturesKeys = true;
        c->Move(l, t, 900, 330);
        return c;
    };

    frame("fraHotkey", "ホットキー", 510, 1200);
    chkKME = check("chkKME", -1, "有効", 270, 780, 1020);
    modifiers(chkKMM, "chkKMM", 780);
    label("動作キー", 270, 1215, 810);
    cboKeys = list("cboKeys", 1080, 1170, 1830);
    for (const char* name : kActionNames) cboKeys->AddItem(name);
    label("修飾キー＋", 2970, 1215, 1020);
    txtKey = captureBox("txtKey", 3990, 1170);
    label("←設定したいキーを入力", 4965, 1215, 2040);

    frame("fraMove", "画面端スクロール", 1770, 945);
    chkMME = check("chkMME", -1, "有効", 270, 2040, 1020);
    modifiers(chkMMM, "chkMMM", 2040);
    chkMMT = check("chkMMT", -1, "ウィンドウドラッグを厳密に検査", 270, 2355, 4500);

    frame("fraPage", "ページ移動補助キー", 2775, 630);
    chkPME = check("chkPME", -1, "有効", 270, 3045, 1020);
    modifiers(chkPMM, "chkPMM", 3045);

    frame("fraJump", "ジャンプキー", 3465, 690);
    cboJmp = list("cboJmp", 270, 3735, 810);
    for (int n = 0; n <= 9; ++n) cboJmp->AddItem(std::to_string(n));
    label("修飾キー＋", 1170, 3780, 1080);
    txtJmp = captureBox("txtJmp", 2280, 3735);
    label("横", 3480, 3780, 330);
    cboJmpX = list("cboJmpX", 3840, 3735, 1140);
    label("縦", 5100, 3780, 330);
    cboJmpY = list("cboJmpY", 5460, 3735, 1140);
    for (ui::ComboBox* c : {cboJmpX, cboJmpY}) {
        c->AddItem("無し");
        for (int n = 1; n <= 10; ++n) c->AddItem(std::to_string(n));
    }

    chkKME->Click = [this] { KeyModifierClicked(); };
    for (ui::CheckBox* c : chkKMM) c->Click = [this] { KeyModifierClicked(); };
    for (ui::CheckBox* c : chkMMM) c->Click = [this] { MoveModifierClicked(); };
    txtKey->KeyDown = [this](int code, int) {
        const int i = std::max(0, cboKeys->ListIndex());
        CaptureKey(*txtKey, code, keyPage.EditKeys[static_cast<size_t>(i)]);
    };
    txtJmp->KeyDown = [this](int code, int) {
        const int n = std::max(0, cboJmp->ListIndex());
        CaptureKey(*txtJmp, code, keyPage.EditJumpCodes[static_cast<size_t>(n)]);
    };
    cboKeys->Click = [this] {
        const int i = cboKeys->ListIndex();
        if (i >= 0) txtKey->SetText(KeyName(keyPage.EditKeys[static_cast<size_t>(i)]));
    };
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
        if (n >= 0 && cboJmpX->ListIndex() >= 0 && !Loading)
            keyPage.EditJumpX[static_cast<size_t>(n)] = static_cast<int16_t>(cboJmpX->ListIndex());
    };
    cboJmpY->Click = [this] {
        const int n = cboJmp->ListIndex();
        if (n >= 0 && cboJmpY->ListIndex() >= 0 && !Loading)
            keyPage.EditJumpY[static_cast<size_t>(n)] = static_cast<int16_t>(cboJmpY->ListIndex());
    };
}

void FrmConfig::BuildColorPage() {
    constexpr int p = kColors;
    for (int i = 0; i < 7; ++i) {
        cmdCS[static_cast<size_t>(i)] = OnPage<ui::Button>(p, "cmdCS", i);
        cmdCS[static_cast<size_t>(i)]->SetCaption(kColorButtonNames[i]);
        cmdCS[static_cast<size_t>(i)]->Move(270, 600 + i * 480, 2700, 405);
        lblCD[static_cast<size_t>(i)] = OnPage<ui::Label>(p, "lblCD", i);
        lblCD[static_cast<size_t>(i)]->SetBorder(true);
        lblCD[static_cast<size_t>(i)]->Move(3105, 630 + i * 480, 900, 345);
        cmdCS[static_cast<size_t>(i)]->Click = [this, i] {
            PickColor(EditColors[static_cast<size_t>(i)]);
            lblCD[static_cast<size_t>(i)]->SetBackColor(EditColors[static_cast<size_t>(i)]);
        };
    }
    auto check = [&](ui::CheckBox*& c, const char* name, const char* text, int32_t t) {
        c = OnPage<ui::CheckBox>(p, name);
        c->SetCaption(text);
        c->Move(4320, t, 2730, 285);
    };
    check(chkCol, "chkCol", "背景色指定を有効にする", 660);
    check(chkPFCol, "chkPFCol", "区切り色指定を有効にする", 3540);
    check(chkGrad, "chkGrad", "グラデーション", 1620);
}

void FrmConfig::BuildOtherPage() {
    constexpr int p = kOther;
    chkVMode = OnPage<ui::CheckBox>(p, "chkVMode");
    chkVMode->SetCaption("相対画面モード");
    chkVMode->Move(270, 600, 4200, 285);
    auto* frame = OnPage<ui::Frame>(p, "fraMikire");
    frame->SetCaption("見切れ対策");
    frame->Move(270, 1020, 4200, 1425);
    static constexpr const char* kModes[] = {"なし", "見切れないように移動", "動かさない"};
    for (int i = 0; i < 3; ++i) {
        optMTM[static_cast<size_t>(i)] = OnPage<ui::OptionButton>(p, "optMTM", i, kMikireGroup);
        optMTM[static_cast<size_t>(i)]->SetCaption(kModes[i]);
        optMTM[static_cast<size_t>(i)]->Move(435, 1320 + i * 345, 3900, 285);
    }
    cmdRel = OnPage<ui::Button>(p, "cmdRel");
    cmdRel->SetCaption("復元");
    cmdRel->Move(4650, 1290, 2100, 405);
    cmdReMKR = OnPage<ui::Button>(p, "cmdReMKR");
    cmdReMKR->SetCaption("クラス再取得");
    cmdReMKR->Move(4650, 1800, 2100, 405);
    chkOutWin = OnPage<ui::CheckBox>(p, "chkOutWin");
    chkOutWin->SetCaption("上タスクバー対策");
    chkOutWin->Move(270, 2670, 4200, 285);
    chkXPFolder = OnPage<ui::CheckBox>(p, "chkXPFolder");
    chkXPFolder->SetCaption("フォルダの全画面表示を防ぐ");
    chkXPFolder->Move(270, 3000, 4200, 285);

    chkVMode->Click = [this] { RelativeModeRule(); };
    cmdRel->Click = [this] {
        for (int g = 0; g < kMascotGroupSlots; ++g) RestoreMascotGroup(app_, g);
    };
    cmdReMKR->Click = [this] { ReacquireMascotClasses(app_); };
}

void FrmConfig::CaretRule() {
    chkYRB->SetEnabled(chkCaret->Value() == 1);
    chkCaretTake->SetEnabled(chkCaret->Value() == 1);
}

// Relative screen mode has no initial position to choose.
void FrmConfig::RelativeModeRule() {
    const bool relative = chkVMode->Value() == 1;
    for (ui::OptionButton* o : optIVPos) o->SetEnabled(!relative);
}

// The controller opens afresh, modal over this dialog.
void FrmConfig::OpenWindowControllerOver() {
    FrmWndCtl& controller = app_.frmWndCtl();
    if (controller.IsLoaded()) controller.UnloadForm();
    PumpMessages(app_);
    controller.ShowModal();
}

void FrmConfig::SelectPage(int page) {
    if (page < 0 || page >= kPageCount) return;
    selectedPage_ = page;
    for (int i = 0; i < kPageCount; ++i) {
        const bool shown = i == page;
        for (ui::Control* c : pages_[static_cast<size_t>(i)])
            // The hidden double-click box stays hidden on its page.
            c->SetVisible(shown && c != chkDblClk);
        lblPage[static_cast<size_t>(i)]->SetBackColor(shown ? kSelectedPageBack : ui::kButtonFaceColor);
        lblPage[static_cast<size_t>(i)]->SetForeColor(shown ? kSelectedPageText : ui::kWindowTextColor);
    }
    // The keyboard moves onto the page shown, not left on a hidden control.
    for (ui::Control* c : pages_[static_cast<size_t>(page)]) {
        const ui::ControlKind kind = c->Kind();
        if (kind == ui::ControlKind::Label || kind == ui::ControlKind::Frame || !c->Visible() || !c->Enabled()) continue;
        c->SetFocus();
        break;
    }
}

void FrmConfig::Form_Load() {
    Settings& s = app_.settings;
    RuntimeState& st = app_.state;
    // 1. Version text; size and centre on the screen.
    lblCopyRight->SetCaption(std::string(kVersionText) + "  " + kCopyrightNotice);
    const int32_t height = 5400 + (st.OSType == "WinXP" ? 4 * st.TwipsPerPixel.y : 0);
    Move((st.ScreenSize.w * st.TwipsPerPixel.x - 7200) / 2, (st.ScreenSize.h * st.TwipsPerPixel.y - height) / 2, 7200,
         height);

    // 2, 5, 6, 7, 10. Check boxes; each one's own reaction runs as it is set.
    for (const CheckBinding& b : kCheckBindings) (this->*b.box)->SetValue(s.*b.setting != 0 ? 1 : 0);
    chkVMode->SetValue(s.VDispMode != 0 ? 1 : 0);
    // A box already showing its value raised no click: the rules run here too.
    CaretRule();
    RelativeModeRule();
    SelectOption(optIVPos, s.InitPos);
    // 3. Opacity needs layered windows.
    scrTrans->SetEnabled(st.LayeredSupported != 0);
    // 4. Lists; a stored value they do not offer leaves them without a selection.
    SelectByItemData(*cboPull, 8 * st.PullUnits);
    SelectByItemData(*cboInt, s.Interval);
    // 6.
    txtVpA->SetText(std::to_string(s.VpA));
    txtVpD->SetText(std::to_string(s.VpD));
    cboAnim->SetListIndex(s.AnimationType >= 0 && s.AnimationType < cboAnim->Count() ? s.AnimationType : -1);
    cboAnim->SetEnabled(st.LayeredSupported != 0);
    SelectOption(optMTM, s.Mikire);
    txtHMulti->SetText(std::to_string(s.hMulti));
    txtVMulti->SetText(std::to_string(s.vMulti));
    // 7.
    SelectOption(optLaderType, s.WindowFrames);
    EditColors = {s.DeskColor, s.FrameColor, s.Frame_Norm, s.Frame_Grad, s.Frame_Act, s.Frame_Fix, s.SplitColor};
    for (size_t i = 0; i < 7; ++i) lblCD[i]->SetBackColor(EditColors[i]);
    // 8. The setting itself is brought into range, even if the dialog is cancelled.
    s.Transparency = std::clamp<int16_t>(s.Transparency, 25, 100);
    scrTrans->SetValue(s.Transparency);
    // 9.
    Loading = true;
    FillKeyPage();
    Loading = false;
    // 10.
    chkXPFolder->SetEnabled(st.OSType == "WinXP");
    // 11.
    SelectPage(kGeneral);
}

void FrmConfig::FillKeyPage() {
    keyPage = KeyPageFromSettings(app_.settings);
    cboKeys->SetListIndex(0);
    cboJmp->SetListIndex(0);
    cboJmpX->SetListIndex(keyPage.EditJumpX[0]);
    cboJmpY->SetListIndex(keyPage.EditJumpY[0]);
    txtKey->SetText(KeyName(keyPage.EditKeys[0]));
    txtJmp->SetText(KeyName(keyPage.EditJumpCodes[0]));
    for (size_t i = 0; i < 4; ++i) {
        chkKMM[i]->SetValue(keyPage.keyMods[i] ? 1 : 0);
        chkMMM[i]->SetValue(keyPage.moveMods[i] ? 1 : 0);
    }
    for (size_t i = 0; i < 3; ++i) chkPMM[i]->SetValue(keyPage.pageMods[i] ? 1 : 0);
    chkKME->SetValue(keyPage.keyEnabled ? 1 : 0);
    chkMME->SetValue(keyPage.moveEnabled ? 1 : 0);
    chkPME->SetValue(keyPage.pageEnabled ? 1 : 0);
    chkMMT->SetValue(keyPage.dragWindow ? 1 : 0);
}

void FrmConfig::ReadKeyPage() {
    keyPage.keyEnabled = chkKME->Value() == 1;
    keyPage.moveEnabled = chkMME->Value() == 1;
    keyPage.pageEnabled = chkPME->Value() == 1;
    keyPage.dragWindow = chkMMT->Value() == 1;
    for (size_t i = 0; i < 4; ++i) {
        keyPage.keyMods[i] = chkKMM[i]->Value() == 1;
        keyPage.moveMods[i] = chkMMM[i]->Value() == 1;
    }
    for (size_t i = 0; i < 3; ++i) keyPage.pageMods[i] = chkPMM[i]->Value() == 1;
}

void FrmConfig::KeyModifierClicked() {
    if (Loading) return;
    std::array<bool, 4> mods{};
    for (size_t i = 0; i < 4; ++i) mods[i] = chkKMM[i]->Value() == 1;
    if (chkKME->Value() == 1 && !HotkeysAllowed(mods)) chkKME->SetValue(0);
}

void FrmConfig::MoveModifierClicked() {
    if (Loading) return;
    std::array<bool, 4> mods{};
    for (size_t i = 0; i < 4; ++i) mods[i] = chkMMM[i]->Value() == 1;
    const std::array<bool, 4> fixed = FixEdgeScrollMods(mods);
    if (fixed != mods) chkMMM[1]->SetValue(1);
}

void FrmConfig::CaptureKey(ui::TextBox& box, int code, int16_t& target) {
    if (KeyName(code) == kRefusedKeyName) {
        app_.ui().Beep();
        return;
    }
    box.SetText(CapturedKeyText(code));
    target = static_cast<int16_t>(code);
}

void FrmConfig::ScrollTransparency(bool final) {
    const int16_t v = scrTrans->Value();
    SetOpacity(app_, app_.form1().hWnd(), v);
    SetOpacity(app_, app_.lader().hWnd(), v);
    lblTrans->SetCaption(std::string(final ? "ウィンドウの不透明度:" : "不透明度:") + std::to_string(v) + "%");
}

void FrmConfig::PickColor(Color& c) {
    FrmColorDlg& dlg = app_.frmColorDlg();
    dlg.DefaultColor(c);
    dlg.ShowModal();
    if (dlg.Valid()) c = dlg.ColorRGB();
}

void FrmConfig::ApplyControlsToSettings() {
    Settings& s = app_.settings;
    RuntimeState& st = app_.state;
    // 2. A list without a selection (a stored value it does not offer) keeps the setting.
    for (const CheckBinding& b : kCheckBindings) s.*b.setting = CheckedValue(s.*b.setting, (this->*b.box)->Value());
    if (cboPull->ListIndex() >= 0)
        st.PullUnits = static_cast<int16_t>(RoundHalfEven(cboPull->ItemData(cboPull->ListIndex()) / 8.0));
    if (cboInt->ListIndex() >= 0) s.Interval = static_cast<int16_t>(cboInt->ItemData(cboInt->ListIndex()));
    // 3.
    s.VpA = WaitCount(txtVpA->Text(), s.VpA);
    s.VpD = WaitCount(txtVpD->Text(), s.VpD);
    if (cboAnim->ListIndex() >= 0) s.AnimationType = static_cast<int16_t>(cboAnim->ListIndex());
    if (st.LayeredSupported != 0) s.Transparency = scrTrans->Value();
    // 4.
    s.Mikire = SelectedOption(optMTM, s.Mikire);
    s.WindowFrames = SelectedOption(optLaderType, s.WindowFrames);
    // 5, 6.
    s.DeskColor = EditColors[0];
    s.FrameColor = EditColors[1];
    ApplyMapColors(app_);
    s.Frame_Norm = EditColors[2];
    s.Frame_Grad = EditColors[3];
    s.Frame_Act = EditColors[4];
    s.Frame_Fix = EditColors[5];
    s.SplitColor = EditColors[6];
    // 7. Jump targets are limited to the grid in force before this OK.
    ReadKeyPage();
    ApplyKeyPage(keyPage, s);
}

void FrmConfig::cmdOK_Click() {
    Settings& s = app_.settings;
    // 1.
    Hide();
    const int16_t trayBefore = s.TrayIcon;
    const int16_t newInitPos = SelectedOption(optIVPos, s.InitPos);
    ApplyControlsToSettings();
    Reconfigure(trayBefore, newInitPos);
    // 17.
    UnloadForm();
}

void FrmConfig::Reconfigure(int16_t trayBefore, int16_t newInitPos) {
    Settings& s = app_.settings;
    RuntimeState& st = app_.state;
    Lader& map = app_.lader();
    Form1& icon = app_.form1();
    // 8. The view goes home before the screen mode changes under it.
    const int16_t relative = chkVMode->Value() == 1 ? 1 : 0;
    if (relative != (s.VDispMode != 0 ? 1 : 0)) {
        JumpToInitialPos(app_);
        s.VDispMode = relative;
    }
    // 9. Every window comes onto the visible page before the grid changes, so
    // none is left on a page that no longer exists.
    const int16_t h = GridSize(txtHMulti->Text()), v = GridSize(txtVMulti->Text());
    if (h != s.hMulti || v != s.vMulti || newInitPos != s.InitPos) {
        GatherWindows(app_);
        s.hMulti = h;
        s.vMulti = v;
        s.InitPos = newInitPos;
        InitVirtualScreen(app_);
        if (st.BusyDepth == 0) ScanNewWindows(app_);
    }
    // The poll timer runs at the new interval once the dialog's opener restarts it.
    icon.Timer1.SetInterval(static_cast<uint32_t>(s.Interval));
    // 10-13.
    SaveSettings(app_);
    InitLaderForm(app_, s.MapButtons);
    if (s.TrayIcon != 0) AddTrayIcon(app_);
    else if (trayBefore != 0) RemoveTrayIcon(app_);
    ShowMap(app_);
    // 14.
    if (s.TopMost != 0) {
        if (s.IconVis != 0) SetTopmost(app_, icon.hWnd());
        SetTopmost(app_, map.hWnd());
    } else {
        if (s.IconVis != 0) ClearTopmost(app_, icon.hWnd());
        ClearTopmost(app_, map.hWnd());
    }
    // 15.
    if (s.AutoPos != 0) {
        st.FloatMap = 0;
        map.mnuFloatMap.enabled = false;
        map.mnuFloatMap.checked = false;
        map.mnuSetMPos.enabled = false;
        map.mnuResMPos.enabled = false;
    } else {
        map.mnuFloatMap.enabled = true;
    }
    // 16.
    if (s.IconVis != 0) {
        map.mnuVis.enabled = true;
        if (!icon.Visible()) {
            icon.Move(map.Left(), map.Top(), icon.Width(), icon.Height());
            icon.Show();
        }
        PlaceMap(app_);
    } else {
        if (icon.Visible()) {
            icon.Hide();
            MoveMapTo(app_, icon.Left(), icon.Top());
        }
        // Without the icon window and the tray icon nothing could bring a
        // hidden map back.
        map.mnuVis.enabled = s.TrayIcon != 0;
        map.mnuFloatMap.enabled = false;
    }
}

void FrmConfig::cmdCan_Click() {
    // The preview goes; nothing else was taken.
    if (app_.state.LayeredSupported != 0) {
        SetOpacity(app_, app_.form1().hWnd(), app_.settings.Transparency);
        SetOpacity(app_, app_.lader().hWnd(), app_.settings.Transparency);
    }
    UnloadForm();
}

void OpenOptionsDialog(App& app) {
    FrmConfig& dialog = app.frmConfig();
    dialog.ShowModal();
    dialog.UnloadForm();
}

}  // namespace orv
