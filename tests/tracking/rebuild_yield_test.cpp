// Commands that arrive while the window table is rebuilt: the rebuild lets
// messages through, and an exit, a gather or a page move handled then must
// act on every window the program manages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/page_journal.h"
#include "input/hotkeys.h"
#include "map/lader.h"
#include "tests/settings/settings_fixture.h"
#include "tests/support/sim_app.h"
#include "tracking/window_table.h"
#include "ui/form1.h"
#include "ui/system_menu.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

constexpr Size kScreen{1024, 768};

// A started program with windows on pages other than the one in view
// (screen pixels at the start view, the centre page of 3 x 3).
struct RebuildFixture {
    test::SimApp s;
    std::vector<WindowHandle> away;
    WindowHandle here = 0;

    enum class Mode { Absolute, Relative };
    explicit RebuildFixture(Mode mode = Mode::Absolute) {
        if (mode == Mode::Relative) {
            std::string ini = test::DefaultFileText();
            ini.replace(ini.find("VDispMode=0"), 11, "VDispMode=1");
            s.sim.files.WriteFile(s.sim.files.PathOf("orvane.ini"), ini);
        }
        if (!s.Start()) ADD_FAILURE() << "the start-up ended the process";
        away = {
            s.world().AddAppWindow("Editor", "left page", {-900, 100, -600, 300}, 21, "editor.exe"),
            s.world().AddAppWindow("Viewer", "far page", {2100, 1600, 2400, 1800}, 22, "viewer.exe"),
            s.world().AddAppWindow("Shell", "page above", {200, -600, 500, -400}, 23, "shell.exe"),
        };
        here = s.world().AddAppWindow("Notes", "this page", {100, 100, 400, 300}, 24, "notes.exe");
        // The poll tick enters them into the table.
        s.sim.ui.Advance(1500);
    }

    App& app() { return *s.app; }
    Rect RectOf(WindowHandle h) {
        Rect r;
        EXPECT_TRUE(s.sim.ws.GetWindowRect(h, r)) << h;
        return r;
    }
    bool InSight(WindowHandle h) {
        const Rect r = RectOf(h);
        return r.left >= 0 && r.top >= 0 && r.right <= kScreen.w && r.bottom <= kScreen.h;
    }
    std::vector<WindowHandle> All() const {
        std::vector<WindowHandle> all = away;
        all.push_back(here);
        return all;
    }

    // Runs a rebuild and `command` from inside its `yield`-th yield (counted
    // from 1), as a message the rebuild's pump dispatches. Returns the number
    // of yields the rebuild made.
    int RebuildWithCommandAt(int yield, const std::function<void()>& command) {
        ui::Timer& timer = app().lader().Timer2;
        int seen = 0;
        timer.Tick = [&] {
            if (++seen == yield) command();
        };
        timer.SetInterval(1);
        timer.SetTimerEnabled(true);
        ScanNewWindows(app());
        timer.SetTimerEnabled(false);
        timer.Tick = nullptr;
        return seen;
    }
};

// How often the rebuild lets messages through: every one is tried below.
int YieldsOfARebuild() {
    RebuildFixture f;
    return f.RebuildWithCommandAt(0, [] {});
}

struct ExitCase {
    const char* name;
    std::function<void(RebuildFixture&)> exit;
};

const std::vector<ExitCase>& ExitCases() {
    static const std::vector<ExitCase> cases = {
        {"the exit key", [](RebuildFixture& f) {
             KeyPressed(f.app(), f.app().settings.Key_EXIT, ui::kCtrlBit | ui::kAltBit);
         }},
        {"the menu's exit", [](RebuildFixture& f) { f.app().lader().mnuExit.Click(); }},
        {"closing the icon window", [](RebuildFixture& f) { f.app().form1().BackendCloseRequested(); }},
        {"the end of the session", [](RebuildFixture& f) { f.s.sim.ui.EndSession(); }},
    };
    return cases;
}

TEST(RebuildYield, AnExitInAnyYieldGathersEveryWindowAndClosesTheJournal) {
    const int yields = YieldsOfARebuild();
    ASSERT_GE(yields, 3) << "the rebuild must yield before, within and after its snapshot";
    for (const ExitCase& c : ExitCases()) {
        for (int yield = 1; yield <= yields; ++yield) {
            SCOPED_TRACE(std::string(c.name) + " in yield " + std::to_string(yield));
            RebuildFixture f;
            // Partly over the left edge of the start page: seen from the start
            // page it is in sight and stays where it is.
            const Rect onEdge{-24, 100, 276, 300};
            const WindowHandle edge = f.s.world().AddAppWindow("Edge", "on the edge", onEdge, 25, "edge.exe");
            f.s.sim.ui.Advance(1500);
            // The user is on the top left page; the start page is out of view.
            ScreenMove(f.app(), 0, 0);
            ASSERT_FALSE(f.InSight(f.here));
            EXPECT_THROW(f.RebuildWithCommandAt(yield, [&] { c.exit(f); }), sim::SimExit);
            for (const WindowHandle h : f.All()) EXPECT_TRUE(f.InSight(h)) << h;
            // Shutdown goes back to the start page before it gathers, inside
            // a rebuild as outside one.
            EXPECT_EQ(f.RectOf(f.here), (Rect{100, 100, 400, 300}));
            EXPECT_EQ(f.RectOf(edge), onEdge);
            // The journal the exit left says every window is home: nothing
            // for a later start to bring back.
            Journal j;
            ASSERT_TRUE(ReadJournal(f.s.FileText(kJournalFileName), j));
            EXPECT_TRUE(j.closed);
        }
    }
}

