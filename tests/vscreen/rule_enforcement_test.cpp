#include "vscreen/rule_enforcement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/rules/rules_fixture.h"
#include "tests/support/monitor_layouts.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

using test::RulesFixture;

class StartPositions : public RulesFixture {};

TEST_F(StartPositions, NewWindowGoesToItsVirtualPlaceOnceAndIsLogged) {
    AddRule(PosClass, "Memo", 3000, 100);
    ViewWriter::View(st).ViewPos = {1024, 768};
    ClearLog();
    const WindowHandle memo = OpenWindow("Memo", "memo 1", {10, 20, 410, 320});
    Ticks();
    // Virtual (3000, 100) seen from the view at (1024, 768).
    EXPECT_EQ(TopLeft(memo), (Point{1976, -668}));
    const int32_t firstSeen = EntryOf(memo).FirstSeen.value();
    ASSERT_NE(firstSeen, 0);
    const std::string mark = "startpos:Memo:" + std::to_string(firstSeen) + "/";
    ASSERT_EQ(LogCount(mark), 1u) << st.DebugLogText;
    // The time of the placement, seconds since midnight, within the window's first second.
    const std::string seconds = st.DebugLogText.substr(st.DebugLogText.find(mark) + mark.size());
    EXPECT_LT(std::abs(std::stod(seconds) - firstSeen), 1.0) << seconds;

    // Two seconds on the window is no longer new: the user may put it anywhere.
    Ticks(10);
    Drag(memo, 50, 60);
    world.ClearCalls();
    Ticks(3);
    EXPECT_EQ(TopLeft(memo), (Point{50, 60}));
    EXPECT_EQ(MovesOf(memo), 0u);
    EXPECT_EQ(LogCount("startpos:"), 1u);
}

// A monitor left of the primary: the virtual screen starts at the desktop's
// corner (x -800), so virtual (1924, 868) is 100, 100 into the centre page,
// on the left monitor.
class StartPositionsLeftMonitor : public test::TickFixture {};

TEST_F(StartPositionsLeftMonitor, AVirtualPlaceIsCountedFromTheDesktopsCorner) {
    world.monitors = {test::kPrimary, test::kLeftSmall};
    BootRunning();
    ASSERT_EQ(st.view.ViewPos, (Point{1824, 768}));
    RuleRow& row = app.rules.PlacementRules[PosClass];
    row[static_cast<size_t>(RowLength(row))] = RuleEntry{"Memo", kTrue16, 1924, 868};
    const WindowHandle memo = world.AddAppWindow("Memo", "memo", {10, 20, 410, 320}, 4000, "new.exe");
    world.SetForeground(memo);
    Ticks();
    EXPECT_EQ((Point{world.Get(memo).rect.left, world.Get(memo).rect.top}), (Point{-700, 100}));
    EXPECT_EQ(RuleOrigin(app.settings, st.view, st.metrics), (Point{1824 + 800, 768}));
}

TEST_F(StartPositions, AnEntryPlacesOnlyTheFirstOfTwoNewWindowsInZOrder) {
    AddRule(PosName, "report", 500, 400);
    const WindowHandle lower = world.AddAppWindow("Viewer", "report", {0, 0, 300, 200});
    const WindowHandle upper = OpenWindow("Viewer", "report", {30, 30, 330, 230});
    Ticks(8);
    EXPECT_EQ(TopLeft(upper), (Point{500, 400}));
    EXPECT_EQ(TopLeft(lower), (Point{0, 0}));
    EXPECT_EQ(MovesOf(lower), 0u);
}

