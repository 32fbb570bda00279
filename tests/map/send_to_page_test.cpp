// "ページへ送る" in the map's window menu, over the sim: the 3 x 3 grid of
// 1024 x 768 pages of the map fixture, the view on the centre page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/page_journal.h"
#include "map/map_transform.h"
#include "map/send_to_page.h"
#include "shell/journal_keeper.h"
#include "shell/journal_writer.h"
#include "tests/map/map_fixture.h"
#include "ui/form1.h"
#include "vscreen/screen_move.h"

namespace orv::test {
namespace {

constexpr Size kPage{1024, 768};

struct Send : MapScreen {
    explicit Send(int hMulti = 3, int vMulti = 3) {
        if (hMulti != 3 || vMulti != 3) {
            Setup(hMulti, vMulti, kPage);
            map().pctLdr.Move(0, 0, 2880, 2160);
        }
        app.settings.WindowFrames = 1;
        JournalWriter::Journal(app).recording = true;
        s.sim.ui.Advance(1000);
    }
    WindowHandle Open(Rect screen, const std::string& cls = "App") {
        const WindowHandle w = world.AddAppWindow(cls, cls + " window", screen);
        Rescan();
        return w;
    }
    // Right-clicks the middle of the window's mark; the menu answers `choice`.
    void RightClick(WindowHandle w, const std::string& choice) {
        const MapTransform t = CurrentMapTransform(app.lader(), app.settings, app.state);
        const MapMark m = t.MarkOf(RectOf(w));
        // Mark corners are map pixels; the mouse speaks map units.
        const Point at{static_cast<int32_t>(std::lround((m.topLeft.x + m.bottomRight.x) / 2 * 15)),
                       static_cast<int32_t>(std::lround((m.topLeft.y + m.bottomRight.y) / 2 * 15))};
        s.sim.ui.popupChoices.push_back(choice);
        s.sim.ui.MouseDown(map().pctLdr, ui::kRightButton, at);
        s.sim.ui.MouseUp(map().pctLdr, ui::kRightButton, at);
    }
    ui::MenuItem* Submenu() {
        for (ui::MenuItem* c : map().mnuWndRoot.children)
            if (c->Name() == "mnuSendPage") return c;
        return nullptr;
    }
    int LogLines(const std::string& start) {
        int n = 0;
        const std::string& log = app.state.DebugLogText;
        for (size_t at = log.find(start); at != std::string::npos; at = log.find(start, at + 1)) ++n;
        return n;
    }
};

TEST(SendToPage, SubmenuListsEveryPageRowByRowWithTheWindowsOwnChecked) {
    struct Case {
        const char* what;
        int cols, rows;
        Point view;   // virtual pixels
        Rect window;  // screen pixels
        std::vector<std::string> captions;
        int current;  // index of the checked item, -1 none
    };
    const std::vector<std::string> grid33{"1, 1", "2, 1", "3, 1", "1, 2", "2, 2", "3, 2", "1, 3", "2, 3", "3, 3"};
    const Case cases[] = {
        {"3 x 3, on the centre page", 3, 3, {1024, 768}, {100, 100, 400, 300}, grid33, 4},
        // Centre (1124, 150) + view: virtual (2148, 918), page (2, 1).
        {"3 x 3, mostly on the page to the right", 3, 3, {1024, 768}, {900, 100, 1348, 200}, grid33, 5},
        // Centre (1023, 767) + view: virtual (2047, 1535), still page (1, 1).
        {"3 x 3, centre one pixel short of the corner", 3, 3, {1024, 768}, {1000, 700, 1047, 835}, grid33, 4},
        {"3 x 3, from the bottom-right page", 3, 3, {2048, 1536}, {100, 100, 400, 300}, grid33, 8},
        {"2 x 1, on the left page", 2, 1, {0, 0}, {100, 100, 400, 300}, {"1, 1", "2, 1"}, 0},
        {"2 x 1, on the right page", 2, 1, {0, 0}, {1100, 100, 1400, 300}, {"1, 1", "2, 1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Send m(c.cols, c.rows);
        ScreenMove(m.app, c.view.x, c.view.y);
        ASSERT_EQ(m.app.state.view.ViewPos, c.view);
        const WindowHandle w = m.Open(c.window);
        m.RightClick(w, "");
        ASSERT_EQ(m.app.state.map.SelectedWindowIndex, -1);
        ui::MenuItem* sub = m.Submenu();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->Caption(), "ページへ送る");
        EXPECT_TRUE(sub->visible);
        ASSERT_EQ(sub->children.size(), c.captions.size());
        for (size_t i = 0; i < c.captions.size(); ++i) {
            const ui::MenuItem& item = *sub->children[i];
            EXPECT_EQ(item.Caption(), c.captions[i]) << i;
            EXPECT_EQ(item.checked, static_cast<int>(i) == c.current) << i;
            EXPECT_EQ(item.enabled, static_cast<int>(i) != c.current) << i;
        }
    }
}

TEST(SendToPage, WindowLandsAtTheSamePlaceWithinTheChosenPageAndTheViewStays) {
    struct Case {
        const char* what;
        Rect window;   // screen pixels, view (1024, 768)
        PageCell to;
        Point landed;  // screen pixels: the same place within page `to`
    };
    const Case cases[] = {
        // From page (1, 1): one page right is one screen width.
        {"right", {100, 120, 400, 320}, {2, 1}, {100 + 1024, 120}},
        {"up and left", {100, 120, 400, 320}, {0, 0}, {100 - 1024, 120 - 768}},
        {"two rows down, same column", {100, 120, 400, 320}, {1, 2}, {100, 120 + 768}},
        // Centre on page (2, 1) though its left edge is on (1, 1): its place
        // within (2, 1) is kept, so it ends on (0, 1) left of the screen.
        {"straddling, by its centre", {900, 100, 1348, 200}, {0, 1}, {900 - 2048, 100}},
        // Centre at virtual x -26: page (-1, 1), off the grid; sent to (0, 1)
        // it comes in by one page.
        {"off the grid", {-1200, 100, -900, 300}, {0, 1}, {-1200 + 1024, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Send m;
        const WindowHandle w = m.Open(c.window);
        const WindowHandle other = m.Open({500, 400, 700, 600}, "Other");
        m.world.ClearCalls();
        m.RightClick(w, SendToPageMenu::ItemName(3, c.to));
        EXPECT_EQ(m.TopLeft(w), c.landed);
        EXPECT_EQ(m.RectOf(w).Width(), c.window.Width());
        EXPECT_EQ(m.RectOf(w).Height(), c.window.Height());
        EXPECT_EQ(m.app.state.view.ViewPos, (Point{1024, 768})) << "the view does not move";
        EXPECT_EQ(m.TopLeft(other), (Point{500, 400}));
        // One queued move of that window alone, not activating it.
        const auto moves = m.world.MovesOf(w);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_TRUE(moves[0].flags & ws::kSwpAsyncWindowPos);
        EXPECT_TRUE(moves[0].flags & ws::kSwpNoActivate);
        EXPECT_TRUE(m.world.MovesOf(other).empty());
        EXPECT_EQ(m.LogLines("sendtopage:"), 1);
        EXPECT_EQ(m.LogLines("screenmove:"), 0);
    }
}

TEST(SendToPage, TheMoveIsJournaled) {
    Send m;
    const WindowHandle w = m.Open({100, 120, 400, 320});
    WriteJournalNow(m.app);
    m.RightClick(w, SendToPageMenu::ItemName(3, {2, 0}));
    EXPECT_TRUE(m.app.journal.dirty);
    ASSERT_TRUE(m.app.form1().tmrJournal.TimerEnabled()) << "the write is due";
    // The fixture's Form1 is not loaded, so its timer does not run: its tick by hand.
    WriteJournalAfterMove(m.app);
    Journal j;
    ASSERT_TRUE(ReadJournal(m.s.FileText(kJournalFileName), j));
    const auto it = std::find_if(j.windows.begin(), j.windows.end(), [&](const JournalWindow& e) { return e.handle == w; });
    ASSERT_NE(it, j.windows.end());
    // Virtual (1124, 888) is (100, 120) within page (1, 1); page (2, 0)
    // starts at virtual (2048, 0).
    EXPECT_EQ(it->rect, (Rect{2048 + 100, 120, 2048 + 400, 320}));
    EXPECT_EQ(j.viewPos, (Point{1024, 768}));
}

// A hung program is not waited for: the move is queued and the window's
// planned place is what the next page move starts from.
TEST(SendToPage, AHungWindowIsQueuedAndLaterMovesStartFromItsPlannedPlace) {
    Send m;
    const WindowHandle w = m.Open({100, 120, 400, 320});
    m.world.Get(w).hung = true;
    m.RightClick(w, SendToPageMenu::ItemName(3, {2, 1}));
    EXPECT_EQ(m.TopLeft(w), (Point{100, 120})) << "nothing applied while it hangs";
    EXPECT_TRUE(m.world.waits.empty());
    ScreenMove(m.app, 2048, 768);
    m.world.Resume(w);
    EXPECT_EQ(m.TopLeft(w), (Point{100, 120})) << "on page (2, 1), which the view now shows";
}

TEST(SendToPage, OfferedOnlyForWindowsThatMoveWithThePagesAndNothingForAWindowGone) {
    Send m;
    const WindowHandle fixed = m.Open({100, 120, 400, 320}, "Fixed");
    m.app.rules.ExclusionRules[FixedClass][0] = {"Fixed", kTrue16};
    m.RightClick(fixed, "");
    ASSERT_TRUE(m.map().mnuWndRoot.visible);
    EXPECT_FALSE(m.Submenu()->visible) << "a window that stays put would be lost on another page";

    const WindowHandle w = m.Open({600, 120, 800, 320});
    // The menu opens; the window goes away before the choice is made.
    m.RightClick(w, "");
    ui::MenuItem* item = m.Submenu()->children[5];
    m.world.DestroyWindow(w);
    m.world.ClearCalls();
    ASSERT_TRUE(item->Click);
    item->Click();
    EXPECT_TRUE(m.world.MovesOf(w).empty());
    EXPECT_EQ(m.LogLines("sendtopage:"), 1) << "the attempt is logged";
    EXPECT_EQ(m.app.state.view.ViewPos, (Point{1024, 768}));
}

// Choosing the page the window is on is not possible: the item is disabled.
TEST(SendToPage, TheCurrentPageCannotBeChosen) {
    Send m;
    const WindowHandle w = m.Open({100, 120, 400, 320});
    m.world.ClearCalls();
    m.RightClick(w, SendToPageMenu::ItemName(3, {1, 1}));
    EXPECT_TRUE(m.world.MovesOf(w).empty());
    EXPECT_EQ(m.LogLines("sendtopage:"), 0);
}

TEST(SendToPage, ANamedPageShowsItsName) {
    Send m(2, 2);
    m.app.settings.PageNames = {"", "Mail", "", "a & b"};
    const WindowHandle w = m.Open({100, 100, 400, 300});
    m.RightClick(w, "");
    ui::MenuItem* sub = m.Submenu();
    ASSERT_NE(sub, nullptr);
    std::vector<std::string> captions;
    for (const ui::MenuItem* item : sub->children) captions.push_back(item->Caption());
    EXPECT_EQ(captions, (std::vector<std::string>{"1, 1", "2, 1: Mail", "1, 2", "2, 2: a & b"}));
}

}  // namespace
}  // namespace orv::test
