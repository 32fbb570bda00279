/*
 * Checks the routines that move, size, show, hide, raise and activate windows by running them
 * against a simulated window system and reading back the calls it recorded. Most tests build a
 * fresh fixture, clear the calls made while setting up, run one routine and compare kind, order
 * and arguments. The test of windows that do not answer instead looks at what is applied, queued
 * and reported before and after the window resumes. Foreground switching is checked as a sequence
 * of steps, since attaching, switching and detaching only work in that order.
 */
#include "model/window_routines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/vscreen/vscreen_fixture.h"

namespace orv {
namespace {

using sim::SimCall;

// One routine and the single call it should lead to, written in the direct form that the program's
// own windows get; the test derives the queued form from it.
struct PosCase {
    const char* name;
    std::function<void(App&, WindowHandle)> call;
    SimCall expected;  // window filled in by the test
};

// The system's own flag values travel to the real call, so they are checked
// against the numbers the system defines. Another program's window gets the
// queued forms (SWP_ASYNCWINDOWPOS 0x4000, ShowWindowAsync); the program's own
// windows the direct ones.
TEST(WindowRoutines, CallsCarryTheSystemsFlagsQueuedForOtherPrograms) {
    // The values of a SimCall run: kind, window, insertAfter, x, y, cx, cy, flags. For a
    // ShowWindow call the last one holds the show command: 0 hides, 5 shows and activates, 8 shows
    // without activating. In the SetWindowPos flags 0x0001 keeps the size, 0x0002 the place,
    // 0x0004 the Z order, 0x0008 suppresses the redraw and 0x0010 prevents activation.
    // MoveWindowToVirtual takes virtual pixels: with the view at (1024, 768), (2148, 868) becomes
    // (1124, 100) on the screen.
    const PosCase cases[] = {
        {"MoveWindowTo redraw", [](App& a, WindowHandle h) { MoveWindowTo(a.mover, h, -1000, 20, Redraw::Yes); },
         {SimCall::Kind::SetWindowPos, 0, 0, -1000, 20, 0, 0, 0x0001 | 0x0004 | 0x0010}},
        {"MoveWindowTo no redraw", [](App& a, WindowHandle h) { MoveWindowTo(a.mover, h, 5, 6, Redraw::No); },
         {SimCall::Kind::SetWindowPos, 0, 0, 5, 6, 0, 0, 0x0001 | 0x0004 | 0x0008 | 0x0010}},
        {"MoveWindowToVirtual", [](App& a, WindowHandle h) { MoveWindowToVirtual(a.mover, h, 2148, 868, Redraw::No); },
         {SimCall::Kind::SetWindowPos, 0, 0, 1124, 100, 0, 0, 0x0001 | 0x0004 | 0x0008 | 0x0010}},
        {"ResizeWindow", [](App& a, WindowHandle h) { ResizeWindow(a.mover, h, 640, 480, Redraw::Yes); },
         {SimCall::Kind::SetWindowPos, 0, 0, 0, 0, 640, 480, 0x0002 | 0x0004 | 0x0010}},
        {"SizeWindow no redraw", [](App& a, WindowHandle h) { SizeWindow(a.mover, h, 64, 48, Redraw::No); },
         {SimCall::Kind::SetWindowPos, 0, 0, 0, 0, 64, 48, 0x0002 | 0x0004 | 0x0008 | 0x0010}},
        {"SetTopmost", [](App& a, WindowHandle h) { SetTopmost(a.mover, h); },
         {SimCall::Kind::SetWindowPos, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0x0010 | 0x0002 | 0x0001}},
        {"ClearTopmost", [](App& a, WindowHandle h) { ClearTopmost(a.mover, h); },
         {SimCall::Kind::SetWindowPos, 0, 0xFFFFFFFE, 0, 0, 0, 0, 0x0010 | 0x0002 | 0x0001}},
        {"HideWindow", [](App& a, WindowHandle h) { HideWindow(a.mover, h); }, {SimCall::Kind::ShowWindow, 0, 0, 0, 0, 0, 0, 0}},
        {"ShowAndActivate", [](App& a, WindowHandle h) { ShowAndActivate(a.mover, h); },
         {SimCall::Kind::ShowWindow, 0, 0, 0, 0, 0, 0, 5}},
        {"ShowNoActivate", [](App& a, WindowHandle h) { ShowNoActivate(a.mover, h); },
         {SimCall::Kind::ShowWindow, 0, 0, 0, 0, 0, 0, 8}},
    };
    for (const bool own : {false, true}) {
        for (const PosCase& c : cases) {
            const std::string name = std::string(c.name) + (own ? " (own window)" : " (other program)");
            // A new fixture for each case, so that no window or pending move of one routine
            // reaches the next.
            test::VScreen v;
            v.Setup(3, 3, {1024, 768});
            const WindowHandle h = own ? v.app.lader().hWnd() : v.Add("A", {100, 100, 400, 300});
            // Setting up may make calls of its own; without this the count of exactly one below
            // would include them.
            v.world.ClearCalls();
            c.call(v.app, h);
            ASSERT_EQ(v.world.calls.size(), 1u) << name;
            const SimCall& got = v.world.calls[0];
            // A copy, because the same table row serves both rounds and must keep its direct form.
            SimCall expected = c.expected;
            if (!own && expected.kind == SimCall::Kind::SetWindowPos) expected.flags |= 0x4000;
            if (!own && expected.kind == SimCall::Kind::ShowWindow) expected.kind = SimCall::Kind::ShowWindowAsync;
            EXPECT_EQ(got.kind, expected.kind) << name;
            EXPECT_EQ(got.window, h) << name;
            EXPECT_EQ(got.insertAfter, expected.insertAfter) << name;
            // Rect serves only to compare four numbers at once: its last two hold cx and cy here,
            // not a right and bottom edge.
            EXPECT_EQ((Rect{got.x, got.y, got.cx, got.cy}), (Rect{expected.x, expected.y, expected.cx, expected.cy}))
                << name;
            EXPECT_EQ(got.flags, expected.flags) << name;
        }
    }
}

// A window whose owner sleeps answers nothing, though the system does not
// call it hung for seconds; one that is hung, the same. Every routine queues
// its change (nothing in `waits`), and the change lands when it answers.
TEST(WindowRoutines, NothingWaitsForAWindowThatDoesNotAnswer) {
    for (const bool reportedHung : {true, false}) {
        test::VScreen v;
        v.Setup(3, 3, {1024, 768});
        const WindowHandle h = v.Add("A", {100, 100, 400, 300});
        const WindowHandle shown = v.Add("B", {0, 0, 50, 50});
        // Hidden first, so that ShowAndActivate has a change to make that can be seen to wait and
        // then to land.
        v.world.SetVisible(shown, false);
        sim::SimWindow& w = v.world.Get(h);
        (reportedHung ? w.hung : w.sleeping) = true;
        v.world.Get(shown).sleeping = true;
        // Taken before the two frame changes and the hide and show, which together should leave
        // only the thick frame added.
        const uint32_t styleBefore = w.style;
        MoveWindowTo(v.app.mover, h, 500, 600, Redraw::Yes);
        ResizeWindow(v.app.mover, h, 50, 60, Redraw::Yes);
        SetTopmost(v.app.mover, h);
        // Remove goes before Add so that the outcome shows the order: if the queue swapped them or
        // lost the second, the frame would be missing at the end.
        SetThickFrame(v.app.mover, h, ThickFrame::Remove);
        SetThickFrame(v.app.mover, h, ThickFrame::Add);
        HideWindow(v.app.mover, h);
        ShowNoActivate(v.app.mover, h);
        ShowAndActivate(v.app.mover, shown);
        EXPECT_TRUE(v.world.waits.empty()) << "hung " << reportedHung;
        // Only calls to h must carry the asynchronous flag; calls to other windows pass whatever
        // their flags are.
        for (const SimCall& c : v.world.CallsOf(SimCall::Kind::SetWindowPos))
            EXPECT_TRUE(c.window != h || (c.flags & ws::kSwpAsyncWindowPos)) << "window " << c.window;
        EXPECT_EQ(v.RectOf(h), (Rect{100, 100, 400, 300})) << "nothing applied while it does not answer";
        EXPECT_FALSE(v.world.Get(shown).style & ws::kStyleVisible);
        Rect r;
        // ReadWindowRect reports the queued goal while the window itself has not moved: the place
        // (500, 600) from the move and the size 50 x 60 from the resize give (500, 600, 550, 660).
        // RectOf above still gives the old rectangle.
        ASSERT_TRUE(ReadWindowRect(v.app.mover, h, r));
        EXPECT_EQ(r, (Rect{500, 600, 550, 660})) << "where the queue is taking it";

        v.world.Resume(h);
        v.world.Resume(shown);
        ASSERT_TRUE(ReadWindowRect(v.app.mover, h, r));
        EXPECT_EQ(r, (Rect{500, 600, 550, 660}));
        EXPECT_EQ(v.RectOf(h), r);
        EXPECT_EQ(v.world.Get(h).style, styleBefore | ws::kStyleThickFrame) << "both style writes, in order";
        EXPECT_TRUE(v.world.Get(h).exStyle & ws::kExStyleTopmost);
        EXPECT_TRUE(v.world.Get(shown).style & ws::kStyleVisible);
        EXPECT_EQ(v.world.foreground, shown);
        // The window has caught up, so no pending entry may remain to speak for it.
        EXPECT_EQ(v.app.mover.PendingMoves.count(h), 0u);
    }
}

// All four pairings of frame before and frame wanted, including the two where nothing should
// change. The whole style is compared, so a routine that disturbed another bit would fail too.
TEST(WindowRoutines, ThickFrameIsClearedOrSetAndWrittenBack) {
    test::VScreen v;
    const WindowHandle h = v.Add("A", {0, 0, 10, 10});
    const uint32_t base = v.world.Get(h).style;
    struct Case {
        bool hadFrame;
        ThickFrame frame;
        bool hasFrame;
    } cases[] = {{true, ThickFrame::Remove, false},
                 {false, ThickFrame::Remove, false},
                 {false, ThickFrame::Add, true},
                 {true, ThickFrame::Add, true}};
    for (const Case& c : cases) {
        // Sets the starting state by hand in both directions, so the case does not depend on
        // whether a new window comes with a thick frame.
        v.world.Get(h).style = c.hadFrame ? base | ws::kStyleThickFrame : base & ~ws::kStyleThickFrame;
        SetThickFrame(v.app.mover, h, c.frame);
        EXPECT_EQ(v.world.Get(h).style, c.hasFrame ? base | 0x40000u : base & ~0x40000u)
            << c.hadFrame << " add " << (c.frame == ThickFrame::Add);
    }
}

TEST(WindowRoutines, ForceForegroundAttachesToTheForegroundThreadAroundTheSwitch) {
    test::VScreen v;
    // The different last arguments put the two windows on different threads, which the attaching
    // needs; the next test gives both 4000 to get one shared thread.
    const WindowHandle current = v.Add("Cur", {0, 0, 10, 10}, 4000);
    const WindowHandle target = v.Add("Tgt", {0, 0, 10, 10}, 5000);
    v.world.SetForeground(current);
    v.world.ClearCalls();
    ForceForeground(v.app.mover, target);
    EXPECT_EQ(v.world.foreground, target);
    // Attached to the thread that had the foreground, switched, detached, raised.
    const std::string self = std::to_string(v.world.programThreadId);
    const std::string other = std::to_string(v.world.Get(current).threadId);
    // With equal ids the steps below could not tell which thread was attached to which.
    ASSERT_NE(self, other);
    std::vector<std::string> steps;
    for (const SimCall& c : v.world.calls) {
        // For an AttachInput call x and y hold the two thread ids and flags tells attaching from
        // detaching.
        if (c.kind == SimCall::Kind::AttachInput)
            steps.push_back((c.flags ? "attach " : "detach ") + std::to_string(c.x) + ">" + std::to_string(c.y));
        // The comparison is written as 1 or 0, so a switch to a wrong window shows up as
        // "foreground 0" in the failure output.
        if (c.kind == SimCall::Kind::SetForeground) steps.push_back("foreground " + std::to_string(c.window == target));
        if (c.kind == SimCall::Kind::BringToTop) steps.push_back("top " + std::to_string(c.window == target));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"attach " + self + ">" + other, "foreground 1", "detach " + self + ">" + other,
                                               "top 1"}));
    EXPECT_TRUE(v.s.sim.ws.attachedThreads.empty()) << "no input stays attached";
    EXPECT_EQ(v.world.ZOrder().front(), target);
}

