#include "input/poll_tick.h"

#include <gtest/gtest.h>

#include "input/hotkeys.h"
#include "input/input_writer.h"
#include "input/tick_writer.h"
#include "map/map_writer.h"
#include "tests/input/tick_fixture.h"
#include "tests/support/activity_access.h"
#include "ui/frm_caret.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

using test::TickFixture;

class PollTick : public TickFixture {};

// One poll interval in milliseconds with the number, counted from 1, of the first tick that
// handles the foreground window. At 200 ms five ticks fill the second (5 * 200 = 1000) and the
// sixth works; at 5000 ms a single tick already covers it, so the second works.
struct WarmupCase {
    int16_t interval;
    int firstWorkingTick;
};

class PollTickWarmup : public TickFixture, public ::testing::WithParamInterface<WarmupCase> {};

TEST_P(PollTickWarmup, FirstWorkingTickComesAfterAboutOneSecond) {
    Boot();
    app.settings.Interval = GetParam().interval;
    ApplyInterval();
    world.SetForeground(notepad);
    // Clears the lines written while booting, because the final check compares the whole log and
    // not just a count.
    ClearLog();
    for (int tick = 1; tick < GetParam().firstWorkingTick; ++tick) {
        Ticks();
        // ASSERT ends the test at the first tick that works too early, since the exact comparison
        // after the loop would then mean nothing.
        ASSERT_EQ(LogCount("activated:"), 0u) << "tick " << tick << " is still warming up";
    }
    Ticks();
    // Skips the nine characters in front of the message. The rest must equal one activation line,
    // so a second line or any other output on this tick fails too.
    EXPECT_EQ(st.DebugLogText.substr(9), Activated(notepad, "Notepad"));
}

INSTANTIATE_TEST_SUITE_P(Intervals, PollTickWarmup, ::testing::Values(WarmupCase{200, 6}, WarmupCase{5000, 2}));

TEST_F(PollTick, OneActivatedLinePerSwitch) {
    BootRunning();  // the warm-up ended with notepad handled
    EXPECT_EQ(st.foreground.LastActiveWindow, notepad);
    Ticks(3);
    EXPECT_EQ(LogCount("activated:"), 0u) << "a window that stays in front is handled once";

    // Three ticks on editor and one on notepad must give one line each: the line belongs to the
    // change, not to the time a window stays in front.
    world.SetForeground(editor);
    Ticks(3);
    world.SetForeground(notepad);
    Ticks();
    EXPECT_EQ(LogCount(Activated(editor, "Editor")), 1u);
    EXPECT_EQ(LogCount(Activated(notepad, "Notepad")), 1u);
    EXPECT_EQ(LogCount("activated:"), 2u);
    EXPECT_EQ(st.foreground.LastActiveWindow, notepad);
    EXPECT_EQ(st.foreground.LastForeground, notepad);

    // Via the map and back to the same window: handled again.
    ClearLog();
    // Putting the map in front changes LastForeground but not LastActiveWindow. Notepad's return
    // is therefore still a change of foreground and is logged again, although it was the last
    // active window all along.
    world.SetForeground(app.lader().hWnd());
    Ticks(2);
    EXPECT_EQ(st.foreground.LastForeground, app.lader().hWnd());
    EXPECT_EQ(st.foreground.LastActiveWindow, notepad) << "own windows are not activations";
    world.SetForeground(notepad);
    Ticks(2);
    EXPECT_EQ(LogCount("activated:"), 1u);
    EXPECT_EQ(LogCount(Activated(notepad, "Notepad")), 1u);
}

