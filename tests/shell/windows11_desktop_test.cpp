// The program over a desktop as Windows 11 has it (tests/support/
// windows11_desktop.h): the shell's windows and what the system keeps out of
// sight never move, and every other window comes back however the run ends.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "map/lader.h"
#include "map/map_window.h"
#include "shell/startup.h"
#include "tests/core/journal_fixture.h"
#include "tests/support/windows11_desktop.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

using test::JournalRun;
using test::Windows11Desktop;

// One page is the two monitors' bounding box.
constexpr Size kPage{3840, 1080};

struct Win11Run {
    JournalRun r;
    Windows11Desktop d = test::AddWindows11Desktop(r.world);
    std::map<WindowHandle, Rect> atStart;
    Point startView;

    Win11Run() {
        for (const WindowHandle h : r.world.ZOrder()) atStart[h] = r.world.Get(h).rect;
        EXPECT_TRUE(r.s.Start());
        startView = r.app().state.view.ViewPos;
        r.world.ClearCalls();
    }
    App& app() { return r.app(); }
    Rect RectOf(WindowHandle h) { return r.world.Get(h).rect; }
    // The shell's windows and the withdrawn ones were never asked to move.
    void ExpectUntouched() {
        std::vector<WindowHandle> fixed = d.ShellWindows();
        for (const WindowHandle h : d.Withdrawn()) fixed.push_back(h);
        for (const WindowHandle h : fixed) {
            SCOPED_TRACE(r.world.Get(h).className + " " + r.world.Get(h).title);
            EXPECT_TRUE(r.world.MovesOf(h).empty());
            EXPECT_EQ(RectOf(h), atStart[h]);
        }
    }
    // Every managed window where it was at start, `pages` pages to the left.
    void ExpectManagedAt(int pages) {
        for (const WindowHandle h : d.Managed()) {
            SCOPED_TRACE(r.world.Get(h).title);
            EXPECT_EQ(RectOf(h), atStart[h].Offset(-pages * kPage.w, 0));
        }
    }
};

TEST(Windows11Desktop, PagesAwayAndBackMoveOnlyTheProgramsWindows) {
    Win11Run t;
    ASSERT_EQ(t.app().state.metrics.ScreenSize, kPage);
    ScreenMove(t.app(), t.startView.x + kPage.w, t.startView.y);
    t.ExpectManagedAt(1);
    t.ExpectUntouched();
    ScreenMove(t.app(), t.startView.x, t.startView.y);
    t.ExpectManagedAt(0);
    t.ExpectUntouched();
}

TEST(Windows11Desktop, TheMapDrawsNeitherTheShellNorWhatTheSystemKeepsOutOfSight) {
    Win11Run t;
    t.app().mapView().Redraw();
    std::map<WindowHandle, bool> drawn;
    for (const Lader::Scene::Window& w : t.app().lader().drawnScene.windows) drawn[w.handle] = w.drawn;
    for (const WindowHandle h : t.d.ShellWindows()) EXPECT_FALSE(drawn[h]) << t.r.world.Get(h).className;
    for (const WindowHandle h : t.d.Withdrawn()) EXPECT_FALSE(drawn[h]) << t.r.world.Get(h).title;
    for (const WindowHandle h : t.d.Managed()) EXPECT_TRUE(drawn[h]) << t.r.world.Get(h).title;
    // A store app's content is inside its frame, never a window of its own.
    EXPECT_EQ(drawn.count(t.d.calculatorContent), 0u);
}

TEST(Windows11Desktop, TheExitGathersEveryWindowAndLeavesTheShellAlone) {
    Win11Run t;
    ScreenMove(t.app(), t.startView.x + kPage.w, t.startView.y + kPage.h);
    EndProc(t.app());
    t.ExpectManagedAt(0);
    t.ExpectUntouched();
}

TEST(Windows11Desktop, AKillThenTheGuardianThenTheNextStartLoseNothing) {
    Win11Run t;
    ScreenMove(t.app(), t.startView.x + kPage.w, t.startView.y);
    t.r.s.sim.ui.Advance(1000);
    t.r.Kill();
    t.r.Guardian();
    t.ExpectManagedAt(0);
    t.ExpectUntouched();
    // The next start puts the pages back as they were, then its exit gathers.
    ASSERT_TRUE(t.r.s.Start());
    t.ExpectManagedAt(1);
    EndProc(t.app());
    t.ExpectManagedAt(0);
    t.ExpectUntouched();
}

}  // namespace
}  // namespace orv
