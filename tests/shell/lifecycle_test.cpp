// The order of the start-up and shutdown sequences, as the simulated window
// system sees the program's calls, and what shutdown leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/form1.h"
#include "shell/startup.h"
#include "map/lader.h"
#include "tests/support/sim_app.h"

namespace orv {
namespace {

// The observed events in order: calls the program made, lines it logged, and
// the poll timer being switched.
struct Trace {
    std::vector<std::string> events;
    size_t logSeen = 0;  // how much of the debug log is in events already
    // The sim clock when the poll timer was switched on. Every message pump
    // advances it, so a pump after the switch shows as a later clock.
    uint32_t timerOnAtMs = 0;

    void TakeNewLogLines(const std::string& log) {
        if (log.size() < logSeen) logSeen = 0;
        size_t start = logSeen;
        for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2)
            events.push_back("log:" + log.substr(start + 9, end - start - 9));
        logSeen = start;
    }
};

std::string NameOf(test::SimApp& s, WindowHandle h) {
    if (ui::Form* f = s.sim.ui.FormOf(h)) return f->Name();
    return "foreign";
}

// Records calls, log lines and the poll timer's switching in one stream.
void Observe(test::SimApp& s, Trace& trace) {
    s.sim.ui.onTimerChange = [&s, &trace](const ui::Timer& t) {
        if (&t != &s.app->form1().Timer1) return;
        trace.TakeNewLogLines(s.app->state.DebugLogText);
        trace.events.push_back(t.TimerEnabled() ? "timer:on" : "timer:off");
        if (t.TimerEnabled()) trace.timerOnAtMs = s.world().nowMs;
    };
    s.world().onCall = [&s, &trace](const sim::SimCall& c) {
        trace.TakeNewLogLines(s.app->state.DebugLogText);
        switch (c.kind) {
            case sim::SimCall::Kind::ShowWindow:
                trace.events.push_back((c.flags == ws::kShowHide ? "hide:" : "show:") + NameOf(s, c.window));
                break;
            case sim::SimCall::Kind::SetWindowPos:
                if (c.insertAfter == ws::kInsertTopmost && (c.flags & ws::kSwpNoMove))
                    trace.events.push_back("topmost:" + NameOf(s, c.window));
                else if (!(c.flags & ws::kSwpNoMove))
                    trace.events.push_back("move:" + NameOf(s, c.window));
                break;
            default: break;
        }
    };
}

size_t IndexOf(const std::vector<std::string>& events, const std::string& prefix) {
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].rfind(prefix, 0) == 0) return i;
    return events.size();
}

TEST(Lifecycle, StartUpRunsItsStepsInOrderAndEnablesThePollTimerLast) {
    test::SimApp s;
    const WindowHandle editor = s.world().AddAppWindow("Notepad", "メモ帳", {100, 100, 500, 400}, 42, "notepad.exe");
    Trace trace;
    Observe(s, trace);
    ASSERT_TRUE(s.Start());
    trace.TakeNewLogLines(s.app->state.DebugLogText);
    s.world().onCall = nullptr;
    s.sim.ui.onTimerChange = nullptr;
    const auto& e = trace.events;
    ASSERT_FALSE(e.empty());

    // The measuring window comes and goes before the map is set up; the icon
    // window is made topmost before the map appears; the first table and the
    // first move follow; the start view moves the editor onto its page.
    const size_t measure = IndexOf(e, "show:frmDeskSize");
    const size_t measured = IndexOf(e, "hide:frmDeskSize");
    const size_t topmost = IndexOf(e, "topmost:Form1");
    const size_t map = IndexOf(e, "show:Lader");
    const size_t moved = IndexOf(e, "move:foreign");
    EXPECT_LT(IndexOf(e, "log:OSType:"), measure);
    EXPECT_LT(measure, measured);
    EXPECT_LT(measured, topmost);
    EXPECT_LT(topmost, map);
    EXPECT_LT(map, moved);
    EXPECT_LT(moved, e.size());

    const std::string& log = s.app->state.DebugLogText;
    const size_t os = log.find("OSType:"), seen = log.find("NewWindow Notepad"), move = log.find("screenmove:");
    EXPECT_LT(os, seen);
    EXPECT_LT(seen, move);
    EXPECT_NE(move, std::string::npos);

    // No poll tick may see a half-initialised program: the timer is switched
    // on once, as the very last thing of the start-up.
    EXPECT_EQ(IndexOf(e, "timer:on"), e.size() - 1) << "last event: " << e.back();
    EXPECT_EQ(trace.timerOnAtMs, s.world().nowMs) << "no message was pumped after the switch";
    EXPECT_TRUE(s.sim.ui.TimerRunning(s.app->form1().Timer1));
    // The default grid of 3 x 3 starts on the centre page: the editor, open
    // before start, now lies on the centre page of the virtual screen.
    Rect r;
    ASSERT_TRUE(s.sim.ws.GetWindowRect(editor, r));
    EXPECT_EQ(r.left + s.app->state.view.ViewPos.x, 100 + 1024);
}