TEST_F(PollTick, VisibilityChangeOfTheForegroundWindowIsANewActivation) {
    BootRunning();
    EXPECT_EQ(st.foreground.LastActiveVisible, 1);
    // The handle in front stays the same, so only the comparison with LastActiveVisible can
    // trigger this activation. The log is not cleared in between, which is why the count reaches 2
    // after the window is shown again.
    world.SetVisible(notepad, false);  // still the foreground window
    Ticks(2);
    EXPECT_EQ(LogCount(Activated(notepad, "Notepad")), 1u);
    EXPECT_EQ(st.foreground.LastActiveVisible, 0);
    world.SetVisible(notepad, true);
    Ticks(2);
    EXPECT_EQ(LogCount(Activated(notepad, "Notepad")), 2u);
    EXPECT_EQ(st.foreground.LastActiveVisible, 1);
}

TEST_F(PollTick, OwnWindowsAreRecognisedByHandleAndByParent) {
    BootRunning();
    RefuseEveryHotkey();  // the hand-over runs
    auto owned = [&](const char* className, WindowHandle owner) {
        sim::SimWindow w;
        w.className = className;
        // An owned popup: the system names the owner of popups only.
        w.style = ws::kStylePopup | ws::kStyleVisible;
        w.parent = owner;
        return world.AddWindow(w);
    };
    const WindowHandle ownedByMap = owned("MapPopup", app.lader().hWnd());
    const WindowHandle ownedByForm1 = owned("IconPopup", app.form1().hWnd());
    const WindowHandle ownedByOther = owned("NotepadFind", notepad);
    struct Case {
        WindowHandle fg;
        bool own;
    };
    const Case cases[] = {{app.form1().hWnd(), true}, {app.lader().hWnd(), true}, {app.frmCaret().hWnd(), true},
                          {ownedByMap, true},         {ownedByForm1, true},       {ownedByOther, false},
                          {editor, false}};
    // The hotkey modifiers stay held, so the hand-over keeps its target
    // unless the tick forgets it and takes the new foreground window.
    HoldKeys({ws::kVkLControl, ws::kVkLMenu});
    constexpr WindowHandle kEarlierTarget = 0x4242;
    for (const Case& c : cases) {
        world.SetForeground(notepad);
        Ticks();
        InputWriter::Keys(st).HotkeyTarget = kEarlierTarget;
        ClearLog();
        world.SetForeground(c.fg);
        Ticks();
        SCOPED_TRACE(world.Get(c.fg).className);
        EXPECT_EQ(st.foreground.LastForeground, c.fg);
        EXPECT_EQ(LogCount("activated:"), c.own ? 0u : 1u);
        EXPECT_EQ(st.keys.HotkeyTarget, c.own ? kEarlierTarget : c.fg);
        EXPECT_EQ(st.foreground.LastActiveWindow, c.own ? notepad : c.fg);
    }
}

TEST_F(PollTick, FocusColourFollowsTheForeground) {
    BootRunning();
    ui::PictureBox& icon = app.form1().pctMain;
    EXPECT_EQ(icon.BackColor(), kIdleColour);
    world.SetForeground(app.lader().hWnd());
    Ticks();
    EXPECT_EQ(icon.BackColor(), kFocusColour);
    EXPECT_EQ(app.tick.FocusColourShown, 1);
    world.SetForeground(app.form1().hWnd());
    Ticks();
    EXPECT_EQ(icon.BackColor(), kFocusColour);
    world.SetForeground(editor);
    Ticks();
    EXPECT_EQ(icon.BackColor(), kIdleColour);
    EXPECT_EQ(app.tick.FocusColourShown, 0);
}