// Shutdown does the same inside a rebuild as outside one, in either screen
// mode: the same windows where they are, the same journal.
TEST(RebuildYield, AnExitInAYieldEndsAsAnExitOutsideARebuild) {
    const int yields = YieldsOfARebuild();
    for (const auto mode : {RebuildFixture::Mode::Absolute, RebuildFixture::Mode::Relative}) {
        struct End {
            std::vector<Rect> rects;
            Journal journal;
        };
        auto run = [&](int yield) {
            RebuildFixture f(mode);
            ScreenMove(f.app(), 3000, 2000);  // a far page (clamped where the view is bounded)
            auto exit = [&] { KeyPressed(f.app(), f.app().settings.Key_EXIT, ui::kCtrlBit | ui::kAltBit); };
            if (yield == 0) EXPECT_THROW(exit(), sim::SimExit);
            else EXPECT_THROW(f.RebuildWithCommandAt(yield, exit), sim::SimExit);
            End end;
            for (const WindowHandle h : f.All()) end.rects.push_back(f.RectOf(h));
            EXPECT_TRUE(ReadJournal(f.s.FileText(kJournalFileName), end.journal));
            end.journal.written = 0;  // the clock stands elsewhere after each number of yields
            return end;
        };
        const End outside = run(0);
        for (int yield = 1; yield <= yields; ++yield) {
            SCOPED_TRACE("relative mode " + std::to_string(mode == RebuildFixture::Mode::Relative) + ", yield " +
                         std::to_string(yield));
            const End inside = run(yield);
            EXPECT_EQ(inside.rects, outside.rects);
            EXPECT_EQ(inside.journal, outside.journal);
        }
    }
}

TEST(RebuildYield, AGatherFromTheMenuInAnyYieldGathersEveryWindow) {
    const int yields = YieldsOfARebuild();
    for (int yield = 1; yield <= yields; ++yield) {
        SCOPED_TRACE("yield " + std::to_string(yield));
        RebuildFixture f;
        const Point view = f.app().state.view.ViewPos;
        f.RebuildWithCommandAt(yield, [&] { f.app().lader().mnuGather.Click(); });
        for (const WindowHandle h : f.All()) EXPECT_TRUE(f.InSight(h)) << h;
        EXPECT_EQ(f.app().state.view.ViewPos, view) << "gathering keeps the view";
        EXPECT_FALSE(f.app().state.moves.DeferredViewMove);
    }
}

struct PageMoveCase {
    const char* name;
    Point from;  // the view before (virtual pixels)
    std::function<void(RebuildFixture&)> ask;
    Point to;
};

TEST(RebuildYield, APageMoveAskedInAnyYieldIsMadeOnceTheRebuildEnds) {
    const int32_t step = 4 * 8;  // a key step: four move units
    const std::vector<PageMoveCase> cases = {
        {"Ctrl+Alt+G", {0, 0},
         [](RebuildFixture& f) { KeyPressed(f.app(), f.app().settings.Key_INIT, ui::kCtrlBit | ui::kAltBit); },
         {1024, 768}},
        {"the menu's jump to the start", {2048, 1536}, [](RebuildFixture& f) { f.app().lader().mnuReset.Click(); },
         {1024, 768}},
        {"Ctrl+Alt+1, the jump key of the top left page", {2048, 1536},
         [](RebuildFixture& f) {
             f.app().settings.JumpKeyX[1] = 1;
             f.app().settings.JumpKeyY[1] = 1;
             KeyPressed(f.app(), '1', ui::kCtrlBit | ui::kAltBit);
         },
         {0, 0}},
        {"a key step to the right", {0, 0},
         [](RebuildFixture& f) {
             KeyPressed(f.app(), f.app().settings.Key_RIGHT, ui::kCtrlBit | ui::kAltBit);
             KeyReleased(f.app(), f.app().settings.Key_RIGHT);
         },
         {step, 0}},
    };
    const int yields = YieldsOfARebuild();
    for (const PageMoveCase& c : cases) {
        for (int yield = 1; yield <= yields; ++yield) {
            SCOPED_TRACE(std::string(c.name) + " in yield " + std::to_string(yield));
            RebuildFixture f;
            ScreenMove(f.app(), c.from.x, c.from.y);
            ASSERT_EQ(f.app().state.view.ViewPos, c.from);
            // Virtual positions (screen position + view) before the move.
            std::vector<Point> virtualAt;
            for (const WindowHandle h : f.All()) {
                const Rect r = f.RectOf(h);
                virtualAt.push_back({r.left + c.from.x, r.top + c.from.y});
            }
            f.RebuildWithCommandAt(yield, [&] { c.ask(f); });
            // A key step is made by the next poll tick; the others at once.
            f.s.sim.ui.Advance(500);
            EXPECT_EQ(f.app().state.view.ViewPos, c.to);
            const std::vector<WindowHandle> all = f.All();
            for (size_t i = 0; i < all.size(); ++i) {
                const Rect r = f.RectOf(all[i]);
                EXPECT_EQ((Point{r.left + c.to.x, r.top + c.to.y}), virtualAt[i]) << "each window keeps its page";
            }
        }
    }
}

}  // namespace
}  // namespace orv
