// The window menu a right-click on a window's mark opens, over the sim.
#include <gtest/gtest.h>

#include "map/map_transform.h"
#include "vscreen/rule_enforcement.h"
#include "ui/form1.h"
#include "vscreen/screen_move.h"
#include "tests/map/map_fixture.h"

namespace orv::test {
namespace {

using sim::SimCall;

// A window whose mark lies under map units (1194, 907): screen (100, 100)-(400, 300).
constexpr Rect kWindow{100, 100, 400, 300};
// The mark's middle: screen (250, 200) plus the view (1024, 768) is virtual (1274, 968), and at 15
// map units to 16 pixels that gives 1194, 907.
constexpr Point kOnMark{1194, 907};

// Windows from Open stand at kWindow, so a right-click at kOnMark reaches them while the view is
// where the fixture left it. After a view move the point has to be worked out anew.
struct Menu : MapScreen {
    Menu() {
        app.settings.WindowFrames = 1;
        s.sim.ui.Advance(1000);
    }
    WindowHandle Open(const std::string& title, const std::string& cls = "App") {
        const WindowHandle w = world.AddAppWindow(cls, title, kWindow);
        // The map learns of the new window by this scan; before it there would be no mark to
        // click.
        Rescan();
        return w;
    }
    // Right-clicks the mark; the menu answers with `choice` ("" cancels).
    void RightClick(const std::string& choice, Point at = kOnMark) {
        // The answer is queued first because the menu opens and is answered inside the mouse
        // events; when RightClick returns, the chosen command has run.
        s.sim.ui.popupChoices.push_back(choice);
        s.sim.ui.MouseDown(map().pctLdr, ui::kRightButton, at);
        s.sim.ui.MouseUp(map().pctLdr, ui::kRightButton, at);
    }
    RuleRow& Row(bool exclusion, int row) {
        return exclusion ? app.rules.ExclusionRules[static_cast<size_t>(row)] : app.rules.PlacementRules[static_cast<size_t>(row)];
    }
};

// A menu choice has to leave nothing behind: the selection is back at -1, the busy depth at 0 and
// the poll timer on, as it was before the click.
TEST(WindowMenu, OpensForTheWindowUnderThePointerAndActsOnIt) {
    Menu m;
    const WindowHandle w = m.Open("memo");
    m.app.form1().Timer1.SetTimerEnabled(true);
    m.world.ClearCalls();
    m.RightClick("mnuMinWnd");
    ASSERT_EQ(m.s.sim.ui.popups.size(), 1u);
    EXPECT_EQ(m.s.sim.ui.popups[0].menu, "mnuCtlWnd");
    EXPECT_EQ(m.map().mnuWndRoot.Caption(), "\"memo\"");
    EXPECT_TRUE(m.map().mnuWndRoot.visible);
    EXPECT_TRUE(m.map().mnuFixWin.visible);
    EXPECT_FALSE(m.map().mnuUnfixWin.visible);
    ASSERT_EQ(m.world.CallsOf(SimCall::Kind::Minimize).size(), 1u);
    EXPECT_EQ(m.world.CallsOf(SimCall::Kind::Minimize)[0].window, w);
    EXPECT_EQ(m.app.state.map.SelectedWindowIndex, -1);
    EXPECT_EQ(m.app.state.activity.BusyDepth(), 0);
    EXPECT_TRUE(m.app.form1().Timer1.TimerEnabled()) << "the poll timer runs again";
    // Empty map space: the window's submenu is not offered.
    m.RightClick("", {300, 300});
    // (300, 300) is virtual (320, 320) on the top-left page, where no window stands, so the
    // general menu is left without the window's part.
    EXPECT_FALSE(m.map().mnuWndRoot.visible);
    EXPECT_TRUE(m.map().mnuRoot.visible);
}

// Width is counted in bytes. The 30 letters are cut after 21, at u; in the last case the eleventh
// character takes bytes 21 and 22 and is kept whole, so the cut does not split it.
TEST(WindowMenu, TitleShownAsItIsCutAt21BytesWhenWiderThan24) {
    struct Case {
        std::string title, caption;
    };
    const Case cases[] = {
        {"Save & Quit", "\"Save & Quit\""},
        {"abcdefghijklmnopqrstuvwxyz0123", "\"abcdefghijklmnopqrstu...\""},  // 30 bytes
        {"abcdefghijklmnopqrstuvwx", "\"abcdefghijklmnopqrstuvwx\""},        // 24 bytes: whole
        // 14 double-byte characters are 28 bytes: 11 of them (22 bytes) are taken.
        {"あいうえおかきくけこさしすせ", "\"あいうえおかきくけこさ...\""},
    };
    for (const Case& c : cases) {
        Menu m;
        m.Open(c.title);
        m.RightClick("");
        EXPECT_EQ(m.map().mnuWndRoot.Caption(), c.caption);
        EXPECT_TRUE(m.map().mnuWndRoot.literalCaption) << "an & is shown, not taken as a mnemonic";
    }
}

// A disabled entry with the same key is enabled in place; without one the key goes into the first
// slot of the emptied row. A full row stays as it was and a message tells why.
TEST(WindowMenu, RegistrationsReenableAddOrReportAFullRow) {
    struct Case {
        const char* what;
        const char* item;
        bool exclusion;
        int row;
        int preset;  // 0 none, 1 the key present but disabled, 2 the row full
        const char* message;
    };
    const Case cases[] = {
        {"class, new", "mnuFixCls", true, FixedClass, 0, nullptr},
        {"class, disabled entry", "mnuFixCls", true, FixedClass, 1, nullptr},
        {"class, full row", "mnuFixCls", true, FixedClass, 2, "固定化ウィンドウが多すぎます"},
        {"title, new", "mnuFixNam", true, FixedName, 0, nullptr},
        {"position, class", "mnuPosCls", false, PosClass, 0, nullptr},
        {"position, title, disabled entry", "mnuPosNam", false, PosName, 1, nullptr},
        {"position, full row", "mnuPosCls", false, PosClass, 2, "位置指定ウィンドウが多すぎます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m;
        m.Open("memo", "App");
        const std::string key = (c.row == FixedName || c.row == PosName) ? "memo" : "App";
        RuleRow& row = m.Row(c.exclusion, c.row);
        row = RuleRow{};
        // The key sits in the second slot behind another entry, so it has to be searched for. In a
        // placement row the old 5, 5 must give way to the window's position.
        if (c.preset == 1) row[0] = {"Other", kTrue16}, row[1] = {key, kFalse16, 5, 5};
        // One slot stays empty, and the row still counts as full.
        if (c.preset == 2)
            for (int i = 0; i < kRuleSlots - 1; ++i) row[static_cast<size_t>(i)] = {"Class" + std::to_string(i), kTrue16};
        const RuleRow before = row;
        m.RightClick(c.item);
        if (c.message) {
            ASSERT_EQ(m.s.sim.ui.messageBoxes.size(), 1u);
            EXPECT_EQ(m.s.sim.ui.messageBoxes[0].text, c.message);
            EXPECT_EQ(row, before);
            continue;
        }
        EXPECT_TRUE(m.s.sim.ui.messageBoxes.empty());
        const size_t at = c.preset == 1 ? 1 : 0;
        EXPECT_EQ(row[at].Text, key);
        EXPECT_EQ(row[at].Enabled, kTrue16);
        EXPECT_TRUE(row[at + 1].Text.empty()) << "no second entry";
        // Positions are virtual pixels: the window's corner plus the view (1024, 768).
        if (!c.exclusion) {
            EXPECT_EQ((Point{row[at].X, row[at].Y}), (Point{1124, 868}));
        }
    }
}

// A start position taken from the menu brings the next window of the class
// to where the registered one stood, in either screen mode and however far
// the view has travelled.
TEST(WindowMenu, AStartPositionFromTheMenuPlacesTheNextWindowWhereTheRegisteredOneStood) {
    struct Case {
        const char* what;
        int relative;
        Point travel;  // view moves before the registration
    };
    const Case cases[] = {
        {"normal mode, view at the start", 0, {0, 0}},
        {"normal mode, one page right", 0, {1024, 0}},
        {"relative mode, view at the start", 1, {0, 0}},
        {"relative mode, one page right and one down", 1, {1024, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m;
        m.app.settings.VDispMode = static_cast<int16_t>(c.relative);
        const Point start = m.app.state.view.ViewPos;
        // The view moves before the window opens, so the window stands at the same screen place in
        // each case. One page right in normal mode the view is (2048, 768) and the stored corner
        // (2148, 868); taking the view off again gives (100, 100).
        ScreenMove(m.app, start.x + c.travel.x, start.y + c.travel.y);
        m.s.sim.ui.Advance(500);
        const WindowHandle registered = m.Open("memo");
        // The middle of its mark, map pixels to map units.
        const MapTransform t = CurrentMapTransform(m.app.lader(), m.app.settings, m.app.state);
        // After a view move the mark need not lie at kOnMark, so the point comes from the current
        // transform.
        const MapMark mark = t.MarkOf(kWindow);
        m.RightClick("mnuPosCls", {static_cast<int32_t>((mark.topLeft.x + mark.bottomRight.x) / 2 * t.twipsPerPixel.x),
                                   static_cast<int32_t>((mark.topLeft.y + mark.bottomRight.y) / 2 * t.twipsPerPixel.y)});
        ASSERT_FALSE(m.Row(false, PosClass)[0].Text.empty());
        // Later a second window of the class opens somewhere else.
        m.s.sim.ui.Advance(3000);
        const WindowHandle next = m.world.AddAppWindow("App", "other", {500, 400, 700, 500});
        m.Rescan();
        // Dates the registered window 3 further back, so that it counts as the older of the two.
        m.EntryOf(registered)->FirstSeen = *m.EntryOf(registered)->FirstSeen - 3;
        ApplyStartPositions(m.app);
        EXPECT_EQ(m.TopLeft(next), (Point{kWindow.left, kWindow.top}));
    }
}

// Both entries hold the same window, so one release is not enough: after the first click it is
// still fixed by its title, and the second click disables that entry. Entries are switched off,
// not removed.
TEST(WindowMenu, UnfixDisablesTheClassEntryBeforeTheTitleEntry) {
    Menu m;
    m.Open("memo", "App");
    auto& rows = m.app.rules.ExclusionRules;
    rows[FixedClass] = RuleRow{};
    rows[FixedName] = RuleRow{};
    rows[FixedClass][0] = {"App", kTrue16};
    rows[FixedName][0] = {"memo", kTrue16};
    m.RightClick("mnuUnfixWin");
    EXPECT_TRUE(m.map().mnuUnfixWin.visible) << "a fixed window offers the release";
    ASSERT_EQ(m.s.sim.ui.popups.size(), 1u);
    EXPECT_EQ(m.s.sim.ui.popups[0].chosen, "mnuUnfixWin");
    EXPECT_EQ(rows[FixedClass][0].Enabled, kFalse16);
    EXPECT_EQ(rows[FixedName][0].Enabled, kTrue16);
    m.RightClick("mnuUnfixWin");
    EXPECT_EQ(rows[FixedName][0].Enabled, kFalse16);
}

TEST(WindowMenu, HiddenWindowsComeBackThroughTheHiddenList) {
    Menu m;
    const WindowHandle w = m.Open("memo");
    // Its mark covers virtual (1124, 1168) to (1324, 1368). The later click at (1100, 1173) is
    // virtual (1173, 1251), inside it and below memo's mark, which ends at 1068.
    const WindowHandle other = m.world.AddAppWindow("Other", "closed later", {100, 400, 300, 600});
    m.Rescan();
    m.RightClick("mnuHide");
    EXPECT_FALSE(m.world.Get(w).style & ws::kStyleVisible);
    ASSERT_EQ(m.map().HiddenWindowList().size(), 1u);
    // Hide the other one too (its mark lies lower), then close it.
    m.RightClick("mnuHide", {1100, 1173});
    ASSERT_EQ(m.map().HiddenWindowList().size(), 2u);
    m.world.DestroyWindow(other);
    // The next menu lists only the window that still exists, and brings it back.
    m.RightClick("mnuHW1", {300, 300});
    // Opening the menu drops the destroyed window, so memo is entry 1. mnuHW0 is the disabled line
    // that stands in when the list is empty.
    EXPECT_EQ(m.map().mnuHW(1)->Caption(), "memo");
    EXPECT_FALSE(m.map().mnuHW0.visible);
    EXPECT_TRUE(m.world.Get(w).style & ws::kStyleVisible);
    // The restored window has left the list by the next opening.
    m.RightClick("", {300, 300});
    EXPECT_TRUE(m.map().HiddenWindowList().empty());
    EXPECT_TRUE(m.map().mnuHW0.visible);
    EXPECT_FALSE(m.map().mnuHW0.enabled);
}

}  // namespace
}  // namespace orv::test
