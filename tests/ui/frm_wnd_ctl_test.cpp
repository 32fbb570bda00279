/*
 * Drives the window controller dialog through its controls against a simulated desktop and checks
 * the rows it shows, the rules it saves, the ini text and the windows themselves. The fixture
 * opens the dialog before each test. A test then picks a page and category, selects a window or
 * types a name, and registers it as a row. Rows stay edits inside the dialog until cmdOK copies
 * them into app.rules, so tests on saved rules press it first and tests on dropped edits close or
 * reopen instead. Windows added after opening need cmdReload before the dialog lists them.
 */
#include "ui/frm_wnd_ctl.h"

#include <gtest/gtest.h>

#include "tests/rules/rules_fixture.h"
#include "ui/frm_config.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

// Must match the dialog's message character for character, including the CR LF, because the
// refusal test compares the whole text.
constexpr const char* kNoPlaceText = "位置またはサイズを指定してください。\r\n「タイトル:x,y」";

class WindowController : public test::RulesFixture {
protected:
    // Points at the form that app hands out, not at a copy owned here. It is null until SetUp has
    // run Open.
    FrmWndCtl* dialog = nullptr;

    // The base fixture has to be set up first, since Open already uses app.
    void SetUp() override {
        RulesFixture::SetUp();
        Open();
    }
    // Also called in the middle of a test, after the form was unloaded, to get a dialog that has
    // read the current rules afresh.
    void Open() {
        OpenWindowController(app.frmWndCtl());
        dialog = &app.frmWndCtl();
        ASSERT_TRUE(dialog->Visible());
    }
    // The rows of other programs' windows (the program's own are listed too).
    std::vector<std::string> ForeignRows() {
        std::vector<std::string> rows;
        // A row ends in class/program, so the program's own windows are recognised by the tail of
        // the row text.
        for (const std::string& row : Items(dialog->lstWin))
            if (row.find("/orvane.exe)") == std::string::npos) rows.push_back(row);
        return rows;
    }
    std::vector<std::string> Items(const ui::ListBox& list) {
        std::vector<std::string> items;
        for (int i = 0; i < list.Count(); ++i) items.push_back(list.Item(i));
        return items;
    }
    // Rows of lstWin by window handle.
    int RowOf(WindowHandle h) {
        // ItemData holds the index into the dialog's window table. The list is sorted by text, so
        // a row number cannot be used as a table index directly.
        for (int row = 0; row < dialog->lstWin.Count(); ++row)
            if (dialog->TableEntry(dialog->lstWin.ItemData(row)).Handle == h) return row;
        return -1;
    }
    // Looks the row up afresh by handle because rows move when the list is refilled. A failed
    // ASSERT here leaves only this helper, and the calling test runs on.
    void Select(WindowHandle h) {
        const int row = RowOf(h);
        ASSERT_GE(row, 0) << "window not listed";
        dialog->lstWin.SetListIndex(row);
    }
    // Page 0 holds exclusions, pages 1 and 2 positions and page 3 sizes; category 0 matches by
    // class and 1 by title. For example, GoTo(2, 1) shows the StayName rules and GoTo(3, 0) the
    // SolidClass rules.
    void GoTo(int page, int category) {
        dialog->cboPage.SetListIndex(page);
        dialog->lblCat(category).Press();
    }
    // The order matters: chkCase is disabled while chkSearch is off, so the pattern box is set
    // before the case box is clicked. Pass caseSensitive only together with pattern.
    void TypeAndRegister(const std::string& name, bool pattern = false, bool caseSensitive = false) {
        dialog->txtName.SetText(name);
        dialog->chkSearch.SetValue(pattern ? 1 : 0);
        if (caseSensitive) dialog->chkCase.UserClick();
        dialog->cmdRegSearch.Press();
    }
};

