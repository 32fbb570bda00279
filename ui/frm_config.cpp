#include "input/hotkeys.h"
#include "ui/frm_config.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/app.h"
#include "core/program.h"
#include "core/texts.h"
#include "map/lader.h"
#include "map/map_draw.h"
#include "map/map_window.h"
#include "model/window_routines.h"
#include "settings/page_names.h"
#include "settings/settings_keys.h"
#include "settings/settings_number.h"
#include "tracking/window_table.h"
#include "ui/form1.h"
#include "ui/frm_color_dlg.h"
#include "ui/frm_wnd_ctl.h"
#include "ui/tray_icon.h"
#include "vscreen/gather.h"
#include "vscreen/mascot_groups.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"

namespace orv {

namespace {

constexpr const char* kCopyrightNotice = "Copyright (C) 2026 the Orvane developers";
constexpr Color kSelectedPageBack = 0x404040;
constexpr Color kSelectedPageText = 0xFFFFFF;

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
    {&FrmConfig::chkTrayPage, &Settings::TrayPage},
    {&FrmConfig::chkYRB, &Settings::CaretSpacing},      {&FrmConfig::chkCaretTake, &Settings::TakeSticked},
    {&FrmConfig::chkMainVis, &Settings::IconVis},       {&FrmConfig::chkVpS, &Settings::VpS},
    {&FrmConfig::chkMapAnim, &Settings::MapAnimation},  {&FrmConfig::chkMButtons, &Settings::MapButtons},
    {&FrmConfig::chkOutWin, &Settings::OutWindow},      {&FrmConfig::chkAutoPos, &Settings::AutoPos},
    {&FrmConfig::chkCol, &Settings::ColorMode},         {&FrmConfig::chkPFCol, &Settings::SplitMode},
    {&FrmConfig::chkPageFrm, &Settings::SplitEnabled},  {&FrmConfig::chkGrad, &Settings::FrameGradient},
    {&FrmConfig::chkXPFolder, &Settings::XPFolderWnd},  {&FrmConfig::chkRestorePages, &Settings::RestorePages},
    {&FrmConfig::chkPageNotice, &Settings::PageNotice},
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
int16_t WaitCount(const std::string& text, int16_t stored, const ValueRange& range) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return stored;
    const char c = text[first];
    const bool numeric = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    if (!numeric) return stored;
    const double v = RoundHalfEven(LeadingNumber(text));
    return static_cast<int16_t>(std::clamp(v, static_cast<double>(range.min), static_cast<double>(range.max)));
}

// Pages on one axis as typed, within the pages the settings allow.
int16_t GridSize(const std::string& text, const ValueRange& range) {
    const double v = std::clamp(LeadingNumber(text), static_cast<double>(range.min), static_cast<double>(range.max));
    return static_cast<int16_t>(RoundHalfEven(v));
}

std::string GridTooLargeText(ui::Language language, Size largest) {
    return ui::FormatText(language, ui::Text::ConfigGridTooLarge, {std::to_string(largest.w), std::to_string(largest.h)});
}

constexpr int kVkTab = 9, kVkPrior = 33, kVkNext = 34;

// The Language values the list offers, in its order: the system's, then each language.
constexpr const char* kLanguageValues[] = {"", "ja", "en"};

// The list's item for a stored Language value; -1 for one it does not offer,
// which OK then keeps.
int LanguageItem(const std::string& setting) {
    if (setting.find_first_not_of(" \t") == std::string::npos) return 0;
    const ui::LanguageChoice choice = ui::ChooseLanguage(setting, "");
    if (choice.unknownSetting) return -1;
    return choice.language == ui::Language::Japanese ? 1 : 2;
}

}  // namespace

