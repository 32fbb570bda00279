// Windows the system keeps out of sight (cloaked by the window manager, or on
// another of the system's virtual desktops) are left alone; one the program
// had put on another page before it was cloaked stays the program's.
#include <gtest/gtest.h>

#include <vector>

#include "core/page_journal.h"
#include "map/lader.h"
#include "map/map_window.h"
#include "shell/startup.h"
#include "tests/core/journal_fixture.h"
#include "tracking/window_table.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

using test::JournalRun;

bool Journaled(JournalRun& r, WindowHandle h) { return r.EntryOf(r.OnDisk(), h).handle == h; }

bool DrawnOnMap(App& app, WindowHandle h) {
    app.mapView().Redraw();
    for (const Lader::Scene::Window& w : app.lader().drawnScene.windows)
        if (w.handle == h) return w.drawn;
    return false;
}

Point At(JournalRun& r, WindowHandle h) { return r.Positions({h})[0]; }

// Screen 1024 x 768, 3 x 3 pages, the view on the centre page. Each window
// sits on the screen at start in the state the case gives it.
struct Case {
    const char* name;
    uint32_t cloaked;
    bool otherDesktop;
    bool dwm;        // false: the system cannot say (Wine), so nothing is withdrawn
    bool managed;    // moved with the pages, drawn, journaled
};
const Case kCases[] = {
    {"shown", 0, false, true, true},
    {"suspended store app", sim::kCloakedApp, false, true, false},
    {"cloaked by the shell", sim::kCloakedShell, false, true, false},
    {"on another system desktop", sim::kCloakedShell, true, true, false},
    // The shell's own answer counts even where the window manager says nothing.
    {"another desktop, not cloaked", 0, true, true, false},
    {"cloaked, no window manager", sim::kCloakedApp, true, false, true},
};

TEST(WithdrawnWindows, AreLeftAloneByPageMovesTheMapTheJournalAndTheExit) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        JournalRun r;
        r.world.dwm = c.dwm;
        const WindowHandle w = r.Open({{200, 200}})[0];
        r.world.Get(w).cloaked = c.cloaked;
        r.world.Get(w).onOtherDesktop = c.otherDesktop;
        ASSERT_TRUE(r.s.Start());
        const Point start = r.app().state.view.ViewPos;
        ScreenMove(r.app(), start.x + 1024, start.y);
        r.s.sim.ui.Advance(1000);
        EXPECT_EQ(At(r, w), (c.managed ? Point{200 - 1024, 200} : Point{200, 200}));
        EXPECT_EQ(DrawnOnMap(r.app(), w), c.managed);
        EXPECT_EQ(Journaled(r, w), c.managed);
        EndProc(r.app());
        EXPECT_EQ(At(r, w), (Point{200, 200}));
        if (!c.managed) {
            EXPECT_TRUE(r.world.MovesOf(w).empty());
        }
    }
}

// A store app suspended while its window lies on another page: only the
// program brings it back, so it keeps its page and is never lost.
TEST(WithdrawnWindows, OneCloakedAfterThePagesTookItAwayStaysTheProgramsToBringBack) {
    enum class End { PageBack, Exit, KillAndGuardian, KillAndNextStart };
    for (const End end : {End::PageBack, End::Exit, End::KillAndGuardian, End::KillAndNextStart}) {
        SCOPED_TRACE(static_cast<int>(end));
        JournalRun r;
        const WindowHandle w = r.Open({{200, 200}})[0];
        ASSERT_TRUE(r.s.Start());
        const Point start = r.app().state.view.ViewPos;
        ScreenMove(r.app(), start.x + 1024, start.y);
        ASSERT_EQ(At(r, w), (Point{-824, 200}));
        r.world.Get(w).cloaked = sim::kCloakedApp;
        ScanNewWindows(r.app());
        r.s.sim.ui.Advance(1000);
        EXPECT_TRUE(Journaled(r, w));
        EXPECT_TRUE(DrawnOnMap(r.app(), w));
        switch (end) {
            case End::PageBack:
                ScreenMove(r.app(), start.x, start.y);
                break;
            case End::Exit:
                EndProc(r.app());
                break;
            case End::KillAndGuardian:
                r.Kill();
                EXPECT_EQ(r.Guardian(), 1);
                break;
            case End::KillAndNextStart:
                // No guardian either: the next start finds it out of sight,
                // still cloaked, and takes it for one of its pages' windows.
                r.Kill();
                ASSERT_TRUE(r.s.Start());
                EXPECT_TRUE(Journaled(r, w));
                EndProc(r.app());
                break;
        }
        EXPECT_EQ(At(r, w), (Point{200, 200}));
    }
}

// Back from its cloak, the window is taken in where it is: on the page in
// view, whichever that is now.
TEST(WithdrawnWindows, AnUncloakedWindowIsTakenInAtItsPlaceAtTheNextRebuild) {
    JournalRun r;
    const WindowHandle w = r.Open({{200, 200}})[0];
    r.world.Get(w).cloaked = sim::kCloakedApp;
    ASSERT_TRUE(r.s.Start());
    const Point start = r.app().state.view.ViewPos;
    ScreenMove(r.app(), start.x + 1024, start.y);
    ASSERT_EQ(At(r, w), (Point{200, 200}));
    r.world.Get(w).cloaked = 0;
    ScreenMove(r.app(), start.x, start.y);
    EXPECT_EQ(At(r, w), (Point{200, 200})) << "not before the table knows";
    ScreenMove(r.app(), start.x + 1024, start.y);
    ScanNewWindows(r.app());
    ScreenMove(r.app(), start.x, start.y);
    EXPECT_EQ(At(r, w), (Point{1224, 200}));
    // A cloak on the page in view lets it go again.
    ScreenMove(r.app(), start.x + 1024, start.y);
    r.world.Get(w).cloaked = sim::kCloakedShell;
    ScanNewWindows(r.app());
    ScreenMove(r.app(), start.x, start.y);
    EXPECT_EQ(At(r, w), (Point{200, 200}));
}

}  // namespace
}  // namespace orv