TEST_F(WindowController, ListsTitledWindowsOfTheChosenKindSortedByText) {
    world.AddAppWindow("Progman", "Program Manager", {0, 0, 1024, 768});
    world.AddAppWindow("Untitled", "", {0, 0, 10, 10});
    const WindowHandle hidden = world.AddAppWindow("Hidden", "hidden one", {0, 0, 10, 10});
    world.SetVisible(hidden, false);
    sim::SimWindow tool;
    tool.className = "Palette";
    tool.title = "tools";
    tool.exStyle = ws::kExStyleToolWindow;
    tool.rect = {0, 0, 50, 50};
    const WindowHandle palette = world.AddWindow(tool);

    // The dialog filled its list in SetUp, before these windows existed, so it must be told to
    // read them again.
    dialog->cmdReload.Press();
    // The default filter leaves out the desktop's Progman window, the untitled one, the hidden one
    // and the tool window. The leading blank in each row is where a topmost window shows a plus
    // sign.
    EXPECT_EQ(ForeignRows(), (std::vector<std::string>{
                                         " \"memo                    \"  (Notepad/notepad.exe)",
                                         " \"text                    \"  (Editor/editor.exe)",
                                     }));
    dialog->chkAppWnd.UserClick();  // every kind of window
    EXPECT_GE(RowOf(palette), 0);
    EXPECT_LT(RowOf(hidden), 0);
    // Index 1 swaps the list to hidden windows instead of adding them, so the visible notepad has
    // to disappear from it.
    dialog->cboVisWnd.SetListIndex(1);  // hidden ones
    EXPECT_GE(RowOf(hidden), 0);
    EXPECT_LT(RowOf(notepad), 0);
    for (const std::string& row : Items(dialog->lstWin)) {
        EXPECT_EQ(row.find("Progman"), std::string::npos) << row;
        EXPECT_EQ(row.find("\"                        \""), std::string::npos) << "an untitled window: " << row;
    }
}

