#include "ui/frm_wnd_ctl.h"

#include <algorithm>

#include "core/app.h"
#include "core/program.h"
#include "core/texts.h"
#include "model/window_routines.h"
#include "rules/rule_matching.h"
#include "rules/wnd_ctl_rows.h"
#include "tracking/snapshot.h"
#include "vscreen/rule_enforcement.h"
#include "vscreen/screen_metrics.h"

namespace orv {

namespace {

// A busy owner applies a show or hide within this time, or is hung (milliseconds).
constexpr uint32_t kAskedMs = 3000;


// The layout is drawn on a grid of 96-dpi pixels and kept in twips, so it
// grows with the screen's dots per inch as the fonts do.
constexpr int32_t Px(int32_t pixels) { return pixels * 15; }
// An inch has 1440 twips, so at 96 dpi a pixel is 15 of them: 640 pixels become 9600 twips.
constexpr int32_t kClientWidth = Px(640);
constexpr int32_t kClientHeight = Px(478);

constexpr const char* kNeverListed[] = {"Shell_TrayWnd", "BaseBar", "Progman", "ThunderRT6Main"};
constexpr ui::Text kPageCaptions[] = {ui::Text::WndCtlExcluded, ui::Text::WndCtlStartPlace, ui::Text::WndCtlFixedPlace,
                                     ui::Text::WndCtlFixedSize};
constexpr int kMaxEntries = 128;  // per rule list, built-in entries included

// Built-in entries exist on page 0 alone and sit at the front of their list, so this count is also
// the index of the first entry the user can edit.
int BuiltInsOf(int page, int category) {
    if (page != 0) return 0;
    return category == 0 ? kBuiltInFixedClass : kBuiltInFixedName;
}

// Pages 1 to 3 share one array with two lists per page, class name before title: page 2, category
// 1 gives 1 + 2 * 1 = 3.
RuleRow& RuleRowOf(FixedWindowRules& rules, int page, int category) {
    if (page == 0) return rules.ExclusionRules[static_cast<size_t>(category)];
    return rules.PlacementRules[static_cast<size_t>(category + 2 * (page - 1))];
}

bool NeverListed(const WindowEntry& w) {
    if (w.Title.empty()) return true;
    return std::any_of(std::begin(kNeverListed), std::end(kNeverListed), [&](const char* c) { return w.ClassName == c; });
}

// The list of windows reads like a sorted list box: by text, ignoring letter case.
bool RowBefore(const std::pair<std::string, int>& a, const std::pair<std::string, int>& b) {
    // Texts that differ in letter case alone count as equal, which leaves their order to the
    // stable sort.
    return FoldLetterCase(a.first) < FoldLetterCase(b.first);
}

}  // namespace

FrmWndCtl::FrmWndCtl(App& app)
    : ui::Form(app.ui(), "frmWndCtl"), app_(app), texts_(app.language), table_(std::make_unique<WindowList>()) {
    using ui::Text;
    texts_.Caption(*this, Text::WndCtlCaption);
    borderStyle = ui::BorderStyle::FixedDialog;
    showInTaskbar = true;
    Move(0, 0, kClientWidth + Px(8), kClientHeight + Px(30));

    texts_.Caption(cmdReload, Text::WndCtlReload);
    cmdReload.Move(Px(8), Px(8), Px(100), Px(24));
    texts_.Item(cboVisWnd, Text::WndCtlVisible);
    texts_.Item(cboVisWnd, Text::WndCtlHidden);
    cboVisWnd.Move(Px(116), Px(9), Px(96), Px(22));
    texts_.Caption(chkAppWnd, Text::WndCtlApplicationsOnly);
    chkAppWnd.Move(Px(224), Px(10), Px(200), Px(20));
    chkAppWnd.SetValue(1);
    lstWin.fontName = "ＭＳ ゴシック";
    lstWin.Move(Px(8), Px(40), Px(624), Px(170));
    pctIcon.border = true;
    pctIcon.tabStop = false;
    pctIcon.Move(Px(8), Px(216), Px(36), Px(36));
    lblPos.Move(Px(52), Px(226), Px(200), Px(18));
    texts_.Caption(cmdHide, Text::WndCtlHide);
    cmdHide.Move(Px(424), Px(220), Px(100), Px(26));
    texts_.Caption(cmdTopMost, Text::WndCtlTopMost);
    cmdTopMost.Move(Px(532), Px(220), Px(100), Px(26));

    for (int page = 0; page < 4; ++page) texts_.Item(cboPage, kPageCaptions[page], page);
    cboPage.Move(Px(8), Px(265), Px(140), Px(22));
    texts_.Caption(lblCat0, Text::WndCtlClass);
    texts_.Caption(lblCat1, Text::WndCtlTitle);
    for (int i = 0; i < 2; ++i) {
        lblCat(i).centered = true;
        lblCat(i).focusable = true;
        lblCat(i).Move(Px(156 + 88 * i), Px(264), Px(84), Px(24));
        lblCat(i).Click = [this, i] { lblCat_Click(i); };
    }
    texts_.Caption(cmdReg, Text::WndCtlRegister);
    cmdReg.Move(Px(336), Px(263), Px(92), Px(26));
    texts_.Caption(cmdEna, Text::WndCtlEnable);
    cmdEna.Move(Px(436), Px(263), Px(100), Px(26));
    texts_.Caption(cmdDel, Text::WndCtlDelete);
    cmdDel.Move(Px(544), Px(263), Px(88), Px(26));
    lstAct.fontName = "ＭＳ ゴシック";
    lstAct.Move(Px(8), Px(296), Px(624), Px(110));
    txtName.Move(Px(8), Px(414), Px(200), Px(24));
    texts_.Caption(chkSearch, Text::WndCtlPartial);
    chkSearch.Move(Px(216), Px(416), Px(96), Px(20));
    texts_.Caption(chkCase, Text::WndCtlMatchCase);
    chkCase.Move(Px(316), Px(416), Px(170), Px(20));
    chkCase.SetEnabled(false);
    texts_.Caption(cmdRegSearch, Text::WndCtlRegisterByName);
    cmdRegSearch.Move(Px(492), Px(413), Px(140), Px(26));
    texts_.Caption(cmdOK, Text::WndCtlSave);
    cmdOK.Move(Px(424), Px(446), Px(100), Px(26));
    texts_.Caption(cmdCan, Text::WndCtlClose);
    cmdCan.Move(Px(532), Px(446), Px(100), Px(26));
    // Enter in the name box registers the name; Escape closes.
    txtName.enterButton = &cmdRegSearch;
    cmdCan.isCancel = true;

    Load = [this] { Form_Load(); };
    cmdReload.Click = [this] { cmdReload_Click(); };
    cboVisWnd.Click = [this] { if (!opening_) RefreshWindowList(); };
    chkAppWnd.Click = [this] { if (!opening_) RefreshWindowList(); };
    lstWin.Click = [this] { lstWin_Click(); };
    cmdHide.Click = [this] { cmdHide_Click(); };
    cmdTopMost.Click = [this] { cmdTopMost_Click(); };
    cboPage.Click = [this] { cboPage_Click(); };
    cmdReg.Click = [this] { cmdReg_Click(); };
    cmdEna.Click = [this] { cmdEna_Click(); };
    cmdDel.Click = [this] { cmdDel_Click(); };
    chkSearch.Click = [this] { chkSearch_Click(); };
    cmdRegSearch.Click = [this] { cmdRegSearch_Click(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCan.Click = [this] { cmdCan_Click(); };
}

FrmWndCtl::~FrmWndCtl() = default;

// Puts every control back to its starting value, because OpenWindowController loads the same form
// object again after an unload.
void FrmWndCtl::Form_Load() {
    opening_ = true;
    // The frame is measured now: the client area gets exactly the room the
    // layout needs, whatever the caption and border take at this DPI.
    if (ScaleWidth() > 0 && ScaleHeight() > 0)
        Move(Left(), Top(), Width() + kClientWidth - ScaleWidth(), Height() + kClientHeight - ScaleHeight());
    const TwipsScale tpp = app_.state.metrics.TwipsPerPixel;
    // Centred on the primary monitor, as every dialog is.
    const Size screen = PrimaryScreenSize(app_.state.metrics);
    // Pixels times twips per pixel gives the form's own unit: a screen of 1920 pixels at 15 twips
    // is 28800 wide, and a form of 9600 starts at (28800 - 9600) / 2 = 9600.
    Move((tpp.x * screen.w - ScreenWidth()) / 2, (tpp.y * screen.h - ScreenHeight()) / 2, Width(), Height());

    lstAct.Clear();
    lstWin.Clear();
    page_ = 0;
    category_ = 0;
    lblCat0.SetBorder(true);
    lblCat1.SetBorder(false);
    chkAppWnd.SetValue(1);
    chkSearch.SetValue(0);
    chkCase.SetValue(0);
    chkCase.SetEnabled(false);
    txtName.SetText("");
    lblPos.SetCaption("");
    pctIcon.Picture() = Image(32, 32, pctIcon.BackColor());
    pctIcon.Refresh();

    for (int page = 0; page < 4; ++page)
        for (int category = 0; category < 2; ++category) {
            std::vector<std::string>& rows = pageLists_[static_cast<size_t>(page)][static_cast<size_t>(category)];
            rows.clear();
            const RuleRow& row = RuleRowOf(app_.rules, page, category);
            // Starts behind the built-in entries, so those are neither shown nor editable, and
            // stops at the first empty text, which marks the end of a list.
            for (int i = BuiltInsOf(page, category); i < kRuleSlots && !row[static_cast<size_t>(i)].Text.empty(); ++i)
                rows.push_back(RuleRowText(row[static_cast<size_t>(i)], page != 0));
        }
    // The rows must be in lstAct before the page is selected below: if that raises cboPage_Click,
    // StoreShownRows saves whatever lstAct holds, and an empty box would wipe the rows of page 0.
    ShowRows(0, 0);
    cboPage.SetListIndex(0);
    cboVisWnd.SetListIndex(0);
    opening_ = false;
    RefreshWindowList();
    SetTopmost(app_.mover, hWnd());
}

// Returns -1 both for no selection and for an index outside the current snapshot, so callers can
// pass any other result straight to TableEntry.
int FrmWndCtl::SelectedWindow() const {
    const int row = lstWin.ListIndex();
    if (row < 0) return -1;
    const int i = lstWin.ItemData(row);
    return i >= 0 && i < count_ ? i : -1;
}

void FrmWndCtl::RefreshWindowList() {
    count_ = TakeWindowSnapshot(app_.ws(), app_.ui(), *table_, 1);
    for (int i = 0; i < count_; ++i) {
        WindowEntry& w = (*table_)[static_cast<size_t>(i)];
        w.ExeName = GetProcessExeName(app_.ws(), app_.state.ProcessApiMode, w.ProcessId);
        // A show or hide asked of a busy owner lands later: until then the
        // window is listed as it was asked to be.
        if (w.Handle != 0 && w.Handle == asked_.handle) {
            if (((w.Flags & FlagVisible) != 0) == asked_.visible || app_.clock().TickCount() - asked_.atMs >= kAskedMs)
                asked_ = {};
            else w.Flags = static_cast<uint16_t>(asked_.visible ? w.Flags | FlagVisible : w.Flags & ~FlagVisible);
        }
    }
    const bool wantVisible = cboVisWnd.ListIndex() != 1;
    const bool appsOnly = chkAppWnd.Value() == 1;
    std::vector<std::pair<std::string, int>> rows;
    for (int i = 0; i < count_; ++i) {
        const WindowEntry& w = (*table_)[static_cast<size_t>(i)];
        if (NeverListed(w)) continue;
        if (((w.Flags & FlagVisible) != 0) != wantVisible) continue;
        if (appsOnly && !(w.Flags & FlagAppWindow)) continue;
        rows.emplace_back(WindowRowText(app_.ws(), w), i);
    }
    std::stable_sort(rows.begin(), rows.end(), RowBefore);
    lstWin.Clear();
    for (const auto& [text, index] : rows) lstWin.AddItem(text, index);
}

// Looks the window up by handle, the one key that outlasts a refresh. If the filters leave the
// window out, the selection stays as the refill left it.
void FrmWndCtl::SelectWindowRow(WindowHandle handle) {
    for (int row = 0; row < lstWin.Count(); ++row) {
        const int i = lstWin.ItemData(row);
        if (i >= 0 && i < count_ && (*table_)[static_cast<size_t>(i)].Handle == handle) {
            lstWin.SetListIndex(row);
            return;
        }
    }
}

void FrmWndCtl::lstWin_Click() {
    const int i = SelectedWindow();
    if (i < 0) return;
    WindowSystem& ws = app_.ws();
    WindowHandle h = TableEntry(i).Handle;
    // Windows without an icon of their own show their owner's.
    uintptr_t icon = GetClassIcon(app_.ws(), h);
    for (WindowHandle parent = ws.GetParent(h); icon == 0 && parent != 0; parent = ws.GetParent(parent))
        icon = GetClassIcon(app_.ws(), parent);
    Image& picture = pctIcon.Picture();
    picture = Image(32, 32, pctIcon.BackColor());
    Image pixels;
    if (icon != 0 && ws.IconPixels(icon, pctIcon.BackColor(), pixels)) picture.DrawScaled(pixels, {0, 0, 32, 32});
    pctIcon.Refresh();

    if (page_ == 0) {
        lblPos.SetCaption("");
        return;
    }
    Rect r;
    ReadWindowRect(app_.mover, h, r);
    if (page_ == 3) {
        lblPos.SetCaption(std::to_string(r.Width()) + "," + std::to_string(r.Height()));
    } else {
        const Point origin = RuleOrigin(app_.settings, app_.state.view, app_.state.metrics);
        lblPos.SetCaption(std::to_string(r.left + origin.x) + "," + std::to_string(r.top + origin.y));
    }
}

void FrmWndCtl::cmdHide_Click() {
    const int i = SelectedWindow();
    if (i < 0) return;
    const WindowEntry w = TableEntry(i);
    if (w.Flags & FlagVisible) {
        // Listed as the map's menu lists what it hides, so that every ending
        // of the program shows it again.
        app_.HiddenWindows.push_back({w.Handle, w.ClassName});
        HideWindow(app_.mover, w.Handle);
    } else {
        // Shown by the user: the window is its program's again.
        for (HiddenWindow& h : app_.HiddenWindows)
            if (h.handle == w.Handle) h.className = kHiddenWindowRestored;
        ShowAndActivate(app_.mover, w.Handle);
    }
    asked_ = {w.Handle, !(w.Flags & FlagVisible), app_.clock().TickCount()};
    // The window now belongs to the other list: show that one.
    cboVisWnd.SetListIndex(cboVisWnd.ListIndex() == 1 ? 0 : 1);
    RefreshWindowList();
    app_.ui().PumpMessages();
    SelectWindowRow(w.Handle);
    // Named in the journal at once, so a kill from now on still shows it again.
    Report(app_.events.WindowsMoved);
}

void FrmWndCtl::cmdTopMost_Click() {
    const int i = SelectedWindow();
    if (i < 0) return;
    const WindowEntry w = TableEntry(i);
    if (w.Flags & FlagTopmost) ClearTopmost(app_.mover, w.Handle);
    else SetTopmost(app_.mover, w.Handle);
    RefreshWindowList();
    for (int k = 0; k < 3; ++k) app_.ui().PumpMessages();
    SelectWindowRow(w.Handle);
}

// Replaces the saved rows of the current page and category with those in lstAct. It must run while
// page_ and category_ still name the list on show, or the edits would land in another list.
void FrmWndCtl::StoreShownRows() {
    std::vector<std::string>& rows = pageLists_[static_cast<size_t>(page_)][static_cast<size_t>(category_)];
    rows.clear();
    for (int i = 0; i < lstAct.Count(); ++i) rows.push_back(lstAct.Item(i));
}

// Clears lstAct at once, so the rows shown so far must be stored already. page_ and category_
// change together with the rows, which tells the next StoreShownRows where they belong.
void FrmWndCtl::ShowRows(int page, int category) {
    lstAct.Clear();
    for (const std::string& row : pageLists_[static_cast<size_t>(page)][static_cast<size_t>(category)]) lstAct.AddItem(row);
    page_ = static_cast<int16_t>(page);
    category_ = static_cast<int16_t>(category);
}

void FrmWndCtl::cboPage_Click() {
    const int selected = cboPage.ListIndex();
    if (selected < 0) return;
    StoreShownRows();
    ShowRows(cboPage.ItemData(selected), category_);
    // The selected window's place or size, as this page counts it.
    lstWin_Click();
}

void FrmWndCtl::lblCat_Click(int index) {
    StoreShownRows();
    // The old label loses its border before ShowRows, because that call overwrites category_ and
    // with it the way to find this label.
    lblCat(category_).SetBorder(false);
    ShowRows(page_, index);
    lblCat(index).SetBorder(true);
}

// Built-in entries use up room although lstAct does not show them: if a list had 5 of them, 123
// rows would fill it.
bool FrmWndCtl::CurrentListFull() const { return lstAct.Count() + BuiltInsOf(page_, category_) >= kMaxEntries; }

void FrmWndCtl::cmdReg_Click() {
    const int i = SelectedWindow();
    if (i < 0 || CurrentListFull()) return;
    const WindowEntry& w = TableEntry(i);
    std::string row = "*" + (category_ == 0 ? w.ClassName : w.Title);
    if (page_ != 0) {
        Rect r;
        ReadWindowRect(app_.mover, w.Handle, r);
        if (page_ == 3) {
            row += ":" + std::to_string(r.Width()) + "," + std::to_string(r.Height());
        } else {
            const Point origin = RuleOrigin(app_.settings, app_.state.view, app_.state.metrics);
            row += ":" + std::to_string(r.left + origin.x) + "," + std::to_string(r.top + origin.y);
        }
    }
    lstAct.AddItem(row);
}

void FrmWndCtl::cmdEna_Click() {
    const int row = lstAct.ListIndex();
    if (row < 0) return;
    std::string text = lstAct.Item(row);
    if (text.empty()) return;
    // Only the mark in front changes, one character for another, so the rest of the row stays as
    // it was.
    text[0] = text[0] == '*' ? ' ' : '*';
    lstAct.SetItem(row, text);
}

void FrmWndCtl::cmdDel_Click() {
    const int row = lstAct.ListIndex();
    if (row < 0) return;
    lstAct.RemoveItem(row);
}

void FrmWndCtl::chkSearch_Click() {
    const bool pattern = chkSearch.Value() == 1;
    // The choice about letter case belongs to partial matches alone, so it is cleared as well as
    // disabled when they are turned off.
    if (!pattern) chkCase.SetValue(0);
    chkCase.SetEnabled(pattern);
}

void FrmWndCtl::cmdRegSearch_Click() {
    std::string name = txtName.Text();
    if (chkSearch.Value() == 1) name = std::string("?") + (chkCase.Value() == 1 ? "=" : "_") + name;
    if (CurrentListFull()) return;
    const std::string row = "*" + name;
    if (page_ != 0 && !RowHasPlace(row)) {
        ui::MsgBox(app_.ui(), ui::TextOf(app_.language, ui::Text::WndCtlNoPlace), ui::mb::kOk | ui::mb::kIconWarning, kProgramTitle);
        return;
    }
    if (name.empty()) return;
    lstAct.AddItem(row);
    chkSearch.SetValue(0);
    chkCase.SetValue(0);
    chkCase.SetEnabled(false);
    txtName.SetText("");
}

// Writes all eight lists back, changed or not, and leaves the dialog open. The rows on show are
// stored first, since edits to them exist only in lstAct until then.
void FrmWndCtl::cmdOK_Click() {
    StoreShownRows();
    for (int page = 0; page < 4; ++page)
        for (int category = 0; category < 2; ++category) {
            RuleRow& row = RuleRowOf(app_.rules, page, category);
            const auto& rows = pageLists_[static_cast<size_t>(page)][static_cast<size_t>(category)];
            // Writing begins behind the built-in entries, which therefore stay untouched.
            size_t slot = static_cast<size_t>(BuiltInsOf(page, category));
            for (const std::string& text : rows) {
                if (slot >= static_cast<size_t>(kMaxEntries)) break;
                RuleEntry entry = RuleFromRow(text, page != 0);
                // An empty text would end the list and lose the rows after it.
                if (!entry.Text.empty()) row[slot++] = std::move(entry);
            }
            // The list holds exactly the rows shown: nothing of the old list
            // survives past its new end.
            for (; slot < row.size(); ++slot) row[slot] = RuleEntry{};
        }
    // Runs after all lists are complete. The callback is optional, and calling an empty
    // std::function would throw.
    if (RulesStored) RulesStored();
}

void OpenWindowController(FrmWndCtl& dialog) {
    if (dialog.IsLoaded()) dialog.UnloadForm();
    dialog.Show();
}

}  // namespace orv