FrmConfig::FrmConfig(App& app) : ui::Form(app.ui(), "frmConfig"), app_(app), texts_(app.language) {
    texts_.Caption(*this, ui::Text::ConfigCaption);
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

// The page shows only in an icon that is there.
void FrmConfig::TrayRule() { chkTrayPage->SetEnabled(chkTray->Value() == 1); }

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
    app_.ui().PumpMessages();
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
    const int32_t height = 5400 + (st.OSType == "WinXP" ? st.metrics.TwipsPerPixel.TwipsY(4) : 0);
    const Size screen = PrimaryScreenSize(st.metrics);
    Move((st.metrics.TwipsPerPixel.TwipsX(screen.w) - ScreenTwipsX(7200)) / 2,
         (st.metrics.TwipsPerPixel.TwipsY(screen.h) - ScreenTwipsY(height)) / 2, 7200, height);

    // 2, 5, 6, 7, 10. Check boxes; each one's own reaction runs as it is set.
    for (const CheckBinding& b : kCheckBindings) (this->*b.box)->SetValue(s.*b.setting != 0 ? 1 : 0);
    chkVMode->SetValue(s.VDispMode != 0 ? 1 : 0);
    // A box already showing its value raised no click: the rules run here too.
    CaretRule();
    TrayRule();
    RelativeModeRule();
    SelectOption(optIVPos, s.InitPos);
    // 3. Opacity needs layered windows.
    scrTrans->SetEnabled(st.map.LayeredSupported != 0);
    // 4. Lists; a stored value they do not offer leaves them without a selection.
    SelectByItemData(*cboPull, 8 * st.PullUnits);
    SelectByItemData(*cboInt, s.Interval);
    // 6.
    txtVpA->SetText(std::to_string(s.VpA));
    txtVpD->SetText(std::to_string(s.VpD));
    cboAnim->SetListIndex(s.AnimationType >= 0 && s.AnimationType < cboAnim->Count() ? s.AnimationType : -1);
    cboAnim->SetEnabled(st.map.LayeredSupported != 0);
    SelectOption(optMTM, s.Mikire);
    txtHMulti->SetText(std::to_string(s.hMulti));
    txtVMulti->SetText(std::to_string(s.vMulti));
    cboLanguage->SetListIndex(LanguageItem(s.Language));
    cboMonitorPages->SetListIndex(s.MonitorPages >= 0 && s.MonitorPages <= 2 ? s.MonitorPages : 0);
    txtHeldMonitors->SetText(MonitorListText(s.HeldMonitors));
    // 7.
    SelectOption(optLaderType, s.WindowFrames);
    EditColors = {s.DeskColor, s.FrameColor, s.Frame_Norm, s.Frame_Grad, s.Frame_Act, s.Frame_Fix, s.SplitColor};
    for (size_t i = 0; i < 7; ++i) lblCD[i]->SetBackColor(EditColors[i]);
    // 8. The setting itself is brought into range, even if the dialog is cancelled.
    s.Transparency = static_cast<int16_t>(KeyOf(&Settings::Transparency).range.Into(s.Transparency));
    scrTrans->SetValue(s.Transparency);
    // 9.
    Loading = true;
    FillKeyPage();
    Loading = false;
    FillNamesPage();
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

void FrmConfig::FillNamesPage() {
    const Settings& s = app_.settings;
    EditPageNames.assign(static_cast<size_t>(s.hMulti) * static_cast<size_t>(s.vMulti), "");
    lstPageNames->Clear();
    for (int32_t row = 0; row < s.vMulti; ++row)
        for (int32_t column = 0; column < s.hMulti; ++column) {
            const std::string name = PageNameOf(s, column, row);
            EditPageNames[static_cast<size_t>(row * s.hMulti + column)] = name;
            lstPageNames->AddItem(PageTitle(column, row, name));
        }
    lstPageNames->SetListIndex(EditPageNames.empty() ? -1 : 0);
}

// The name typed goes into the working copy and the list shows it at once.
void FrmConfig::PageNameTyped() {
    const int i = lstPageNames->ListIndex();
    if (i < 0 || static_cast<size_t>(i) >= EditPageNames.size()) return;
    const std::string name = CleanPageName(txtPageName->Text());
    EditPageNames[static_cast<size_t>(i)] = name;
    const int32_t columns = std::max<int32_t>(app_.settings.hMulti, 1);
    lstPageNames->SetItem(i, PageTitle(i % columns, i / columns, name));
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
    SetOpacity(app_.ws(), app_.state, app_.form1().hWnd(), v);
    SetOpacity(app_.ws(), app_.state, app_.lader().hWnd(), v);
    lblTrans->SetCaption(ui::FormatText(app_.language,
                                        final ? ui::Text::DisplayOpacitySet : ui::Text::DisplayOpacityScrolling,
                                        {std::to_string(v)}));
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
    if (cboLanguage->ListIndex() >= 0) {
        const std::string chosen = kLanguageValues[cboLanguage->ListIndex()];
        languageChanged_ = chosen != s.Language;
        s.Language = chosen;
    }
    // A list the reader would not take keeps the monitors held before.
    if (const auto held = ParseMonitorList(txtHeldMonitors->Text())) s.HeldMonitors = *held;
    // 3.
    s.VpA = WaitCount(txtVpA->Text(), s.VpA, KeyOf(&Settings::VpA).range);
    s.VpD = WaitCount(txtVpD->Text(), s.VpD, KeyOf(&Settings::VpD).range);
    if (cboAnim->ListIndex() >= 0) s.AnimationType = static_cast<int16_t>(cboAnim->ListIndex());
    if (st.map.LayeredSupported != 0) s.Transparency = scrTrans->Value();
    // 4.
    // Leaving the cut-off guard shows at once what it parked: no later page
    // move would bring those windows back.
    ApplyMikireChange(app_, SelectedOption(optMTM, s.Mikire));
    s.WindowFrames = SelectedOption(optLaderType, s.WindowFrames);
    // 5, 6.
    s.DeskColor = EditColors[0];
    s.FrameColor = EditColors[1];
    ApplySettingsMapColors(app_.lader(), app_.ui(), app_.settings, app_.state);
    app_.mapView().Redraw();
    s.Frame_Norm = EditColors[2];
    s.Frame_Grad = EditColors[3];
    s.Frame_Act = EditColors[4];
    s.Frame_Fix = EditColors[5];
    s.SplitColor = EditColors[6];
    // 7. Jump targets are limited to the grid in force before this OK.
    ReadKeyPage();
    ApplyKeyPage(keyPage, s);
    // Names of pages beyond the grid (a file's, for a larger grid) stay.
    if (s.PageNames.size() < EditPageNames.size()) s.PageNames.resize(EditPageNames.size());
    std::copy(EditPageNames.begin(), EditPageNames.end(), s.PageNames.begin());
    while (!s.PageNames.empty() && s.PageNames.back().empty()) s.PageNames.pop_back();
}

// A grid whose farthest page lies beyond the window system's coordinates
// cannot be used on this desktop: the user is told the largest that fits,
// and the dialog stays open on the grid's box.
bool FrmConfig::GridFits() {
    const Size largest = LargestGrid(app_.state.metrics);
    const int16_t h = GridSize(txtHMulti->Text(), KeyOf(&Settings::hMulti).range);
    const int16_t v = GridSize(txtVMulti->Text(), KeyOf(&Settings::vMulti).range);
    if (h <= largest.w && v <= largest.h) return true;
    ui::MsgBox(app_.ui(), GridTooLargeText(app_.language, largest), ui::mb::kOk | ui::mb::kIconWarning, kProgramTitle);
    SelectPage(kGeneral);
    (h > largest.w ? txtHMulti : txtVMulti)->SetFocus();
    return false;
}

void FrmConfig::cmdOK_Click() {
    Settings& s = app_.settings;
    if (!GridFits()) return;
    // 1.
    Hide();
    const int16_t trayBefore = s.TrayIcon;
    const int16_t iconBefore = s.IconVis;
    const int16_t newInitPos = SelectedOption(optIVPos, s.InitPos);
    languageChanged_ = false;
    ApplyControlsToSettings();
    Reconfigure(trayBefore, iconBefore, newInitPos);
    // 17.
    UnloadForm();
    if (languageChanged_ && LanguageChanged) LanguageChanged();
}

void FrmConfig::JumpKeysToPages() {
    // The grid in force: OK limits the jump pages by it, not by a new one
    // typed in this dialog.
    const int h = std::max<int>(app_.settings.hMulti, 1), v = std::max<int>(app_.settings.vMulti, 1);
    constexpr int kDigitZero = 48;
    for (int n = 1; n <= 9; ++n) {
        const auto i = static_cast<size_t>(n);
        const int column = (n - 1) % h + 1, row = (n - 1) / h + 1;
        const bool onGrid = row <= v;
        keyPage.EditJumpCodes[i] = static_cast<int16_t>(kDigitZero + n);
        keyPage.EditJumpX[i] = static_cast<int16_t>(onGrid ? column : 0);
        keyPage.EditJumpY[i] = static_cast<int16_t>(onGrid ? row : 0);
    }
    // The selected entry shows what it holds now.
    if (cboJmp->Click) cboJmp->Click();
}

void FrmConfig::Reconfigure(int16_t trayBefore, int16_t iconBefore, int16_t newInitPos) {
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
    // Each monitor back on its first page, under the way the pages were
    // shared, before another way takes over; then every window in view.
    const int16_t monitorPages =
        cboMonitorPages->ListIndex() >= 0 ? static_cast<int16_t>(cboMonitorPages->ListIndex()) : s.MonitorPages;
    if (monitorPages != s.MonitorPages) {
        JumpToInitialPos(app_);
        s.MonitorPages = monitorPages;
        GatherWindows(app_);
    }
    // 9. Every window comes onto the visible page before the grid changes, so
    // none is left on a page that no longer exists.
    const int16_t h = GridSize(txtHMulti->Text(), KeyOf(&Settings::hMulti).range);
    const int16_t v = GridSize(txtVMulti->Text(), KeyOf(&Settings::vMulti).range);
    if (h != s.hMulti || v != s.vMulti || newInitPos != s.InitPos) {
        // Gathering counts pages from the initial view: a view left between
        // pages would shift every window by the distance.
        JumpToInitialPos(app_);
        GatherWindows(app_);
        // Each name stays with its page, wherever the new shape puts it.
        s.PageNames = RegridPageNames(s.PageNames, s.hMulti, s.vMulti, h, v);
        s.hMulti = h;
        s.vMulti = v;
        s.InitPos = newInitPos;
        InitVirtualScreen(app_);
        if (st.activity.BusyDepth() == 0) ScanNewWindows(app_);
    }
    // The poll timer runs at the new interval once the dialog's opener restarts it.
    icon.Timer1.SetInterval(static_cast<uint32_t>(s.Interval));
    // 10-13.
    if (SettingsStored) SettingsStored();
    app_.lader().InitLaderForm(s.MapButtons);
    if (s.TrayIcon != 0) AddTrayIcon(app_.form1(), app_.ui(), app_.settings, app_.state);
    else if (trayBefore != 0) RemoveTrayIcon(app_.form1(), app_.ui());
    app_.mapView().Show();
    // 14.
    if (s.TopMost != 0) {
        if (s.IconVis != 0) SetTopmost(app_.mover, icon.hWnd());
        SetTopmost(app_.mover, map.hWnd());
    } else {
        if (s.IconVis != 0) ClearTopmost(app_.mover, icon.hWnd());
        ClearTopmost(app_.mover, map.hWnd());
    }
    // 15.
    if (s.AutoPos != 0) {
        SetMapFloating(st, false);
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
        // Switched on, it takes the place the map held for it. The hotkey
        // hand-over may be showing it beyond the screen's edge meanwhile, so
        // its visibility does not tell.
        if (iconBefore == 0 || !icon.Visible()) {
            icon.Move(map.Left(), map.Top(), icon.Width(), icon.Height());
            icon.Show();
        }
        app_.mapView().PlaceBesideAnchor();
    } else {
        if (icon.Visible()) {
            icon.Hide();
            app_.mapView().MoveTo(icon.Left(), icon.Top());
        }
        // Without the icon window and the tray icon nothing could bring a
        // hidden map back.
        map.mnuVis.enabled = s.TrayIcon != 0;
        map.mnuFloatMap.enabled = false;
    }
}

void FrmConfig::cmdCan_Click() {
    // The preview goes; nothing else was taken.
    if (app_.state.map.LayeredSupported != 0) {
        SetOpacity(app_.ws(), app_.state, app_.form1().hWnd(), app_.settings.Transparency);
        SetOpacity(app_.ws(), app_.state, app_.lader().hWnd(), app_.settings.Transparency);
    }
    UnloadForm();
}

void OpenOptionsDialog(App& app) {
    FrmConfig& dialog = app.frmConfig();
    // The key page reads the keys as pressed, and OK may change them.
    UnregisterHotkeys(app);
    dialog.ShowModal();
    dialog.UnloadForm();
    SyncHotkeys(app);
}

}  // namespace orv