TEST_F(WindowController, RegisterAddsTheSelectedWindowWithItsVirtualPlaceOrSize) {
    // Moves the view away from the origin so that a screen position and a virtual one differ.
    // Sizes must not be shifted by it.
    ViewWriter::View(st).ViewPos = {1024, 768};
    struct Case {
        int page;
        int category;
        std::string row;
    };
    // Page 0 stores a bare name, pages 1 and 2 append the virtual position, and page 3 appends the
    // size, here 400 by 300.
    const Case cases[] = {
        {0, 0, "*Notepad"},
        {0, 1, "*memo"},
        {1, 1, "*memo:1124,868"},  // screen (100, 100) seen from (1024, 768)
        {2, 0, "*Notepad:1124,868"},
        {3, 0, "*Notepad:400,300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        GoTo(c.page, c.category);
        Select(notepad);
        dialog->cmdReg.Press();
        ASSERT_GT(dialog->lstAct.Count(), 0);
        // A new row goes to the end of the list, so the last one is the row just registered.
        EXPECT_EQ(dialog->lstAct.Item(dialog->lstAct.Count() - 1), c.row);
        EXPECT_EQ(dialog->lblPos.Caption(), c.page == 0 ? "" : c.page == 3 ? "400,300" : "1124,868");
    }
    dialog->lstWin.SetListIndex(-1);
    const int before = dialog->lstAct.Count();
    dialog->cmdReg.Press();
    EXPECT_EQ(dialog->lstAct.Count(), before) << "nothing selected, nothing added";
}

TEST_F(WindowController, RegisterByNameMakesPatternsAndAsksForAPlaceWhereOneIsNeeded) {
    TypeAndRegister("word", true, false);
    TypeAndRegister("Word", true, true);
    TypeAndRegister("exact");
    // The prefix after the enabled marker records the kind of match: ?_ is a pattern that ignores
    // case, ?= one that respects it, and a plain name has neither.
    EXPECT_EQ(Items(dialog->lstAct), (std::vector<std::string>{"*?_word", "*?=Word", "*exact"}));
    // A successful registration resets the inputs. With chkSearch off again, chkCase is disabled
    // too, ready for the next name.
    EXPECT_EQ(dialog->chkSearch.Value(), 0);
    EXPECT_FALSE(dialog->chkCase.Enabled());
    EXPECT_EQ(dialog->txtName.Text(), "");

    GoTo(2, 1);
    // Each text lacks something a placement rule needs: the place altogether, the y, the x, the
    // name, or the colon before the numbers.
    for (const char* withoutPlace : {"title", "title:12", "title:,5", ":10,20", "a,b"}) {
        SCOPED_TRACE(withoutPlace);
        s.sim.ui.messageBoxes.clear();
        TypeAndRegister(withoutPlace);
        ASSERT_EQ(s.sim.ui.messageBoxes.size(), 1u);
        EXPECT_EQ(s.sim.ui.messageBoxes[0].text, kNoPlaceText);
        EXPECT_EQ(s.sim.ui.messageBoxes[0].title, "Orvane");
        EXPECT_EQ(dialog->lstAct.Count(), 0);
    }
    s.sim.ui.messageBoxes.clear();
    // The name itself may contain a colon, so the place is taken after the last one: name a:b,
    // place 10,20.
    TypeAndRegister("a:b:10,20", true);
    EXPECT_EQ(Items(dialog->lstAct), (std::vector<std::string>{"*?_a:b:10,20"}));
    EXPECT_TRUE(s.sim.ui.messageBoxes.empty());
}

TEST_F(WindowController, EnableDisableTogglesTheMarkerAndDeleteRemovesTheRow) {
    GoTo(1, 0);
    TypeAndRegister("One:1,2");
    TypeAndRegister("Two:3,4");
    dialog->lstAct.SetListIndex(0);
    // An asterisk marks an enabled row and a blank a disabled one. The row stays selected through
    // both presses, so cmdDel then removes that same row.
    dialog->cmdEna.Press();
    EXPECT_EQ(dialog->lstAct.Item(0), " One:1,2");
    dialog->cmdEna.Press();
    EXPECT_EQ(dialog->lstAct.Item(0), "*One:1,2");
    dialog->cmdDel.Press();
    EXPECT_EQ(Items(dialog->lstAct), (std::vector<std::string>{"*Two:3,4"}));
    // With no row selected, both buttons must leave the list as it is.
    dialog->lstAct.SetListIndex(-1);
    dialog->cmdDel.Press();
    dialog->cmdEna.Press();
    EXPECT_EQ(Items(dialog->lstAct), (std::vector<std::string>{"*Two:3,4"}));
}

TEST_F(WindowController, AFullListTakesNothingMoreAndSaysNothing) {
    struct Case {
        int page;
        int category;
        int userRows;  // 128 entries minus the built-in ones
    };
    // Built-in exclusions take up entries of the same 128 but are not shown, so fewer user rows
    // fit on page 0. Placement lists have no such share and take all 128.
    for (const Case c : {Case{0, 0, 128 - kBuiltInFixedClass}, Case{0, 1, 128 - kBuiltInFixedName}, Case{1, 0, 128},
                         Case{3, 1, 128}}) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " category " << c.category);
        GoTo(c.page, c.category);
        for (int i = 0; i < c.userRows; ++i) TypeAndRegister("n" + std::to_string(i) + ":1,1");
        ASSERT_EQ(dialog->lstAct.Count(), c.userRows);
        s.sim.ui.messageBoxes.clear();
        // Both ways of adding are tried on the full list: by typed name and from the selected
        // window.
        TypeAndRegister("one too many:1,1");
        Select(notepad);
        dialog->cmdReg.Press();
        EXPECT_EQ(dialog->lstAct.Count(), c.userRows);
        EXPECT_TRUE(s.sim.ui.messageBoxes.empty());
    }
    dialog->cmdOK.Press();
    const RuleRow& classes = app.rules.ExclusionRules[FixedClass];
    EXPECT_EQ(RowLength(classes), 128);
    // User rows are stored behind the built-in ones, so the first typed row lands at index
    // kBuiltInFixedClass.
    EXPECT_EQ(classes[kBuiltInFixedClass].Text, "n0:1,1") << "page 0 keeps the whole typed text";
    EXPECT_EQ(RowLength(app.rules.PlacementRules[PosClass]), 128);
    // On a placement page the place is split off, so n127:1,1 is stored under the name n127, in
    // the last entry.
    EXPECT_EQ(app.rules.PlacementRules[PosClass][127].Text, "n127");
}

