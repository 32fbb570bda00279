#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/text_bindings.h"
#include "platform/toolkit.h"
#include "ui/key_capture.h"
#include "ui/monitor_numbers.h"

namespace orv {

class App;

// The options dialog: five pages over the settings in memory. It shows the
// current values when it loads, previews only the opacity while it is open,
// and on OK takes every control into the settings and reconfigures the
// running program in a fixed order. Cancel and the close box keep nothing.
class FrmConfig : public ui::Form {
public:
    explicit FrmConfig(App& app);

    static constexpr int kPageCount = 6;
    // The pages as their labels run, left to right.
    static constexpr std::array<int, kPageCount> kLabelOrder{0, 1, 3, 2, 4, 5};
    // Pages in the order of their labels' indexes.
    enum Page { kGeneral = 0, kDisplay = 1, kKeys = 2, kColors = 3, kOther = 4, kNames = 5 };
    void SelectPage(int page);
    int SelectedPage() const { return selectedPage_; }
    // The controls of page i (pctPanel(i)).
    const std::vector<ui::Control*>& PageControls(int page) const { return pages_[static_cast<size_t>(page)]; }

    std::array<ui::Label*, kPageCount> lblPage{};
    ui::Label* lblCopyRight = nullptr;
    ui::Button* cmdPW = nullptr;
    ui::Button* cmdOK = nullptr;
    ui::Button* cmdCan = nullptr;

    // Page 0: general.
    ui::ComboBox* cboPull = nullptr;
    ui::ComboBox* cboInt = nullptr;
    std::array<ui::OptionButton*, 2> optIVPos{};
    ui::CheckBox *chkActWin = nullptr, *chkStalkBar = nullptr, *chkStalkSnap = nullptr, *chkMapSnap = nullptr,
                 *chkDblClk = nullptr, *chkRestorePages = nullptr;
    ui::TextBox *txtHMulti = nullptr, *txtVMulti = nullptr;
    // The Language setting: the system's, Japanese, English (item data is
    // the LanguageSetting index).
    ui::ComboBox* cboLanguage = nullptr;
    // MonitorPages (the item's index), HeldMonitors as the user types it
    // ("2,3"), and the button that shows each monitor its number.
    ui::ComboBox* cboMonitorPages = nullptr;
    ui::TextBox* txtHeldMonitors = nullptr;
    ui::Button* cmdIdentify = nullptr;
    // Page 1: display.
    ui::CheckBox* chkVpS = nullptr;
    ui::TextBox *txtVpA = nullptr, *txtVpD = nullptr;
    ui::CheckBox* chkMapAnim = nullptr;
    ui::ComboBox* cboAnim = nullptr;
    ui::CheckBox *chkAutoPos = nullptr, *chkPageFrm = nullptr, *chkMButtons = nullptr, *chkMainVis = nullptr,
                 *chkTopMost = nullptr, *chkTray = nullptr, *chkTrayPage = nullptr, *chkCaret = nullptr, *chkYRB = nullptr,
                 *chkCaretTake = nullptr;
    std::array<ui::OptionButton*, 3> optLaderType{};
    ui::ScrollBar* scrTrans = nullptr;
    ui::Label* lblTrans = nullptr;
    // Page 2: keys.
    ui::CheckBox* chkKME = nullptr;
    std::array<ui::CheckBox*, 4> chkKMM{};
    ui::ComboBox* cboKeys = nullptr;
    ui::TextBox* txtKey = nullptr;
    ui::CheckBox* chkMME = nullptr;
    std::array<ui::CheckBox*, 4> chkMMM{};
    ui::CheckBox* chkMMT = nullptr;
    ui::CheckBox* chkPME = nullptr;
    std::array<ui::CheckBox*, 3> chkPMM{};
    ui::ComboBox* cboJmp = nullptr;
    ui::TextBox* txtJmp = nullptr;
    ui::ComboBox *cboJmpX = nullptr, *cboJmpY = nullptr;
    ui::Button* cmdJmpPages = nullptr;
    // Page 3: colours.
    std::array<ui::Button*, 7> cmdCS{};
    std::array<ui::Label*, 7> lblCD{};
    ui::CheckBox *chkCol = nullptr, *chkPFCol = nullptr, *chkGrad = nullptr;
    // Page 4: other.
    ui::CheckBox* chkVMode = nullptr;
    std::array<ui::OptionButton*, 3> optMTM{};
    ui::Button *cmdRel = nullptr, *cmdReMKR = nullptr;
    ui::CheckBox *chkOutWin = nullptr, *chkXPFolder = nullptr;
    // Page 5: page names, one list entry per page of the grid in force.
    ui::ListBox* lstPageNames = nullptr;
    ui::TextBox* txtPageName = nullptr;
    ui::CheckBox* chkPageNotice = nullptr;

    // Working copies, discarded with the dialog.
    std::array<Color, 7> EditColors{};
    KeyPageValues keyPage;
    // Row by row over the grid in force when the dialog opened.
    std::vector<std::string> EditPageNames;
    bool Loading = false;

    void cmdOK_Click();
    void cmdCan_Click();
    // OK changed the Language setting; the shell words every window anew.
    ui::Handler LanguageChanged;
    // OK took the settings: the shell writes them to the settings file.
    ui::Handler SettingsStored;
    // Every caption, list item and title in `language`.
    void ApplyTexts(ui::Language language) { texts_.Apply(language); }

private:
    void BuildPages();
    void BuildGeneralPage();
    void BuildDisplayPage();
    void BuildKeyPage();
    void BuildColorPage();
    void BuildOtherPage();
    void BuildNamesPage();
    void FillNamesPage();
    void PageNameTyped();
    // A control of page `page`, owned by the form.
    template <class T, class... Args>
    T* OnPage(int page, Args&&... args) {
        T* c = NewControl<T>(std::forward<Args>(args)...);
        pages_[static_cast<size_t>(page)].push_back(c);
        return c;
    }
    void Form_Load();
    void FillKeyPage();
    void ReadKeyPage();
    void CaretRule();
    void TrayRule();
    void RelativeModeRule();
    void KeyModifierClicked();
    void MoveModifierClicked();
    void CaptureKey(ui::TextBox& box, int code, int16_t& target);
    // cmdJmpPages: jump keys 1 to 9 lead to pages 1 to 9, counted row by row
    // over the grid; keys beyond its pages lead nowhere.
    void JumpKeysToPages();
    void ScrollTransparency(bool final);
    void PickColor(Color& c);
    void OpenWindowControllerOver();
    bool GridFits();
    void ApplyControlsToSettings();
    void Reconfigure(int16_t trayBefore, int16_t iconBefore, int16_t newInitPos);

    App& app_;
    ui::TextBindings texts_;
    // Each monitor's number while "identify" shows it.
    MonitorNumbers numbers_;
    std::array<std::vector<ui::Control*>, kPageCount> pages_;
    int selectedPage_ = 0;
    // This OK stored another Language value.
    bool languageChanged_ = false;
};

// Loads the options dialog, shows it modally and unloads it when it closes.
// Its opener (the system menu's item) stops the poll timer meanwhile.
void OpenOptionsDialog(App& app);

}  // namespace orv