TEST_F(StartPositions, OldMinimisedOrDisabledAreLeftAlone) {
    struct Case {
        const char* what;
        bool enabled;
        uint32_t addStyle;
        uint32_t dropStyle;
    };
    const Case cases[] = {
        {"disabled entry", false, 0, 0},
        {"minimised window", true, ws::kStyleMinimize, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.rules = FixedWindowRules{};
        AddRule(PosClass, c.what, 700, 300, c.enabled);
        const WindowHandle h = world.AddAppWindow(c.what, "w", {5, 5, 105, 105});
        world.Get(h).style = (world.Get(h).style | c.addStyle) & ~c.dropStyle;
        world.SetForeground(h);
        world.ClearCalls();
        Ticks(3);
        EXPECT_EQ(MovesOf(h), 0u);
    }
    // A window that was already there when the rule was made is not new.
    app.rules = FixedWindowRules{};
    AddRule(PosClass, "Notepad", 700, 300);
    world.ClearCalls();
    Ticks(3);
    EXPECT_EQ(MovesOf(notepad), 0u);
}

TEST_F(StartPositions, AWindowThatMovesItselfBackGetsTwoAttemptsPerTickAndOnlyWhileNew) {
    AddRule(PosClass, "Stubborn", 600, 200);
    const WindowHandle h = OpenWindow("Stubborn", "s", {40, 40, 240, 240});
    // Every move it is given, it undoes before the program looks again.
    world.onCall = [&](const sim::SimCall& call) {
        if (call.kind == sim::SimCall::Kind::SetWindowPos && call.window == h && !(call.flags & ws::kSwpNoMove))
            s.sim.ui.Post([&, h] { Drag(h, 40, 40); });
    };
    size_t before = 0, most = 0;
    for (int tick = 0; tick < 15; ++tick) {
        Ticks();
        const size_t now = MovesOf(h);
        most = std::max(most, now - before);
        before = now;
    }
    EXPECT_EQ(most, 2u) << "two attempts in a tick, never more";
    world.ClearCalls();
    Ticks(5);
    EXPECT_EQ(MovesOf(h), 0u) << "no longer new: no more attempts";
    EXPECT_EQ(TopLeft(h), (Point{40, 40}));
}

TEST_F(StartPositions, RelativeModeCountsTheDistanceTravelled) {
    app.settings.VDispMode = 1;
    ViewWriter::View(st).ViewPos = {1024, 768};
    ViewWriter::View(st).ViewOffset = {2048, -768};
    AddRule(PosClass, "Memo", 3000, 100);
    const WindowHandle memo = OpenWindow("Memo", "m", {0, 0, 100, 100});
    Ticks();
    EXPECT_EQ(TopLeft(memo), (Point{3000 - 1024 - 2048, 100 - 768 + 768}));
}

class WindowRules : public RulesFixture {};

TEST_F(WindowRules, PositionControlPutsBackAWindowMovedAwayAtTheNextTick) {
    AddRule(StayName, "?_MEMO", 300, 900);
    ViewWriter::View(st).ViewPos = {0, 768};
    Ticks();
    EXPECT_EQ(TopLeft(notepad), (Point{300, 132})) << "title \"memo\" matches in any case";
    EXPECT_EQ(TopLeft(editor), (Point{200, 150})) << "title \"text\" does not match";
    Drag(notepad, 10, 10);
    Ticks();
    EXPECT_EQ(TopLeft(notepad), (Point{300, 132}));
    // In place, it is not touched again.
    world.ClearCalls();
    Ticks(5);
    EXPECT_EQ(MovesOf(notepad), 0u);
}

TEST_F(WindowRules, RelativeModeHoldsTheVirtualPlaceWithoutMovingEveryTick) {
    app.settings.VDispMode = 1;
    ViewWriter::View(st).ViewPos = {1024, 768};
    ViewWriter::View(st).ViewOffset = {1024, 0};
    AddRule(StayClass, "Editor", 2500, 800);
    Ticks();
    EXPECT_EQ(TopLeft(editor), (Point{2500 - 1024 - 1024, 800 - 768}));
    world.ClearCalls();
    Ticks(5);
    EXPECT_EQ(MovesOf(editor), 0u);
}

TEST_F(WindowRules, SizeControlRestoresTheSizeAndKeepsThePlace) {
    AddRule(SolidClass, "?=Edit", 640, 480);
    Ticks();
    EXPECT_EQ(RectOf(editor), (Rect{200, 150, 840, 630}));
    world.Get(editor).rect = {200, 150, 500, 300};  // the user made it smaller
    Ticks();
    EXPECT_EQ(RectOf(editor), (Rect{200, 150, 840, 630}));
    world.ClearCalls();
    Ticks(3);
    EXPECT_EQ(ResizesOf(editor), 0u);
}

TEST_F(WindowRules, DisabledEntriesAndExactTextsThatDoNotMatchHaveNoEffect) {
    struct Case {
        PlacementRow row;
        const char* text;
        bool enabled;
    };
    const Case cases[] = {
        {StayClass, "Notepad", false}, {StayName, "memo", false},  {SolidClass, "Notepad", false},
        {SolidName, "?_memo", false},  {StayClass, "notepad", true}, {StayName, "mem", true},
        {SolidName, "?=MEMO", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        app.rules = FixedWindowRules{};
        AddRule(c.row, c.text, 5, 5, c.enabled);
        world.ClearCalls();
        Ticks(2);
        EXPECT_EQ(world.CallsOf(sim::SimCall::Kind::SetWindowPos).size(), 0u);
    }
}

TEST_F(WindowRules, AMinimisedWindowIsLeftAlone) {
    AddRule(StayClass, "Notepad", 900, 900);
    AddRule(SolidClass, "Notepad", 100, 100);
    world.Get(notepad).style |= ws::kStyleMinimize;
    world.ClearCalls();
    Ticks(3);
    EXPECT_EQ(MovesOf(notepad), 0u);
    EXPECT_EQ(ResizesOf(notepad), 0u);
}

TEST_F(WindowRules, AWindowThatRefusesCostsOneMovePerTickAndTheProgramGoesOn) {
    AddRule(StayClass, "Notepad", 900, 500);
    AddRule(StayClass, "Editor", 50, 60);
    world.Get(notepad).refuseMove = true;
    for (int tick = 0; tick < 4; ++tick) {
        world.ClearCalls();
        Ticks();
        EXPECT_EQ(MovesOf(notepad), 1u) << "tick " << tick;
    }
    EXPECT_EQ(TopLeft(editor), (Point{50, 60})) << "the next entry still acts";
}

TEST_F(WindowRules, AWindowThatStoppedAnsweringIsSentItsPlaceOnceAndGetsThereWhenItResumes) {
    AddRule(StayClass, "Editor", 60, 70);
    world.Get(editor).hung = true;
    world.ClearCalls();
    Ticks(4);
    // Queued once; its planned place counts as reached, so it is not asked again.
    ASSERT_EQ(MovesOf(editor), 1u);
    EXPECT_TRUE(world.MovesOf(editor)[0].flags & ws::kSwpAsyncWindowPos);
    world.Get(editor).hung = false;
    world.Resume(editor);
    Ticks(2);
    EXPECT_EQ(TopLeft(editor), (Point{60, 70}));
    EXPECT_EQ(MovesOf(editor), 1u);
}

TEST_F(WindowRules, RulesAndTitlesThatChangeDuringTheRunActAtTheNextTick) {
    Ticks();
    AddRule(StayName, "Report", 700, 100);
    Ticks();
    EXPECT_EQ(TopLeft(editor), (Point{200, 150}));
    // The title changes; the table learns it at its next rebuild.
    world.Get(editor).title = "Report";
    world.SetForeground(editor);
    Ticks();
    EXPECT_EQ(TopLeft(editor), (Point{700, 100}));
    // The entry is switched off.
    app.rules.PlacementRules[StayName][0].Enabled = kFalse16;
    Drag(editor, 1, 2);
    Ticks();
    EXPECT_EQ(TopLeft(editor), (Point{1, 2}));
}

TEST_F(WindowRules, StartPositionActsBeforePositionControlInTheSameTick) {
    AddRule(PosName, "both", 100, 100);
    AddRule(StayName, "both", 400, 300);
    const WindowHandle h = OpenWindow("Pad", "both", {0, 0, 50, 50});
    world.ClearCalls();
    Ticks();
    const auto moves = world.MovesOf(h);
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ((Point{moves.front().x, moves.front().y}), (Point{100, 100}));
    EXPECT_EQ((Point{moves.back().x, moves.back().y}), (Point{400, 300}));
    EXPECT_EQ(TopLeft(h), (Point{400, 300}));
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

class StartUp : public test::TickFixture {};

// The windows open at start are the arrangement the last end gathered onto
// the visible page (or the page journal put back): a start position, here one
// on the visible page and one on the page below-right, does not send them off
// again at every start. A window that opens afterwards takes its place.
TEST_F(StartUp, WindowsOpenAtStartStayAndWindowsOpenedLaterTakeTheirStartPositions) {
    s.sim.files.WriteFile(s.sim.files.PathOf("orvane.ini"),
                          "PosClass=Notepad:1324,968\r\nPosClass=Editor:2144,1616\r\n;PosClass=Later:0,0\r\n");
    // Started 0.6 s into a second, the first table's time stamp is rounded up:
    // the windows still count as new when the poll tick's warm-up ends.
    s.sim.ui.Advance(600);
    Boot();
    ASSERT_EQ(st.view.ViewPos, (Point{1024, 768})) << "the view starts on the middle page";
    world.SetForeground(notepad);
    Ticks(6);
    EXPECT_EQ((Point{world.Get(notepad).rect.left, world.Get(notepad).rect.top}), (Point{100, 100}));
    EXPECT_EQ((Point{world.Get(editor).rect.left, world.Get(editor).rect.top}), (Point{200, 150}));
    EXPECT_EQ(LogCount("startpos:"), 0u);

    const WindowHandle second = world.AddAppWindow("Notepad", "memo 2", {600, 500, 800, 600}, 2100, "notepad.exe");
    const WindowHandle later = world.AddAppWindow("Later", "later", {50, 60, 250, 160}, 2200, "later.exe");
    world.SetForeground(second);
    Ticks(2);
    // Virtual (1324, 968) seen from the view at (1024, 768).
    EXPECT_EQ((Point{world.Get(second).rect.left, world.Get(second).rect.top}), (Point{300, 200}));
    EXPECT_EQ((Point{world.Get(later).rect.left, world.Get(later).rect.top}), (Point{50, 60}))
        << "a disabled entry places nothing";
    EXPECT_EQ(LogCount("startpos:Notepad:"), 1u);
}

}  // namespace
}  // namespace orv