TEST_F(PollTick, TaskGroupPopupStateMachine) {
    BootRunning();
    const WindowHandle taskbar = world.AddAppWindow("Shell_TrayWnd", "", {0, 728, 1024, 768}, 500, "explorer.exe");
    WindowHandle popup = 0;
    struct Step {
        const char* name;
        bool popupAppears;  // a grouped-button popup opens before the switch
        bool toPopup;       // the switch goes to the newest popup, else to `fg`
        WindowHandle fg;
        int16_t stateAfter;
        // Lines since the start of the whole sequence, not per step: the log is cleared once
        // before the loop, so 1 in the later steps means that nothing was added.
        size_t showedLines;
    };
    const Step steps[] = {
        {"taskbar without a popup", false, false, taskbar, 0, 0},
        {"a popup, then another window: forgotten", true, false, editor, 0, 0},
        {"a popup, then the taskbar", true, false, taskbar, 2, 1},
        {"the popup itself keeps the state", false, true, 0, 2, 1},
        {"back on the taskbar: noted once", false, false, taskbar, 2, 1},
        {"any other window resets", false, false, notepad, 0, 1},
    };
    ClearLog();
    for (const Step& step : steps) {
        // Each popup is a new window and the earlier ones stay open; the variable keeps the
        // newest, which the later step with toPopup brings to the front.
        if (step.popupAppears)
            popup = world.AddAppWindow("BaseBar", "", {300, 500, 500, 728}, 500, "explorer.exe");
        world.SetForeground(step.toPopup ? popup : step.fg);
        Ticks();
        EXPECT_EQ(st.foreground.TaskGroupState, step.stateAfter) << step.name;
        EXPECT_EQ(LogCount("<TaskGroup showed>"), step.showedLines) << step.name;
    }
}

TEST_F(PollTick, BusyTickDoesNothingAndAdvancesNoCounter) {
    BootRunning();
    world.SetForeground(editor);
    const int16_t scanTimer = app.tick.ScanTimer;
    // The switch to editor happens before the busy section, so the tick after LeaveBusy shows that
    // the activation was put off and not lost.
    EnterBusy(app);
    Ticks(3);
    EXPECT_EQ(LogCount("activated:"), 0u);
    EXPECT_EQ(app.tick.ScanTimer, scanTimer);
    LeaveBusy(app);
    Ticks();
    EXPECT_EQ(LogCount(Activated(editor, "Editor")), 1u);
}

TEST_F(PollTick, ActivationDoesNotWaitForeverForAnAbandonedRebuild) {
    BootRunning();
    SetScanActive(st.activity, 1);   // left behind by a rebuild that never ended
    MapWriter::Map(st).MapScanHold = 1;  // and no new rebuild may start to clear it
    world.SetForeground(editor);
    Ticks();
    EXPECT_EQ(st.foreground.LastActiveWindow, editor);
    EXPECT_EQ(st.activity.BusyDepth(), 0);
    EXPECT_EQ(LogCount("activated:"), 1u) << "no tick ran nested inside the wait";
}

// A rebuild shows as running while a window is held on the map, which keeps
// any new rebuild from starting. The activation waits (the view does not
// follow yet); once the window is let go, the next tick's rebuild clears the
// flag, and the wait ends then rather than at its limit.
TEST_F(PollTick, ActivationWaitsForARunningRebuildAndNoLonger) {
    struct Helper : ui::Form {
        explicit Helper(ui::Backend& b) : ui::Form(b, "frmHelper") {}
        ui::Timer release{*this, "Timer1"};
    } helper(s.sim.ui);
    BootRunning();
    const WindowHandle late = world.AddAppWindow("Late", "late", {300, 300, 400, 400}, 4000, "late.exe");
    SetScanActive(st.activity, 1);
    MapWriter::Map(st).MapScanHold = 1;
    WindowHandle followedDuringWait = 1;
    helper.LoadForm();
    helper.release.SetInterval(300);
    helper.release.Tick = [&] {
        followedDuringWait = st.foreground.LastActiveWindow;
        MapWriter::Map(st).MapScanHold = 0;
        helper.release.SetTimerEnabled(false);
    };
    world.SetForeground(editor);
    const uint32_t start = world.nowMs;
    helper.release.SetTimerEnabled(true);
    Ticks();
    const uint32_t waited = world.nowMs - start;

    EXPECT_NE(followedDuringWait, editor) << "the view followed before the rebuild ended";
    EXPECT_EQ(st.foreground.LastActiveWindow, editor);
    EXPECT_EQ(st.activity.ScanActive(), 0);
    EXPECT_GE(waited, 300u);
    EXPECT_LT(waited, 300u + 2 * static_cast<uint32_t>(app.settings.Interval) + 50u);
    bool lateInTable = false;
    for (int i = 0; i < app.WindowCount; ++i) lateInTable = lateInTable || app.WindowTable[static_cast<size_t>(i)].Handle == late;
    EXPECT_TRUE(lateInTable) << "the rebuild that cleared the flag ran";
    EXPECT_EQ(LogCount("activated:"), 1u) << "no activation ran nested inside the wait";
    EXPECT_EQ(st.activity.BusyDepth(), 0);
}

