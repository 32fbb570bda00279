// Pages come back at the next start after the program was killed, and a
// clean end leaves nothing to bring back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "ui/form1.h"
#include "shell/journal_keeper.h"
#include "shell/startup.h"
#include "tests/core/journal_fixture.h"
#include "vscreen/screen_move.h"
#include "tests/support/activity_access.h"

namespace orv {
namespace {

using test::JournalRun;
using test::Shifted;

// Screen 1024 x 768, 3 x 3 pages, the view starting on the centre page: one
// helper window on the centre page, one on each of the pages right of it,
// below it and up-left of it.
const std::vector<Point> kAtStart = {{100, 100}, {1124, 150}, {300, 900}, {-800, -600}};
// One page to the right: every window 1024 pixels further left.
const std::vector<Point> kAfterMove = Shifted(kAtStart, -1024);

struct RestoreCase {
    bool relative;
    bool guardianRan;
};

class RestoreAtStart : public testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreAtStart, PutsEveryWindowBackOnItsPageAndTheViewWhereItWas) {
    JournalRun r;
    if (GetParam().relative) r.UseRelativeMode();
    const auto helpers = r.Open(kAtStart);
    ASSERT_TRUE(r.s.Start());
    const Point start = r.app().state.view.ViewPos;
    ScreenMove(r.app(), start.x + 1024, start.y);
    r.s.sim.ui.Advance(1000);
    ASSERT_EQ(r.Positions(helpers), kAfterMove);

