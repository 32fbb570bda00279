#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/text_bindings.h"
#include "model/window_entry.h"
#include "platform/toolkit.h"

namespace orv {

class App;

// The window controller: every top-level window of the system, to hide, show
// or make topmost, and an editor of the rule lists by page (exclusion, start
// position, position control, size control) and category (class name,
// title). Edits stay in the dialog until "Save".
class FrmWndCtl : public ui::Form {
public:
    explicit FrmWndCtl(App& app);
    // Every caption, list item and title in `language`.
    void ApplyTexts(ui::Language language) { texts_.Apply(language); }
    ~FrmWndCtl() override;

    // In tab order.
    ui::Button cmdReload{*this, "cmdReload"};
    ui::ComboBox cboVisWnd{*this, "cboVisWnd"};
    ui::CheckBox chkAppWnd{*this, "chkAppWnd"};
    ui::ListBox lstWin{*this, "lstWin"};
    ui::PictureBox pctIcon{*this, "pctIcon"};
    ui::Label lblPos{*this, "lblPos"};
    ui::Button cmdHide{*this, "cmdHide"};
    ui::Button cmdTopMost{*this, "cmdTopMost"};
    ui::ComboBox cboPage{*this, "cboPage"};
    ui::Label lblCat0{*this, "lblCat", 0};
    ui::Label lblCat1{*this, "lblCat", 1};
    ui::Button cmdReg{*this, "cmdReg"};
    ui::Button cmdEna{*this, "cmdEna"};
    ui::Button cmdDel{*this, "cmdDel"};
    ui::ListBox lstAct{*this, "lstAct"};
    ui::TextBox txtName{*this, "txtName"};
    ui::CheckBox chkSearch{*this, "chkSearch"};
    ui::CheckBox chkCase{*this, "chkCase"};
    ui::Button cmdRegSearch{*this, "cmdRegSearch"};
    ui::Button cmdOK{*this, "cmdOK"};
    ui::Button cmdCan{*this, "cmdCan"};

    ui::Label& lblCat(int i) { return i == 0 ? lblCat0 : lblCat1; }

    void Form_Load();
    void cmdReload_Click() { RefreshWindowList(); }
    void lstWin_Click();
    void cmdHide_Click();
    void cmdTopMost_Click();
    void cboPage_Click();
    void lblCat_Click(int index);
    void cmdReg_Click();
    void cmdEna_Click();
    void cmdDel_Click();
    void chkSearch_Click();
    void cmdRegSearch_Click();
    void cmdOK_Click();
    void cmdCan_Click() { UnloadForm(); }

    // OK put the edited rows into the rule lists.
    std::function<void()> RulesStored;

    int16_t CurrentPage() const { return page_; }
    int16_t CurrentCategory() const { return category_; }
    // The private table row of the selected window, or -1.
    int SelectedWindow() const;
    const WindowEntry& TableEntry(int i) const { return (*table_)[static_cast<size_t>(i)]; }

private:
    void RefreshWindowList();
    void SelectWindowRow(WindowHandle handle);
    void StoreShownRows();
    void ShowRows(int page, int category);
    bool CurrentListFull() const;

    App& app_;
    ui::TextBindings texts_;
    std::unique_ptr<WindowList> table_;
    int32_t count_ = 0;
    int16_t page_ = 0;
    int16_t category_ = 0;
    // [page][category]: the rule rows while the dialog is open.
    std::array<std::array<std::vector<std::string>, 2>, 4> pageLists_;
    bool opening_ = false;
    // The last show or hide asked with "隠す", until the window is seen so
    // or for kAskedMs at most (then the window's own state counts again).
    struct AskedState {
        WindowHandle handle = 0;
        bool visible = false;
        uint32_t atMs = 0;
    } asked_;
};

// Opens the window controller; one already open is closed first, so the new
// one starts from the rule lists as they are.
void OpenWindowController(FrmWndCtl& dialog);

}  // namespace orv