// A folder window opened maximised is restored on the tick that first sees
// it, whatever part of a second that tick falls in, also at a one-second
// poll interval (its first-seen time is rounded to the nearest second).
class FolderWindowPhase : public TickFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FolderWindowPhase, ANewMaximisedFolderWindowIsRestoredOnTheTickThatSeesIt) {
    // Must be set before booting, since the clock starts from it. With a 1000 ms interval every
    // tick then falls on the same part of a second.
    world.startTime.millisecond = GetParam();
    BootRunning([](Settings& settings) {
        settings.Interval = 1000;
        settings.XPFolderWnd = 1;
    });
    const WindowHandle folder = world.AddAppWindow("CabinetWClass", "Documents", {0, 0, 1024, 728}, 5000, "explorer.exe");
    world.Get(folder).style |= ws::kStyleMaximize;
    world.SetForeground(folder);
    Ticks();
    EXPECT_EQ(world.Get(folder).style & ws::kStyleMaximize, 0u) << "tick at " << world.Now().millisecond << " ms";
}

// 499, 500 and 501 surround the point where rounding changes from down to up; the others spread
// over the rest of the second.
INSTANTIATE_TEST_SUITE_P(MillisecondsPastTheSecond, FolderWindowPhase, ::testing::Values(0, 200, 400, 499, 500, 501, 600, 800, 950));

TEST_F(PollTick, IdleTicksChangeNoWindow) {
    // Auto-hide would take the map away after VpD ticks of a pointer elsewhere.
    BootRunning([](Settings& set) { set.VpS = 0; });
    world.ClearCalls();
    Ticks(20);
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(world.calls.empty()) << "first call kind " << static_cast<int>(world.calls.front().kind);
    EXPECT_TRUE(st.DebugLogText.empty());
}

// With the map shown an idle tick looks at each window's place once, to see
// whether the map must be redrawn, whichever window is in front.
TEST_F(PollTick, AnIdleTickAsksEachWindowsPlaceOnce) {
    BootRunning([](Settings& set) { set.VpS = 0; });
    ASSERT_TRUE(st.map.MapVisible);
    struct Case {
        const char* front;
        WindowHandle foreground;
        WindowHandle counted;  // a window not in front: the tick reads the front one's place for itself
    };
    const Case cases[] = {
        {"another program's window", notepad, editor},
        {"the map", app.lader().hWnd(), notepad},
        {"the map", app.lader().hWnd(), editor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.front);
        world.SetForeground(c.foreground);
        Ticks(2);
        world.windowRectQuestions.clear();
        Ticks();
        EXPECT_EQ(world.windowRectQuestions[c.counted], 1);
    }
}