    r.Kill();
    if (GetParam().guardianRan) {
        ASSERT_EQ(r.Guardian(), 3);  // all but the one on the page in view
        ASSERT_NE(r.Positions(helpers), kAfterMove);
    }
    // Opened while the program was away: on the screen, and left there.
    const WindowHandle later = r.world.AddAppWindow("Later", "later", {400, 300, 600, 400}, 2000, "later.exe");
    ASSERT_TRUE(r.s.Start());
    App& app = r.app();
    EXPECT_EQ(r.Positions(helpers), kAfterMove);
    EXPECT_EQ(r.Positions({later}), (std::vector<Point>{{400, 300}}));
    if (GetParam().relative) {
        EXPECT_EQ(app.state.view.ViewPos, app.state.view.InitialViewPos);
        EXPECT_EQ(app.state.view.ViewOffset, (Point{1024, 0}));
    } else {
        EXPECT_EQ(app.state.view.ViewPos, (Point{2048, 768}));
    }
    // The view is truly back: the way to the initial page is the page the
    // view travelled, so every helper window stands where it stood at first.
    JumpToInitialPos(app);
    EXPECT_EQ(r.Positions(helpers), kAtStart);
}

INSTANTIATE_TEST_SUITE_P(Modes, RestoreAtStart,
                         testing::Values(RestoreCase{false, false}, RestoreCase{false, true}, RestoreCase{true, false},
                                         RestoreCase{true, true}));

// A handle the system gave to another window since the journal was written.
TEST(JournalIdentity, AWindowWhoseIdentityChangedIsLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(sim::SimWorld&, sim::SimWindow&)> change;
        bool oursForTheGuardian;
        bool oursForTheStart;
    };
    const Case cases[] = {
        {"unchanged", [](sim::SimWorld&, sim::SimWindow&) {}, true, true},
        {"another process", [](sim::SimWorld&, sim::SimWindow& w) { w.processId = 3000; }, false, false},
        {"another class", [](sim::SimWorld&, sim::SimWindow& w) { w.className = "Other"; }, false, false},
        {"another executable", [](sim::SimWorld&, sim::SimWindow& w) { w.exeName = "other.exe"; }, false, false},
        // The process ended; a new one got its id, and its window the handle.
        {"the process id used again", [](sim::SimWorld& world, sim::SimWindow& w) {
             world.nowMs += 1000;
             world.StartProcess(w.processId);
         }, false, false},
        // A process the system will not tell about (another user's): its
        // start is unknown now, and the rest decides.
        {"its start unreadable now", [](sim::SimWorld& world, sim::SimWindow& w) {
             world.unaskableProcesses = {w.processId};
         }, true, true},
        // Sized since: the guardian still brings it into sight; the start
        // does not send it to another page on the handle alone.
        {"another size", [](sim::SimWorld&, sim::SimWindow& w) { w.rect.right += 40; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JournalRun r;
        // The page up-left of the view's and the page right of it.
        // Each in a process of its own, as a reused handle would be.
        const std::vector<WindowHandle> helpers = {r.Open({{-800, -600}}, 1600)[0], r.Open({{1124, 150}}, 1500)[0]};
        ASSERT_TRUE(r.s.Start());
        ScreenMove(r.app(), 2048, 768);
        r.s.sim.ui.Advance(1000);
        const std::vector<Point> left = {{-1824, -600}, {100, 150}};
        ASSERT_EQ(r.Positions(helpers), left);
        r.Kill();
        c.change(r.world, r.world.Get(helpers[0]));
        const Size size{r.world.Get(helpers[0]).rect.Width(), r.world.Get(helpers[0]).rect.Height()};

        // The guardian brings only its own window into sight...
        r.Guardian();
        // Its place within its page (an extra 40 pixels wide moves its centre
        // no page further).
        const Point rescued{224, 168};
        EXPECT_EQ(r.Positions(helpers)[0], c.oursForTheGuardian ? rescued : left[0]);
        // ...and the next start puts only its own window back.
        r.world.Get(helpers[0]).rect = {500, 500, 500 + size.w, 500 + size.h};
        ASSERT_TRUE(r.s.Start());
        EXPECT_EQ(r.Positions(helpers)[0], c.oursForTheStart ? left[0] : (Point{500, 500}));
        EXPECT_EQ(r.Positions(helpers)[1], left[1]);
    }
}

TEST(JournalAtStart, ADamagedEmptyOrMissingJournalMovesNothing) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    const Case cases[] = {
        {"cut short", [](std::string& t) { t.resize(t.size() / 2); }},
        {"empty", [](std::string& t) { t.clear(); }},
        {"a digit changed", [](std::string& t) { t[t.find("window ") + 20] ^= 1; }},
        {"missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JournalRun r;
        const auto helpers = r.Open(kAtStart);
        ASSERT_TRUE(r.s.Start());
        ScreenMove(r.app(), 2048, 768);
        r.s.sim.ui.Advance(1000);
        r.Kill();
        const std::string path = r.s.sim.files.PathOf(kJournalFileName);
        if (c.damage) c.damage(r.s.sim.files.At(path).bytes);
        else r.s.sim.files.DeleteFile(path);
        // The copy the guardian holds in memory alike.
        r.s.sim.processes.sharedJournal = c.damage ? r.s.sim.files.At(path).bytes : std::string();
        EXPECT_EQ(r.Guardian(), 0);
        ASSERT_TRUE(r.s.Start());
        EXPECT_EQ(r.Positions(helpers), kAfterMove) << "nothing trusted, nothing moved";
        EXPECT_EQ(r.app().state.view.ViewPos, (Point{1024, 768}));
    }
}

// A journal whose checksum is right but one of whose entries puts a window
// where no window can be: that entry is dropped, with a line in the log, and
// the others are trusted as before.
TEST(JournalAtStart, AForgedEntryOutsideTheCoordinatesIsDropped) {
    JournalRun r;
    const auto helpers = r.Open({{100, 100}, {1124, 150}});
    ASSERT_TRUE(r.s.Start());
    ScreenMove(r.app(), 2048, 768);
    r.s.sim.ui.Advance(1000);
    r.Kill();
    Journal forged = r.OnDisk();
    ASSERT_EQ(forged.windows.size(), 2u);
    for (JournalWindow& w : forged.windows)
        if (w.handle == helpers[0]) w.rect = w.rect.Offset(2000000000 - w.rect.left, 0);
    r.s.sim.files.WriteFile(r.s.sim.files.PathOf(kJournalFileName), WriteJournal(forged));
    r.world.Get(helpers[0]).rect = {300, 300, 540, 460};
    r.world.Get(helpers[1]).rect = {400, 150, 640, 310};
    EXPECT_EQ(r.Guardian(), 0) << "the other in sight, the forged one dropped";
    ASSERT_TRUE(r.s.Start());
    EXPECT_NE(r.app().state.DebugLogText.find("journal: dropped 1 entries outside the coordinate range"),
              std::string::npos);
    EXPECT_EQ(r.Positions(helpers), (std::vector<Point>{{300, 300}, {100, 150}}));
}

TEST(JournalAtStart, PagesOfAnotherScreenSizeAreOnlyBroughtIntoSight) {
    JournalRun r;
    const auto helpers = r.Open(kAtStart);
    ASSERT_TRUE(r.s.Start());
    ScreenMove(r.app(), 2048, 768);
    r.s.sim.ui.Advance(1000);
    r.Kill();
    // Both killed; the next start finds an 800 x 600 screen.
    r.world.screen = {800, 600};
    r.world.workArea = {0, 0, 800, 560};
    ASSERT_TRUE(r.s.Start());
    EXPECT_EQ(r.app().state.view.ViewPos, r.app().state.view.InitialViewPos);
    // Each window's place within its 800 x 600 page, on the visible page:
    // x - floor(centre x / 800) * 800, y - floor(centre y / 600) * 600, then
    // pulled wholly into the work area (800 x 560): 676 and 576 become 560.
    EXPECT_EQ(r.Positions(helpers), (std::vector<Point>{{560, 100}, {100, 150}, {76, 300}, {560, 0}}));
}

// The grid shrank from 3 x 3 to 1 x 1 between the kill and the next start:
// the old virtual places lie outside the new virtual screen.
TEST(JournalAtStart, PagesOfAnotherGridAreOnlyBroughtIntoSight) {
    JournalRun r;
    const auto helpers = r.Open(kAtStart);
    ASSERT_TRUE(r.s.Start());
    ScreenMove(r.app(), 2048, 768);
    r.s.sim.ui.Advance(1000);
    r.Kill();
    r.UseSetting("hMulti", "1");
    r.UseSetting("vMulti", "1");
    ASSERT_TRUE(r.s.Start());
    ASSERT_EQ(r.app().settings.hMulti, 1);
    EXPECT_EQ(r.app().state.view.ViewPos, (Point{0, 0}));
    // Killed at kAfterMove; each window's place within the page of its
    // centre, the one in sight (100, 150) left where it is.
    EXPECT_EQ(r.Positions(helpers), (std::vector<Point>{{100, 100}, {100, 150}, {300, 132}, {224, 168}}));
}

// Killed at kAfterMove (view one page right of the centre), then gathered by
// a clean end: the view back on the centre page, each window on it at its
// place within its page.
const std::vector<Point> kGathered = {{100, 100}, {100, 150}, {300, 132}, {224, 168}};

TEST(JournalAtEnd, ACleanEndGathersEveryWindowAndClosesTheJournal) {
    JournalRun r;
    const auto helpers = r.Open(kAtStart);
    ASSERT_TRUE(r.s.Start());
    ScreenMove(r.app(), 2048, 768);
    r.s.sim.ui.Advance(1000);
    EndProc(r.app());
    ASSERT_EQ(r.Positions(helpers), kGathered);
    const Journal j = r.OnDisk();
    EXPECT_TRUE(j.closed);
    EXPECT_EQ(j.ownerProcessId, r.s.sim.processes.processId);
    // Each window with its page (virtual pixels, as at the start) and where
    // the end left it.
    ASSERT_EQ(j.windows.size(), helpers.size());
    for (size_t i = 0; i < helpers.size(); ++i) {
        const JournalWindow w = r.EntryOf(j, helpers[i]);
        EXPECT_EQ(w.rect.left, kAtStart[i].x + 1024);
        EXPECT_EQ(w.rect.top, kAtStart[i].y + 768);
        EXPECT_EQ(w.leftAt.left, kGathered[i].x);
        EXPECT_EQ(w.leftAt.top, kGathered[i].y);
    }
    // The guardian of a run that ended cleanly touches nothing.
    r.Kill();
    EXPECT_EQ(r.Guardian(), 0);
    EXPECT_EQ(r.Positions(helpers), kGathered);
}

// The next start after a clean end: every window still where the end left it
// goes back to its page; one the user moved or sized since, one closed, and a
// new window under a closed one's handle stay where they are.
TEST(JournalAtEnd, TheNextStartPutsWindowsLeftInPlaceBackOnTheirPages) {
    struct Case {
        const char* what;
        std::function<void(JournalRun&, WindowHandle)> since;  // done to the window on the page right
        bool restored;
    };
    const Case cases[] = {
        {"left in place", [](JournalRun&, WindowHandle) {}, true},
        {"moved", [](JournalRun& r, WindowHandle h) { r.world.Get(h).rect = r.world.Get(h).rect.Offset(5, 0); }, false},
        {"resized", [](JournalRun& r, WindowHandle h) { r.world.Get(h).rect.bottom += 20; }, false},
        {"closed", [](JournalRun& r, WindowHandle h) { r.world.DestroyWindow(h); }, false},
        // Its program ended and a new one got the same process id and, for
        // its window of the same class at the same place, the same handle.
        {"reopened under its handle", [](JournalRun& r, WindowHandle h) {
             r.world.nowMs += 1000;
             r.world.StartProcess(r.world.Get(h).processId);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JournalRun r;
        // The window on the page right in a process of its own.
        std::vector<WindowHandle> helpers;
        for (size_t i = 0; i < kAtStart.size(); ++i) helpers.push_back(r.Open({kAtStart[i]}, i == 1 ? 1600 : 1500)[0]);
        ASSERT_TRUE(r.s.Start());
        ScreenMove(r.app(), 2048, 768);
        r.s.sim.ui.Advance(1000);
        EndProc(r.app());
        ASSERT_EQ(r.Positions(helpers), kGathered);
        r.Kill();
        c.since(r, helpers[1]);
        r.world.nowMs += 1000;
        const std::vector<Point> before = r.Positions(helpers);
        ASSERT_TRUE(r.s.Start());
        EXPECT_EQ(r.app().state.view.ViewPos, (Point{1024, 768})) << "the view starts where the end left it";
        const std::vector<Point> after = r.Positions(helpers);
        // The others: on the centre page as at the start, or back on theirs.
        EXPECT_EQ(after[0], kAtStart[0]);
        EXPECT_EQ(after[2], kAtStart[2]);
        EXPECT_EQ(after[3], kAtStart[3]);
        if (r.world.Exists(helpers[1])) {
            EXPECT_EQ(after[1], c.restored ? kAtStart[1] : before[1]);
        }
    }
}

TEST(JournalAtEnd, WithTheOptionOffTheNextStartLeavesEveryWindowOnTheVisiblePage) {
    JournalRun r;
    r.UseSetting("RestorePages", "0");
    const auto helpers = r.Open(kAtStart);
    ASSERT_TRUE(r.s.Start());
    ASSERT_EQ(r.app().settings.RestorePages, 0);
    ScreenMove(r.app(), 2048, 768);
    r.s.sim.ui.Advance(1000);
    EndProc(r.app());
    r.Kill();
    ASSERT_TRUE(r.s.Start());
    EXPECT_EQ(r.Positions(helpers), kGathered);
    EXPECT_EQ(r.app().state.view.ViewPos, (Point{1024, 768}));
}

TEST(JournalWhileRunning, FollowsEveryPageChangeAfterTheMoveNotDuringIt) {
    JournalRun r;
    const auto helpers = r.Open(kAtStart);
    ASSERT_TRUE(r.s.Start());
    // Start-up writes this run's journal before it starts the guardian.
    EXPECT_EQ(r.s.sim.processes.guardianStarts, 1);
    Journal j = r.OnDisk();
    EXPECT_FALSE(j.closed);
    EXPECT_EQ(j.ownerProcessId, r.s.sim.processes.processId);
    EXPECT_EQ(j.viewPos, (Point{1024, 768}));
    ASSERT_EQ(j.windows.size(), helpers.size());
    for (const WindowHandle h : helpers) {
        const JournalWindow w = r.EntryOf(j, h);
        EXPECT_EQ(w.handle, h);
        EXPECT_EQ(w.processId, 1500u);
        EXPECT_EQ(w.className, "Helper");
        EXPECT_EQ(w.exeName, "helper.exe");
        EXPECT_EQ(w.show, ShowState::Normal);
    }

    const std::string before = r.JournalText();
    ScreenMove(r.app(), 2048, 1536);
    EXPECT_EQ(r.JournalText(), before) << "the move itself writes nothing";
    r.s.sim.ui.Advance(400);
    j = r.OnDisk();
    EXPECT_EQ(j.viewPos, (Point{2048, 1536}));
    EXPECT_EQ(j.viewOffset, (Point{1024, 768}));
    // Virtual positions: the same before and after any move.
    for (size_t i = 0; i < helpers.size(); ++i)
        EXPECT_EQ(r.EntryOf(j, helpers[i]).rect,
                  (Rect{kAtStart[i].x + 1024, kAtStart[i].y + 768, kAtStart[i].x + 1264, kAtStart[i].y + 928}));

    // A window dragged by hand reaches the journal within ten seconds.
    r.world.Get(helpers[0]).rect = {10, 20, 250, 180};
    r.s.sim.ui.Advance(10400);
    EXPECT_EQ(r.EntryOf(r.OnDisk(), helpers[0]).rect, (Rect{2058, 1556, 2298, 1716}));
}

TEST(JournalWhileRunning, AMoveIsWrittenSoonAfterwardsHoweverLongThePollInterval) {
    JournalRun r;
    const auto helpers = r.Open(kAtStart);
    ASSERT_TRUE(r.s.Start());
    r.s.sim.ui.Advance(1000);
    Form1& form = r.app().form1();
    form.Timer1.SetInterval(5000);
    r.s.sim.ui.Advance(5000);

    ScreenMove(r.app(), 2048, 1536);
    EXPECT_EQ(r.OnDisk().viewPos, (Point{1024, 768})) << "the move itself writes nothing";
    r.s.sim.ui.Advance(kJournalDelayMs);
    EXPECT_EQ(r.OnDisk().viewPos, (Point{2048, 1536}));
    EXPECT_EQ(r.EntryOf(r.OnDisk(), helpers[0]).rect.left, kAtStart[0].x + 1024);
    EXPECT_FALSE(form.tmrJournal.TimerEnabled()) << "nothing left to write";

    // While a move is under way the write waits for the round after it.
    ScreenMove(r.app(), 1024, 768);
    SetScreenMoveActive(r.app().state.activity, 1);
    r.s.sim.ui.Advance(kJournalDelayMs);
    EXPECT_EQ(r.OnDisk().viewPos, (Point{2048, 1536}));
    SetScreenMoveActive(r.app().state.activity, 0);
    r.s.sim.ui.Advance(kJournalDelayMs);
    EXPECT_EQ(r.OnDisk().viewPos, (Point{1024, 768}));
}

TEST(JournalAtStart, ASecondInstanceStartsNoGuardianAndLeavesTheJournalAlone) {
    JournalRun r;
    r.Open(kAtStart);
    ASSERT_TRUE(r.s.Start());
    ScreenMove(r.app(), 2048, 768);
    r.s.sim.ui.Advance(1000);
    const std::string journal = r.JournalText();
    r.s.sim.ui.previousInstance = true;
    App second(r.s.sim.platform());
    EXPECT_THROW(second.form1().LoadForm(), sim::SimExit);
    EXPECT_EQ(r.s.sim.processes.guardianStarts, 1);
    EXPECT_EQ(r.JournalText(), journal);
}

// The program dies while it moves the windows that stay out of sight, after
// those of the page it goes to: the journal already named every window
// before the first move, so the next start puts every one back on its page,
// moved or not. Kills at the first, a middle and the last window out of sight.
struct KilledAmidTheMove {};

TEST(JournalAtStart, AKillAmidTheMovesOutOfSightStillRestoresEveryPage) {
    // 3 x 3 pages of 1024 x 768, the view on the centre page: windows on
    // every page, so that most stay out of sight when the view goes one
    // page right.
    std::vector<Point> at;
    for (int page = 0; page < 9; ++page)
        for (int k = 0; k < 4; ++k) at.push_back({(page % 3 - 1) * 1024 + 60 + 150 * k, (page / 3 - 1) * 768 + 80 + 90 * k});
    // Out of sight before and after: neither on the centre page nor on the one right of it.
    const auto outOfSight = [](Point p) { return !(p.y >= 0 && p.y < 768 && p.x >= 0 && p.x < 2048); };
    const int unseen = static_cast<int>(std::count_if(at.begin(), at.end(), outOfSight));
    ASSERT_EQ(unseen, 28);
    for (const int killAt : {1, unseen / 2, unseen}) {
        SCOPED_TRACE("killed at the move out of sight number " + std::to_string(killAt));
        JournalRun r;
        const auto helpers = r.Open(at);
        ASSERT_TRUE(r.s.Start());
        r.s.sim.ui.Advance(1000);
        std::map<WindowHandle, Point> startOf;
        for (size_t i = 0; i < helpers.size(); ++i) startOf[helpers[i]] = at[i];
        int movesOutOfSight = 0;
        bool journalChecked = false;
        r.world.onCall = [&](const sim::SimCall& c) {
            if (c.kind != sim::SimCall::Kind::SetWindowPos || !startOf.count(c.window)) return;
            if (!journalChecked) {
                journalChecked = true;
                const Journal j = r.OnDisk();
                for (const WindowHandle h : helpers) EXPECT_EQ(r.EntryOf(j, h).handle, h) << "named before the first move";
            }
            if (outOfSight(startOf[c.window]) && ++movesOutOfSight == killAt) throw KilledAmidTheMove{};
        };
        EXPECT_THROW(ScreenMove(r.app(), 2048, 768), KilledAmidTheMove);
        r.world.onCall = nullptr;
        ASSERT_TRUE(journalChecked);
        // Every window of the two pages in sight has moved already.
        for (size_t i = 0; i < helpers.size(); ++i)
            if (!outOfSight(at[i])) {
                EXPECT_EQ(r.Positions({helpers[i]})[0], (Point{at[i].x - 1024, at[i].y})) << i;
            }
        r.Kill();
        ASSERT_TRUE(r.s.Start());
        EXPECT_EQ(r.app().state.view.ViewPos, (Point{1024, 768}));
        EXPECT_EQ(r.Positions(helpers), at);
    }
}

}  // namespace
}  // namespace orv