TEST_F(WindowController, SaveStoresTheShownRowsAndWritesTheFileCloseWithoutSaveDropsEdits) {
    // Copied before any edit, to prove later that saving user rows leaves the built-in entries
    // untouched.
    const FixedWindowRules builtIns = app.rules;
    AddRule(StayName, "old one", 1, 1);
    AddRule(StayName, "old two", 2, 2, false);
    // The dialog opened in SetUp read the rules before these two were added, so it must be closed
    // and opened again to show them.
    dialog->UnloadForm();
    Open();
    GoTo(2, 1);
    EXPECT_EQ(Items(dialog->lstAct), (std::vector<std::string>{"*old one:1,1", " old two:2,2"}));

    // Edits on two pages, with switches between them.
    dialog->lstAct.SetListIndex(0);
    dialog->cmdDel.Press();
    TypeAndRegister("memo", true);  // no place: refused
    TypeAndRegister("memo:300,-900.6", true);
    GoTo(3, 0);
    TypeAndRegister("Editor:640,480");
    // Leaves the StayName list and comes back, so the check below proves that a switch keeps
    // unsaved edits. The place still reads as typed; rounding shows only in the saved rule.
    GoTo(2, 0);
    GoTo(2, 1);
    EXPECT_EQ(Items(dialog->lstAct), (std::vector<std::string>{" old two:2,2", "*?_memo:300,-900.6"}));
    GoTo(0, 0);
    TypeAndRegister("Excluded");

    // Closed without Save: nothing changed, nothing written.
    const std::string fileBefore = s.FileText("orvane.ini");
    const FixedWindowRules rulesBefore = app.rules;
    dialog->cmdCan.Press();
    EXPECT_FALSE(dialog->IsLoaded());
    EXPECT_TRUE(app.rules == rulesBefore);
    EXPECT_EQ(s.FileText("orvane.ini"), fileBefore);

    Open();
    GoTo(2, 1);
    dialog->lstAct.SetListIndex(0);
    dialog->cmdDel.Press();
    TypeAndRegister("memo:300,-900.6", true);
    GoTo(3, 0);
    TypeAndRegister("Editor:640,480");
    GoTo(0, 0);
    TypeAndRegister("Excluded");
    dialog->cmdOK.Press();
    EXPECT_TRUE(dialog->Visible()) << "the dialog stays open";

    const RuleRow& stay = app.rules.PlacementRules[StayName];
    EXPECT_EQ(RowLength(stay), 2);
    // Deleting old one moved this rule up to the first entry, and it kept its disabled state.
    EXPECT_EQ(stay[0], (RuleEntry{"old two", kFalse16, 2, 2}));
    // -900.6 rounds to the nearest whole number.
    EXPECT_EQ(stay[1], (RuleEntry{"?_memo", kTrue16, 300, -901}));
    EXPECT_EQ(app.rules.PlacementRules[SolidClass][0], (RuleEntry{"Editor", kTrue16, 640, 480}));
    const RuleRow& fixed = app.rules.ExclusionRules[FixedClass];
    for (int i = 0; i < kBuiltInFixedClass; ++i) EXPECT_EQ(fixed[i], builtIns.ExclusionRules[FixedClass][i]) << i;
    EXPECT_EQ(fixed[kBuiltInFixedClass], (RuleEntry{"Excluded", kTrue16, 0, 0}));
    EXPECT_EQ(RowLength(fixed), kBuiltInFixedClass + 1);

    const std::string file = s.FileText("orvane.ini");
    // A disabled rule is written as a line starting with a semicolon, so it survives in the file
    // without being active. The lines keep the order of the list.
    EXPECT_NE(file.find("\r\n;StayName=old two:2,2\r\nStayName=?_memo:300,-901\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nSolidClass=Editor:640,480\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\nFixedClass=Excluded\r\n"), std::string::npos);
    EXPECT_EQ(file.find("old one"), std::string::npos);

    // The saved rules act at the next tick.
    Ticks();
    EXPECT_EQ(RectOf(editor).Width(), 640);
    EXPECT_EQ(TopLeft(notepad), (Point{300, -901}));
}

