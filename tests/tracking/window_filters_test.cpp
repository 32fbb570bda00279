/*
 * Pins down which windows three predicates let through: one for moving with the pages, one for
 * drawing on the map, and one for a shown foreign window. A fixture loads the built-in exclusions
 * and keeps one harmless window entry that passes all three. Tests then spoil one thing at a time,
 * in the entry, in the rule rows or in the simulated window behind the handle, and ask again.
 * Since the entry and the simulated window are separate, a test can make them disagree and so show
 * which of the two a predicate reads.
 */
#include "tracking/window_filters.h"

#include <gtest/gtest.h>

#include "map/lader.h"
#include "model/rule_lists.h"
#include "tests/support/sim_app.h"
#include "ui/form1.h"
#include "ui/frm_caret.h"

namespace orv {
namespace {

// The case tables and Judge fill this by position, so the order movable, map, shown must stay the
// same in all of them; swapped bools would still compile.
struct Verdict {
    bool movable;
    bool map;
    bool shown;
};

// A sim with the built-in exclusions and one visible foreign window whose
// entry the test shapes.
class FilterTest : public ::testing::Test {
protected:
    FilterTest() {
        // No test here starts the app, so the rules are loaded by hand, before any entry is
        // judged.
        LoadBuiltInExclusions(s.app->rules);
        // The handle must belong to a window that exists and is visible in the sim, because the
        // map predicate looks at the live style as well as the entry.
        entry.Handle = s.world().AddAppWindow("Notepad", "memo.txt - Notepad", {100, 100, 500, 400});
        entry.ClassName = "Notepad";
        entry.Title = "memo.txt - Notepad";
        entry.Flags = FlagVisible | FlagAppWindow;
        entry.ExeName = "notepad.exe";
    }
    Verdict Judge(const WindowEntry& e) {
        return {IsMovableWindow(s.app->windowFacts(), e), IsMapWindow(s.app->windowFacts(), e), IsShownForeignWindow(s.app->windowFacts(), e)};
    }

