#include "ui/frm_config.h"

#include <string>

#include "core/app.h"
#include "vscreen/mascot_groups.h"

// The five pages of the options dialog and the controls around them, laid
// out in twips of the dialog's client area and created in tab order.
namespace orv {

namespace {


// Option groups of the form (0 is left free).
enum OptionGroup { kInitPosGroup = 1, kLaderTypeGroup = 2, kMikireGroup = 3 };

const char* const kActionNames[] = {"上移動↑", "下移動↓", "左移動←", "右移動→", "初期位置へ",
                                    "マップの表示", "マップの最大化", "終了", "メニューを開く",
                                    "前のページへ戻る"};
const char* const kColorButtonNames[] = {"背景色", "画面枠", "通常ウィンドウ", "通常ウィンドウ２",
                                         "アクティブウィンドウ", "固定ウィンドウ", "ページ区切り"};
const char* const kModifierNames[] = {"Shift", "Ctrl", "Alt", "Win"};

}  // namespace

void FrmConfig::BuildPages() {
    // The page labels, left to right, with short lines between them.
    static constexpr const char* kPageNames[] = {"全般設定", "表示", "キー設定", "色設定", "その他", "ページ名"};
    constexpr int32_t kLabelStep = 1160, kLabelWidth = 1080;
    for (int k = 0; k < kPageCount; ++k) {
        const int i = kLabelOrder[static_cast<size_t>(k)];
        ui::Label* label = NewControl<ui::Label>("lblPage", i);
        label->SetCaption(kPageNames[i]);
        label->centered = true;
        label->Move(120 + k * kLabelStep, 90, kLabelWidth, 285);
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
    // In the hidden box's place.
    chkRestorePages = check("chkRestorePages", "終了時のページを次回の起動で復元", 270, 3750, 4200);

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
    check(chkTrayPage, "chkTrayPage", "アイコンに今のページを表示", 3900, 1515, 3150);
    check(chkCaret, "chkCaret", "タイトルバーにアイコンを表示", 3630, 1830, 3420);
    check(chkYRB, "chkYRB", "YRBナビチップ用スペース", 3900, 2145, 3150);
    check(chkCaretTake, "chkCaretTake", "貼りついたウィンドウは画面に残す", 3900, 2460, 3150);
    auto* frame = OnPage<ui::Frame>(p, "fraLaderType");
    frame->SetCaption("マップ中のウィンドウ表示");
    frame->Move(3630, 2835, 3420, 1275);
    static constexpr const char* kTypes[] = {"小アイコン", "フレーム", "アイコン＋フレーム"};
    for (int i = 0; i < 3; ++i) {
        optLaderType[static_cast<size_t>(i)] = OnPage<ui::OptionButton>(p, "optLaderType", i, kLaderTypeGroup);
        optLaderType[static_cast<size_t>(i)]->SetCaption(kTypes[i]);
        optLaderType[static_cast<size_t>(i)]->Move(3795, 3135 + i * 315, 3150, 285);
    }

    chkCaret->Click = [this] { CaretRule(); };
    chkTray->Click = [this] { TrayRule(); };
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
    label("修飾キー＋", 1140, 3780, 990);
    txtJmp = captureBox("txtJmp", 2160, 3735);
    label("横", 3120, 3780, 300);
    cboJmpX = list("cboJmpX", 3420, 3735, 840);
    label("縦", 4320, 3780, 300);
    cboJmpY = list("cboJmpY", 4620, 3735, 840);
    cmdJmpPages = OnPage<ui::Button>(p, "cmdJmpPages");
    cmdJmpPages->SetCaption("ページ順に設定");
    cmdJmpPages->Move(5550, 3705, 1410, 390);
    cmdJmpPages->Click = [this] { JumpKeysToPages(); };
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
    cmdRel->Click = [this] { RestoreAllMascotGroups(app_); };
    cmdReMKR->Click = [this] { ReacquireMascotClasses(app_); };
}

void FrmConfig::BuildNamesPage() {
    constexpr int p = kNames;
    auto* frame = OnPage<ui::Frame>(p, "fraPageNames");
    frame->SetCaption("ページの名前");
    frame->Move(120, 540, 6930, 3060);
    auto* pages = OnPage<ui::Label>(p, "lblPageNames", 0);
    pages->SetCaption("ページ (横, 縦)");
    pages->Move(270, 840, 3150, 270);
    lstPageNames = OnPage<ui::ListBox>(p, "lstPageNames");
    lstPageNames->Move(270, 1140, 3150, 2280);
    auto* name = OnPage<ui::Label>(p, "lblPageNames", 1);
    name->SetCaption("名前");
    name->Move(3600, 840, 3300, 270);
    txtPageName = OnPage<ui::TextBox>(p, "txtPageName");
    txtPageName->Move(3600, 1140, 3300, 330);
    auto* hint = OnPage<ui::Label>(p, "lblPageNames", 2);
    hint->SetCaption("名前はマップ、トレイアイコン、「ページへ送る」に表示されます。");
    hint->Move(3600, 1590, 3300, 810);
    chkPageNotice = OnPage<ui::CheckBox>(p, "chkPageNotice");
    chkPageNotice->SetCaption("ページが変わったときに名前を表示");
    chkPageNotice->Move(270, 3750, 6600, 285);

    lstPageNames->Click = [this] {
        const int i = lstPageNames->ListIndex();
        if (i >= 0) txtPageName->SetText(EditPageNames[static_cast<size_t>(i)]);
    };
    txtPageName->Change = [this] { PageNameTyped(); };
}

}  // namespace orv