TEST_F(WindowController, TheIconIsTheWindowsClassIconOrItsOwnersAndTheLabelShowsThePlace) {
    world.Get(notepad).classIcon = 0x0000FF;
    sim::SimWindow owned;
    owned.className = "Tool";
    owned.title = "owned tool";
    owned.parent = notepad;  // its owner: GetParent names it for a popup
    owned.style |= ws::kStylePopup;
    // In Win32 this style marks an owned window as an application window of its own, like an
    // unowned one.
    owned.exStyle = ws::kExStyleAppWindow;
    owned.rect = {10, 20, 110, 220};
    const WindowHandle tool = world.AddWindow(owned);
    dialog->cmdReload.Press();
    GoTo(3, 0);
    struct Case {
        WindowHandle window;
        Color icon;
        const char* place;
    };
    // The owned tool has no class icon and shows notepad's, while editor has neither icon nor
    // owner and leaves the picture white. The place is the size on this page: 110-10 by 220-20
    // gives 100,200.
    for (const Case& c : {Case{notepad, 0x0000FF, "400,300"}, Case{tool, 0x0000FF, "100,200"}, Case{editor, 0xFFFFFF, "500,350"}}) {
        Select(c.window);
        EXPECT_EQ(dialog->pctIcon.Picture().GetPixel(16, 16), c.icon) << c.place;
        EXPECT_EQ(dialog->lblPos.Caption(), c.place);
    }
}

TEST_F(WindowController, HideShowAndTopmostActOnTheSelectedWindowAndKeepItSelected) {
    Select(editor);
    dialog->cmdHide.Press();
    EXPECT_FALSE(world.Get(editor).style & ws::kStyleVisible);
    EXPECT_EQ(dialog->cboVisWnd.ListIndex(), 1) << "now showing hidden windows";
    // SelectedWindow gives a table index, negative when nothing is selected, so it is checked
    // before it is used with TableEntry.
    ASSERT_GE(dialog->SelectedWindow(), 0);
    EXPECT_EQ(dialog->TableEntry(dialog->SelectedWindow()).Handle, editor);
    dialog->cmdHide.Press();
    EXPECT_TRUE(world.Get(editor).style & ws::kStyleVisible);
    EXPECT_EQ(dialog->cboVisWnd.ListIndex(), 0);

    Select(notepad);
    dialog->cmdTopMost.Press();
    EXPECT_TRUE(world.Get(notepad).exStyle & ws::kExStyleTopmost);
    ASSERT_GE(dialog->SelectedWindow(), 0);
    EXPECT_EQ(dialog->lstWin.Item(dialog->lstWin.ListIndex())[0], '+');
    dialog->cmdTopMost.Press();
    EXPECT_FALSE(world.Get(notepad).exStyle & ws::kExStyleTopmost);
}

