#include "tracking/window_table.h"

#include <gtest/gtest.h>

#include "map/map_writer.h"
#include "tests/support/activity_access.h"
#include "tests/support/sim_app.h"
#include "tracking/snapshot.h"

namespace orv {
namespace {

// A world of foreign windows only (the program's own windows are not
// created), the clock at 12:00:00 = 43200 s after midnight.
class ScanTest : public ::testing::Test {
protected:
    ScanTest() { s.app->state.ProcessApiMode = 2; }

    const WindowEntry* Entry(WindowHandle h) const {
        for (int i = 0; i < s.app->WindowCount; ++i)
            if (s.app->WindowTable[static_cast<size_t>(i)].Handle == h) return &s.app->WindowTable[static_cast<size_t>(i)];
        return nullptr;
    }
    int CountOf(const std::string& text) const {
        const std::string& log = s.app->state.DebugLogText;
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    void AdvanceSeconds(uint32_t seconds) { s.sim.ui.Advance(seconds * 1000); }

    test::SimApp s;
};

TEST_F(ScanTest, NewKeptHiddenAndShownAgain) {
    const WindowHandle editor = s.world().AddAppWindow("Editor", "notes", {0, 0, 100, 100}, 10, "editor.exe");
    ScanNewWindows(*s.app);
    ASSERT_EQ(s.app->WindowCount, 1);
    EXPECT_EQ(Entry(editor)->FirstSeen, 43200);
    EXPECT_EQ(Entry(editor)->ExeName, "editor.exe");
    EXPECT_EQ(CountOf("NewWindow Editor\r\n"), 1);

    // A later window is new; the editor keeps its time and its name, which is
    // not looked up again.
    AdvanceSeconds(5);
    s.world().Get(editor).exeName = "renamed.exe";
    s.world().Get(editor).title = "notes*";
    const WindowHandle viewer = s.world().AddAppWindow("Viewer", "pic", {0, 0, 100, 100}, 11, "viewer.exe");
    ScanNewWindows(*s.app);
    ASSERT_EQ(s.app->WindowCount, 2);
    EXPECT_EQ(Entry(editor)->FirstSeen, 43200);
    EXPECT_EQ(Entry(editor)->ExeName, "editor.exe");
    EXPECT_EQ(Entry(editor)->Title, "notes*");  // the rest comes from the new snapshot
    EXPECT_EQ(Entry(viewer)->FirstSeen, 43205);
    EXPECT_EQ(Entry(viewer)->ExeName, "viewer.exe");
    EXPECT_EQ(CountOf("NewWindow Editor"), 1);
    EXPECT_EQ(CountOf("NewWindow Viewer"), 1);

    // Hidden: left out. Shown again: new again, and its name is read again.
    s.world().SetVisible(editor, false);
    ScanNewWindows(*s.app);
    EXPECT_EQ(Entry(editor), nullptr);
    AdvanceSeconds(10);
    s.world().SetVisible(editor, true);
    ScanNewWindows(*s.app);
    ASSERT_NE(Entry(editor), nullptr);
    EXPECT_EQ(Entry(editor)->FirstSeen, 43215);
    EXPECT_EQ(Entry(editor)->ExeName, "renamed.exe");
    EXPECT_EQ(CountOf("NewWindow Editor"), 2);
    EXPECT_EQ(Entry(viewer)->FirstSeen, 43205);
    EXPECT_EQ(CountOf("ptime=0"), 0);
}

// A window entered while no executable could be read gets its name on a
// later rebuild, once one can.
TEST_F(ScanTest, AnEmptyExecutableNameIsFilledInLater) {
    const WindowHandle editor = s.world().AddAppWindow("Editor", "notes", {0, 0, 100, 100}, 10, "editor.exe");
    s.app->state.ProcessApiMode = 0;
    ScanNewWindows(*s.app);
    ASSERT_EQ(Entry(editor)->ExeName, "");
    s.app->state.ProcessApiMode = 2;
    AdvanceSeconds(2);
    ScanNewWindows(*s.app);
    EXPECT_EQ(Entry(editor)->ExeName, "editor.exe");
    EXPECT_EQ(Entry(editor)->FirstSeen, 43200) << "still the same window, not a new one";
}

TEST_F(ScanTest, ARebuildAsksForEachProcessesExecutableOnce) {
    for (int i = 0; i < 3; ++i) s.world().AddAppWindow("Editor", "notes", {0, 0, 100, 100}, 10, "editor.exe");
    const WindowHandle other = s.world().AddAppWindow("Viewer", "pic", {0, 0, 100, 100}, 11, "viewer.exe");
    s.sim.ws.exeNameLookups = 0;
    ScanNewWindows(*s.app);
    EXPECT_EQ(s.sim.ws.exeNameLookups, 2);
    EXPECT_EQ(Entry(other)->ExeName, "viewer.exe");
}

TEST_F(ScanTest, FirstSeenRoundsToTheNearestSecond) {
    s.world().startTime = {2026, 12, 20, 0, 0, 41, 600};
    const WindowHandle h = s.world().AddAppWindow("A", "a", {0, 0, 1, 1});
    ScanNewWindows(*s.app);
    EXPECT_EQ(Entry(h)->FirstSeen, 42);
}

TEST_F(ScanTest, TaskbarPopupSetsTaskGroupState) {
    s.world().AddAppWindow("Editor", "e", {0, 0, 1, 1});
    ScanNewWindows(*s.app);
    EXPECT_EQ(s.app->state.foreground.TaskGroupState, 0);
    s.world().AddAppWindow("BaseBar", "", {0, 0, 1, 1});
    ScanNewWindows(*s.app);
    EXPECT_EQ(s.app->state.foreground.TaskGroupState, 1);
}

TEST_F(ScanTest, GuardsLeaveTheTableUnchanged) {
    const WindowHandle first = s.world().AddAppWindow("First", "1", {0, 0, 1, 1});
    ScanNewWindows(*s.app);
    s.world().AddAppWindow("Second", "2", {0, 0, 1, 1});
    const std::string logBefore = s.app->state.DebugLogText;

    MapWriter::Map(s.app->state).MapScanHold = 1;
    ScanNewWindows(*s.app);
    EXPECT_EQ(s.app->WindowCount, 1);
    MapWriter::Map(s.app->state).MapScanHold = 0;

    SetBusyDepth(s.app->state.activity, 1);
    ScanNewWindows(*s.app);
    EXPECT_EQ(s.app->WindowCount, 1);
    EXPECT_EQ(s.app->state.activity.BusyDepth(), 1);
    EXPECT_EQ(s.app->state.activity.ScanActive(), 0);
    SetBusyDepth(s.app->state.activity, 0);

    EXPECT_EQ(s.app->WindowTable[0].Handle, first);
    EXPECT_EQ(s.app->state.DebugLogText, logBefore);
    ScanNewWindows(*s.app);
    EXPECT_EQ(s.app->WindowCount, 2);
}

TEST_F(ScanTest, AbandonedRebuildIsRepairedOnce) {
    s.world().AddAppWindow("A", "a", {0, 0, 1, 1});
    // A rebuild left half-way holds its busy level and ScanActive.
    SetScanActive(s.app->state.activity, 1);
    SetBusyDepth(s.app->state.activity, 1);
    ScanNewWindows(*s.app);
    EXPECT_EQ(s.app->WindowCount, 1);
    EXPECT_EQ(s.app->state.activity.BusyDepth(), 0);
    EXPECT_EQ(s.app->state.activity.ScanActive(), 0);

    // Left half-way while something else is busy too: only the abandoned
    // level is given back, however often the rebuild is asked for.
    SetScanActive(s.app->state.activity, 1);
    SetBusyDepth(s.app->state.activity, 2);
    ScanNewWindows(*s.app);
    ScanNewWindows(*s.app);
    EXPECT_EQ(s.app->state.activity.BusyDepth(), 1);
}

// A press on the map raises the busy level until its release and asks for a
// rebuild; arriving in a rebuild's yield, that rebuild takes over the running
// one's level. When the running one ends it has no level left to lower: the
// press's level stays until the release.
TEST_F(ScanTest, ARebuildWhoseLevelWasTakenOverLeavesOthersLevelsAlone) {
    s.world().AddAppWindow("A", "a", {0, 0, 1, 1});
    bool pressed = false;
    s.sim.ui.Post([&] {
        EnterBusy(*s.app);  // the press
        pressed = true;
        ScanNewWindows(*s.app);
    });
    ScanNewWindows(*s.app);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(s.app->state.activity.ScanActive(), 0);
    EXPECT_EQ(s.app->state.activity.BusyDepth(), 1) << "the press still holds its level";
    LeaveBusy(*s.app);  // the release
    EXPECT_EQ(s.app->state.activity.BusyDepth(), 0);
}

TEST_F(ScanTest, HandlersDuringTheRebuildSeeItRunning) {
    s.world().AddAppWindow("A", "a", {0, 0, 1, 1});
    std::vector<std::pair<int16_t, int16_t>> seen;  // ScanActive, BusyDepth
    for (int i = 0; i < 4; ++i)
        s.sim.ui.Post([&] { seen.emplace_back(s.app->state.activity.ScanActive(), s.app->state.activity.BusyDepth()); });
    ScanNewWindows(*s.app);
    ASSERT_FALSE(seen.empty());
    for (const auto& [active, busy] : seen) {
        EXPECT_EQ(active, 1);
        EXPECT_EQ(busy, 1);
    }
    EXPECT_EQ(s.app->state.activity.ScanActive(), 0);
    EXPECT_EQ(s.app->state.activity.BusyDepth(), 0);
}

// Midnight is a time like any other; only an entry without a time is an
// error, said once and then mended.
TEST_F(ScanTest, AtMidnightFirstSeenIsZeroAndAMissingTimeIsReportedOnce) {
    s.world().startTime = {2026, 12, 20, 0, 0, 0, 0};
    const WindowHandle h = s.world().AddAppWindow("Late", "owl", {0, 0, 1, 1});
    ScanNewWindows(*s.app);
    ASSERT_EQ(Entry(h)->FirstSeen, 0);
    EXPECT_EQ(CountOf("ptime=0 err:"), 0);

    s.app->WindowTable[0].FirstSeen.reset();
    AdvanceSeconds(5);
    ScanNewWindows(*s.app);
    EXPECT_EQ(CountOf("ptime=0 err:" + std::to_string(h) + "Lateowl\r\n"), 1);
    EXPECT_EQ(Entry(h)->FirstSeen, 5);
    ScanNewWindows(*s.app);
    EXPECT_EQ(CountOf("ptime=0 err:"), 1);
}

TEST_F(ScanTest, AShorterTableHoldsOnlyTheWindowsLeft) {
    std::vector<WindowHandle> handles;
    for (int i = 0; i < 6; ++i) handles.push_back(s.world().AddAppWindow("W", "w", {0, 0, 1, 1}));
    ScanNewWindows(*s.app);
    ASSERT_EQ(s.app->WindowCount, 6);
    for (int i = 0; i < 4; ++i) s.world().DestroyWindow(handles[static_cast<size_t>(i)]);
    ScanNewWindows(*s.app);
    ASSERT_EQ(s.app->WindowCount, 2);
    EXPECT_EQ(s.app->WindowTable.size(), 2u);
    for (const WindowEntry& e : s.app->WindowTable)
        EXPECT_TRUE(e.Handle == handles[4] || e.Handle == handles[5]) << e.Handle;
}

TEST_F(ScanTest, FullTableCarriesOverEveryWindow) {
    std::vector<WindowHandle> handles;
    // Beyond the 1025 entries a fixed table of old held.
    for (int i = 0; i < 1100; ++i)
        handles.push_back(s.world().AddAppWindow("W", "w", {0, 0, 1, 1}, static_cast<uint32_t>(5000 + i), "w.exe"));
    ScanNewWindows(*s.app);
    ASSERT_EQ(s.app->WindowCount, 1100);
    AdvanceSeconds(3);
    ScanNewWindows(*s.app);
    // Seen again three seconds later: every time carried over, none new.
    for (int i = 0; i < s.app->WindowCount; ++i) {
        ASSERT_EQ(s.app->WindowTable[static_cast<size_t>(i)].FirstSeen, 43200) << i;
        ASSERT_EQ(s.app->WindowTable[static_cast<size_t>(i)].ExeName, "w.exe") << i;
    }
}

}  // namespace
}  // namespace orv