// Never attached to the window's own thread: under Wine the window would get
// the foreground without the keys. Already in front, it is only raised; with
// another window of its own thread in front, it is switched to directly.
TEST(WindowRoutines, ForceForegroundNeverAttachesToTheWindowsOwnThread) {
    // The steps expected for each starting position; neither list has an attach or detach in it.
    struct Case {
        const char* name;
        bool sameThread;  // the window in front is of the target's own thread
        bool targetInFront;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"already in front", true, true, {"top 1"}},
        {"another window of its thread in front", true, false, {"foreground 1", "top 1"}},
    };
    for (const Case& c : cases) {
        test::VScreen v;
        const WindowHandle current = v.Add("Cur", {0, 0, 10, 10}, 4000);
        const WindowHandle target = v.Add("Tgt", {0, 0, 10, 10}, c.sameThread ? 4000 : 5000);
        ASSERT_EQ(v.world.Get(current).threadId, v.world.Get(target).threadId) << c.name;
        // Decides between the two cases: with the target already in front no foreground call is
        // expected, with its sibling in front exactly one.
        v.world.SetForeground(c.targetInFront ? target : current);
        v.world.ClearCalls();
        ForceForeground(v.app.mover, target);
        EXPECT_EQ(v.world.foreground, target) << c.name;
        std::vector<std::string> steps;
        for (const SimCall& call : v.world.calls) {
            // Recorded without thread ids, since one attach or detach of any kind already makes
            // the list differ.
            if (call.kind == SimCall::Kind::AttachInput) steps.push_back(call.flags ? "attach" : "detach");
            if (call.kind == SimCall::Kind::SetForeground) steps.push_back("foreground " + std::to_string(call.window == target));
            if (call.kind == SimCall::Kind::BringToTop) steps.push_back("top " + std::to_string(call.window == target));
        }
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST(WindowRoutines, RepaintScreenInvalidatesTheScreenAndRedrawsFrames) {
    test::VScreen v;
    v.Setup(2, 2, {1280, 1024});
    v.world.ClearCalls();
    RepaintScreen(v.app.mover);
    ASSERT_EQ(v.world.calls.size(), 2u);
    EXPECT_EQ(v.world.calls[0].kind, SimCall::Kind::Invalidate);
    // The four values are read as left, top, right and bottom. The area is one screen of 1280 x
    // 1024, not the 2560 x 2048 of the whole 2 x 2 virtual screen.
    EXPECT_EQ((Rect{v.world.calls[0].x, v.world.calls[0].y, v.world.calls[0].cx, v.world.calls[0].cy}),
              (Rect{0, 0, 1280, 1024}));
    EXPECT_EQ(v.world.calls[1].kind, SimCall::Kind::RedrawAll);
}

}  // namespace
}  // namespace orv