// The owner is busy: the show and the hide land only when it answers, yet the
// list the press switches to holds the window at once, selected.
TEST_F(WindowController, HideAndShowOfABusyOwnersWindowSwitchTheListAtTheFirstPress) {
    // A sleeping window does not carry out the hide until Resume, so the list cannot rely on its
    // visible style yet.
    world.Get(editor).sleeping = true;
    Select(editor);
    dialog->cmdHide.Press();
    EXPECT_EQ(dialog->cboVisWnd.ListIndex(), 1);
    ASSERT_GE(dialog->SelectedWindow(), 0) << "listed among the hidden windows";
    EXPECT_EQ(dialog->TableEntry(dialog->SelectedWindow()).Handle, editor);
    world.Resume(editor);
    ASSERT_FALSE(world.Get(editor).style & ws::kStyleVisible);

    world.Get(editor).sleeping = true;
    dialog->cmdHide.Press();
    EXPECT_EQ(dialog->cboVisWnd.ListIndex(), 0);
    ASSERT_GE(dialog->SelectedWindow(), 0) << "listed among the shown windows";
    EXPECT_EQ(dialog->TableEntry(dialog->SelectedWindow()).Handle, editor);
    world.Resume(editor);
    EXPECT_TRUE(world.Get(editor).style & ws::kStyleVisible);
    // Before long the list follows the window itself again.
    s.sim.ui.Advance(3000);
    // Hidden directly, not through the dialog. If the last press still counted, editor would be
    // listed as shown and Select would not find it among the hidden windows.
    world.SetVisible(editor, false);
    dialog->cboVisWnd.SetListIndex(1);
    Select(editor);
    EXPECT_EQ(dialog->TableEntry(dialog->SelectedWindow()).Handle, editor);
}

TEST_F(WindowController, KeyboardRegistersWithEnterInTheNameBoxAndClosesWithEscape) {
    dialog->txtName.SetText("typed");
    dialog->txtName.SetFocus();
    // 0x0D is Enter, 0x20 below is Space and 0x1B is Escape. Keys go to the focused control, so
    // each press is preceded by SetFocus.
    s.sim.ui.PressKey(0x0D);
    s.sim.ui.ReleaseKey(0x0D);
    EXPECT_EQ(Items(dialog->lstAct), (std::vector<std::string>{"*typed"}));
    dialog->lblCat1.SetFocus();
    s.sim.ui.PressKey(0x20);
    EXPECT_EQ(dialog->CurrentCategory(), 1) << "Space on the focused category label switches";
    EXPECT_TRUE(dialog->lblCat1.Border());
    EXPECT_FALSE(dialog->lblCat0.Border());
    dialog->lstAct.SetFocus();
    s.sim.ui.PressKey(0x1B);
    EXPECT_FALSE(dialog->IsLoaded());
}

TEST_F(WindowController, OpeningAgainStartsFromTheRuleListsOnPageZero) {
    GoTo(2, 1);
    TypeAndRegister("unsaved:1,1");
    // Called while the dialog is still open with an unsaved row. That must start over just as a
    // fresh opening does.
    OpenWindowController(app.frmWndCtl());
    EXPECT_EQ(dialog->CurrentPage(), 0);
    EXPECT_EQ(dialog->CurrentCategory(), 0);
    EXPECT_TRUE(dialog->lblCat0.Border());
    GoTo(2, 1);
    EXPECT_EQ(dialog->lstAct.Count(), 0);
}

TEST_F(WindowController, SaveWhileTheOptionsDialogIsOpenKeepsTheRulesAndLeavesTheFileToIt) {
    // Loading the options form is enough to make it count as open; it need not be shown.
    app.frmConfig().LoadForm();
    const std::string fileBefore = s.FileText("orvane.ini");
    GoTo(0, 0);
    TypeAndRegister("Excluded");
    dialog->cmdOK.Press();
    EXPECT_EQ(app.rules.ExclusionRules[FixedClass][kBuiltInFixedClass], (RuleEntry{"Excluded", kTrue16, 0, 0}));
    EXPECT_EQ(s.FileText("orvane.ini"), fileBefore);
    app.frmConfig().UnloadForm();
    // Nothing was edited since the first save, yet this press must write the file, because the
    // rule so far exists only in memory.
    dialog->cmdOK.Press();
    EXPECT_NE(s.FileText("orvane.ini").find("\r\nFixedClass=Excluded\r\n"), std::string::npos);
}

}  // namespace
}  // namespace orv