TEST(Lifecycle, ShutdownBringsEveryWindowOntoTheVisiblePageAndSavesSettings) {
    test::SimApp s;
    ASSERT_TRUE(s.Start());
    // Windows spread over the virtual screen, as the user left them.
    const WindowHandle far = s.world().AddAppWindow("Far", "far", {2500, 1700, 2800, 1900}, 7);
    const WindowHandle left = s.world().AddAppWindow("Left", "left", {-1000, 100, -700, 300}, 8);
    const WindowHandle here = s.world().AddAppWindow("Here", "here", {10, 10, 200, 200}, 9);
    s.sim.ui.Advance(1500);  // the poll tick picks them up
    EndProc(*s.app);
    for (const WindowHandle h : {far, left, here}) {
        Rect r;
        ASSERT_TRUE(s.sim.ws.GetWindowRect(h, r));
        EXPECT_GE(r.left, 0) << h;
        EXPECT_LT(r.left, 1024) << h;
        EXPECT_GE(r.top, 0) << h;
        EXPECT_LT(r.top, 768) << h;
    }
    EXPECT_EQ(s.FileText("orvane.ini").rfind("$Config of Orvane version 2.2.1 (55)\r\n", 0), 0u);
}

TEST(Lifecycle, ShutdownStoresPlacesOnlyWhereTheyAreNotFixed) {
    struct Case {
        int16_t iconFix;
        int16_t mapResizable;
        bool iconStored;
        bool sizeStored;
    };
    for (const Case c : {Case{0, 1, true, false}, Case{1, 0, false, true}}) {
        test::SimApp s;
        ASSERT_TRUE(s.Start());
        s.app->settings.IconFix = c.iconFix;
        s.app->settings.MapResizable = c.mapResizable;
        s.app->settings.IconLeft = 111;
        s.app->settings.MapWidth = 222;
        s.app->form1().Move(3000, 1500, s.app->form1().Width(), s.app->form1().Height());
        s.app->lader().Move(s.app->lader().Left(), s.app->lader().Top(), 4500, 3000);
        EndProc(*s.app);
        EXPECT_EQ(s.app->settings.IconLeft, c.iconStored ? 3000 : 111);
        EXPECT_EQ(s.app->settings.MapWidth, c.sizeStored ? 4500 : 222);
    }
}

TEST(Lifecycle, ClosingTheMainWindowShutsDownAndEndsTheProcess) {
    test::SimApp s;
    ASSERT_TRUE(s.Start());
    const WindowHandle far = s.world().AddAppWindow("Far", "far", {3000, 100, 3300, 300}, 7);
    s.sim.ui.Advance(1500);
    EXPECT_THROW(s.app->form1().BackendCloseRequested(), sim::SimExit);
    Rect r;
    ASSERT_TRUE(s.sim.ws.GetWindowRect(far, r));
    EXPECT_LT(r.left, 1024);
    EXPECT_FALSE(s.FileText("orvane.ini").empty());
}

}  // namespace
}  // namespace orv