// Under Wine a window that is activated or comes into sight is painted over
// the program's topmost windows: they are raised again each time.
struct RaiseRun : TickFixture {
    void TestBody() override {}
    // The program's windows raised into the topmost band since the calls were cleared.
    std::vector<WindowHandle> Raised() const {
        std::vector<WindowHandle> raised;
        for (const sim::SimCall& call : world.CallsOf(sim::SimCall::Kind::SetWindowPos))
            if (call.insertAfter == ws::kInsertTopmost && (call.flags & ws::kSwpNoMove) && (call.flags & ws::kSwpNoSize))
                raised.push_back(call.window);
        return raised;
    }
    void Run(int16_t topMost, bool pageMove, bool expectRaised) {
        BootRunning([&](Settings& set) {
            set.VpS = 0;
            set.TopMost = topMost;
        });
        const WindowHandle map = app.lader().hWnd(), icon = app.form1().hWnd();
        ASSERT_TRUE(world.Get(map).style & ws::kStyleVisible);
        world.ClearCalls();
        if (pageMove) ScreenMove(app, 2048, 768);
        else world.SetForeground(editor);
        Ticks();
        const std::vector<WindowHandle> expected = expectRaised ? std::vector<WindowHandle>{icon, map} : std::vector<WindowHandle>{};
        EXPECT_EQ(Raised(), expected);
        world.ClearCalls();
        Ticks(3);
        EXPECT_TRUE(Raised().empty()) << "once each time, not on every tick";
    }
};

TEST(PollTickRaise, TheProgramsTopmostWindowsAreRaisedAgainAfterEveryActivationAndPageMove) {
    struct Case {
        const char* what;
        int16_t topMost;
        bool pageMove;  // else another window is activated
        bool raised;
    };
    const Case cases[] = {
        {"an activation", 1, false, true},
        {"a page move", 1, true, true},
        {"an activation, not kept on top", 0, false, false},
        {"a page move, not kept on top", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaiseRun run;
        run.Run(c.topMost, c.pageMove, c.raised);
    }
}

TEST_F(PollTick, ScanTimerRestartsAfterTenSeconds) {
    BootRunning();
    TickWriter::Tick(app).ScanTimer = 0;
    Ticks(50);  // 10000 ms: not yet over
    EXPECT_EQ(app.tick.ScanTimer, 10000);
    Ticks();
    EXPECT_EQ(app.tick.ScanTimer, 0);
}

TEST_F(PollTick, IconWindowIsKeptWithinReachOfTheScreen) {
    BootRunning();
    Form1& form = app.form1();
    const int32_t px = st.metrics.TwipsPerPixel.x, py = st.metrics.TwipsPerPixel.y;
    struct Case {
        Point placeTwips, expected;
    };
    // On the 1024 x 768 screen the left edge is held between -16 and 1008 pixels and the top
    // between -16 and 752, each axis on its own. The last place lies exactly on two limits and
    // must not move.
    const Case cases[] = {
        {{2000 * px, 100 * py}, {(1024 - 16) * px, 100 * py}},
        {{-500 * px, -300 * py}, {-16 * px, -16 * py}},
        {{10 * px, 900 * py}, {10 * px, (768 - 16) * py}},
        {{-16 * px, (768 - 16) * py}, {-16 * px, (768 - 16) * py}},
    };
    for (const Case& c : cases) {
        form.Move(c.placeTwips.x, c.placeTwips.y, form.Width(), form.Height());
        Ticks();
        EXPECT_EQ(form.Left(), c.expected.x);
        EXPECT_EQ(form.Top(), c.expected.y);
    }
}

TEST_F(PollTick, FixedIconPlaceIsRestored) {
    BootRunning();
    app.settings.IconFix = 1;
    app.settings.IconLeft = 3000;
    app.settings.IconTop = 1500;
    Form1& form = app.form1();
    form.Move(6000, 6000, form.Width(), form.Height());
    Ticks();
    EXPECT_EQ(form.Left(), 3000);
    EXPECT_EQ(form.Top(), 1500);

    // A stored place out of reach is not pinned to.
    app.settings.IconLeft = 1024 * 15;
    // The stored 15360 twips are pixel 1024 at 15 twips each, just past the right edge of the
    // screen, so the window keeps the 6000 it was given here.
    form.Move(6000, 6000, form.Width(), form.Height());
    Ticks();
    EXPECT_EQ(form.Left(), 6000);
}

}  // namespace
}  // namespace orv