    test::SimApp s;
    WindowEntry entry;
};

// The order of the slots matters as well as their number: FastUserTile is last among the classes,
// and the verdict table below expects different map behaviour from it than from BaseBar in slot 0.
TEST_F(FilterTest, BuiltInEntriesFillTheFirstSlotsEnabled) {
    const auto& rows = s.app->rules.ExclusionRules;
    EXPECT_EQ(RowLength(rows[FixedClass]), kBuiltInFixedClass);
    EXPECT_EQ(RowLength(rows[FixedName]), kBuiltInFixedName);
    EXPECT_EQ(rows[FixedClass][0].Text, "BaseBar");
    EXPECT_EQ(rows[FixedClass][14].Text, "FastUserTile");
    EXPECT_EQ(rows[FixedName][0].Text, "orvaneinternal");
    EXPECT_EQ(rows[FixedName][1].Text, "Orvane ウィンドウコントローラ");
    EXPECT_EQ(rows[FixedName][2].Text, "Orvane Window Controller");
    for (int i = 0; i < kBuiltInFixedClass; ++i) EXPECT_EQ(rows[FixedClass][static_cast<size_t>(i)].Enabled, kTrue16);
}

// The three answers are separate: BaseBar is neither movable nor drawn yet still counts as shown,
// while FastUserTile loses movement alone.
TEST_F(FilterTest, ClassesAndTitlesAgainstTheThreePredicates) {
    struct Case {
        const char* className;
        const char* title;
        Verdict expected;
    };
    const Case cases[] = {
        {"Notepad", "memo.txt - Notepad", {true, true, true}},
        // The shell's own windows are the fixed furniture of every page.
        {"Shell_TrayWnd", "", {false, false, false}},
        {"Shell_SecondaryTrayWnd", "", {false, false, false}},
        {"Windows.UI.Core.CoreWindow", "Start", {false, false, false}},
        {"Windows.UI.Core.CoreWindow", "Search", {false, false, false}},
        {"XamlExplorerHostIslandWindow", "", {false, false, false}},
        {"MultitaskingViewFrame", "Task View", {false, false, false}},
        {"TopLevelWindowForOverflowXamlIsland", "", {false, false, false}},
        {"WorkerW", "", {false, false, false}},
        // A store app's frame is an application window like any.
        {"ApplicationFrameWindow", "Calculator", {true, true, true}},
        {"BaseBar", "", {false, false, true}},
        {"Progman", "Program Manager", {false, false, false}},
        {"DV2ControlHost", "", {false, false, true}},
        // The last built-in class only stops moving.
        {"FastUserTile", "", {false, true, true}},
        // The debug window is neither moved nor drawn; the controller is drawn.
        {"Orvane_deb", "orvaneinternal", {false, false, true}},
        {"Orvane_frmWndCtl", "Orvane ウィンドウコントローラ", {false, true, true}},
        {"Orvane_frmWndCtl", "Orvane Window Controller", {false, true, true}},
        // Another program's window with the map's title counts as ours.
        {"Foreign", "Orvane", {false, false, false}},
        // Matching is whole and case-sensitive.
        {"shell_traywnd", "", {true, true, true}},
        {"Shell_TrayWnd2", "", {true, true, true}},
        {"Foreign", "orvane", {true, true, true}},
        {"Foreign", "orvaneinternal log", {true, true, true}},
        {"Foreign", "Orvane - notes", {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " / " + c.title);
        // The entry's text changes while the simulated window stays a visible Notepad, so a
        // differing verdict comes from the entry's class and title and not from the live window.
        entry.ClassName = c.className;
        entry.Title = c.title;
        const Verdict v = Judge(entry);
        EXPECT_EQ(v.movable, c.expected.movable);
        EXPECT_EQ(v.map, c.expected.map);
        EXPECT_EQ(v.shown, c.expected.shown);
    }
}

TEST_F(FilterTest, AWithdrawnWindowTakesPartOnlyWhileTheProgramHoldsIt) {
    struct Case {
        bool withdrawn, held;
        Verdict expected;
    };
    const Case cases[] = {
        {false, false, {true, true, true}},
        {true, false, {false, false, false}},
        {true, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        // The trace reads as two digits, withdrawn then held: "10" is the withdrawn window nobody
        // holds, the one row that fails all three.
        SCOPED_TRACE(std::to_string(c.withdrawn) + std::to_string(c.held));
        entry.Withdrawn = c.withdrawn;
        entry.Held = c.held;
        const Verdict v = Judge(entry);
        EXPECT_EQ(v.movable, c.expected.movable);
        EXPECT_EQ(v.map, c.expected.map);
        EXPECT_EQ(v.shown, c.expected.shown);
    }
}

TEST_F(FilterTest, UserEntriesStopMovingOnlyWhenEnabled) {
    struct Case {
        ExclusionRow row;
        int16_t enabled;
        bool movable;
    };
    const Case cases[] = {
        {FixedClass, kFalse16, true},
        {FixedClass, kTrue16, false},
        {FixedName, kFalse16, true},
        {FixedName, kTrue16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.enabled));
        // Each case needs its own rules. With a shared app, the enabled class entry of the second
        // case would still block Notepad in the third, which expects it to be movable.
        test::SimApp fresh;
        LoadBuiltInExclusions(fresh.app->rules);
        RuleRow& r = fresh.app->rules.ExclusionRules[c.row];
        // RowLength gives the first free slot, so the user's entry lands directly behind the
        // built-in ones; a gap before it would end the row early.
        r[static_cast<size_t>(RowLength(r))] = RuleEntry{c.row == FixedClass ? "Notepad" : "memo.txt - Notepad", c.enabled, 0, 0};
        WindowEntry e = entry;
        // The fixture's handle belongs to another sim, so the copy gets a window in this one;
        // otherwise the map check below would have no live window to look at.
        e.Handle = fresh.world().AddAppWindow("Notepad", "memo.txt - Notepad", {0, 0, 10, 10});
        EXPECT_EQ(IsMovableWindow(fresh.app->windowFacts(), e), c.movable);
        // The user's exclusions never hide a window from the map.
        EXPECT_TRUE(IsMapWindow(fresh.app->windowFacts(), e));
        EXPECT_TRUE(IsShownForeignWindow(fresh.app->windowFacts(), e));
    }
}

TEST_F(FilterTest, EntriesAfterAnEmptySlotAreNotRead) {
    // Slot 15 left empty ends the row; slot 16 is never looked at.
    RuleEntry& stray = s.app->rules.ExclusionRules[FixedClass][16];
    // The text equals the entry's class and the rule is enabled, so the window would stop being
    // movable if reading went past the gap.
    stray.Text = "Notepad";
    stray.Enabled = kTrue16;
    EXPECT_TRUE(IsMovableWindow(s.app->windowFacts(), entry));
}

TEST_F(FilterTest, ScreenSaversInAnyCaseAreNeitherMovedNorDrawn) {
    // The name just has to end in .scr, whatever the case or path; a bare ".scr" is enough.
    for (const char* exe : {"C:\\WINDOWS\\system32\\ssstars.scr", "LOGON.SCR", "bubbles.Scr", ".scr"}) {
        SCOPED_TRACE(exe);
        entry.ExeName = exe;
        const Verdict v = Judge(entry);
        EXPECT_FALSE(v.movable);
        EXPECT_FALSE(v.map);
        EXPECT_TRUE(v.shown);
    }
    // Near misses: no dot, .scr not at the end, no name at all, and a longer extension.
    for (const char* exe : {"scr", "scr.exe", "", "a.scrx"}) {
        SCOPED_TRACE(exe);
        entry.ExeName = exe;
        EXPECT_TRUE(IsMovableWindow(s.app->windowFacts(), entry));
    }
}

TEST_F(FilterTest, MinimisedWindowFailsAll) {
    // The flag is added to the visible and application window flags, so being minimised is the
    // sole difference from the entry that passes.
    entry.Flags |= FlagMinimized;
    const Verdict v = Judge(entry);
    EXPECT_FALSE(v.movable);
    EXPECT_FALSE(v.map);
    EXPECT_FALSE(v.shown);
}

TEST_F(FilterTest, OwnWindowsAndTheDesktopByHandle) {
    s.app->form1().LoadForm();
    s.app->lader().LoadForm();
    s.app->frmCaret().LoadForm();
    for (WindowHandle own : {s.app->form1().hWnd(), s.app->lader().hWnd(), s.app->frmCaret().hWnd(),
                             s.world().desktopWindow}) {
        SCOPED_TRACE(own);
        // A form that was never created would have no handle, and its case would prove nothing.
        ASSERT_NE(own, 0u);
        WindowEntry e = entry;  // a harmless class and title: only the handle tells
        e.Handle = own;
        const Verdict v = Judge(e);
        EXPECT_FALSE(v.movable);
        EXPECT_FALSE(v.map);
        EXPECT_FALSE(v.shown);
    }
}

TEST_F(FilterTest, MapNeedsTheLiveVisibleStyle) {
    EXPECT_TRUE(IsMapWindow(s.app->windowFacts(), entry));
    // The entry keeps its visible flag here, so it now disagrees with the live window: the map
    // follows the live style, the other two follow the entry.
    s.world().SetVisible(entry.Handle, false);
    EXPECT_FALSE(IsMapWindow(s.app->windowFacts(), entry));
    EXPECT_TRUE(IsMovableWindow(s.app->windowFacts(), entry));  // the entry alone decides
    s.world().DestroyWindow(entry.Handle);          // a stale handle
    EXPECT_FALSE(IsMapWindow(s.app->windowFacts(), entry));
    EXPECT_TRUE(IsShownForeignWindow(s.app->windowFacts(), entry));
}

}  // namespace
}  // namespace orv
