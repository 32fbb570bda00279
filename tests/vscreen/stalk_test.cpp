// Following an activated window to its page. 3 x 3 pages of 1024 x 768, the
// view on the centre page (1024, 768), the work area 1024 x 728 above a
// 40-pixel taskbar.
#include <gtest/gtest.h>

#include <optional>

#include "input/input_writer.h"
#include "map/map_writer.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/stalk.h"
#include "vscreen/view_writer.h"

namespace orv::test {
namespace {

// Drives StalkWindow on a simulated desktop and checks where the view ends up. One test runs a
// table of cases, each on a fresh screen: it sets settings and state, rebuilds the window table,
// backdates the window's detection, makes the call, then compares view and log. The other checks
// that following brings back a hidden map.
constexpr Point kView{1024, 768};
constexpr Point kOnTaskbar{500, 750}, kMidScreen{512, 384};

// Rows fill these fields by position, and the four int16_t neighbours convert into one another
// silently, so a field added or moved here must be changed at the same place in every row.
struct Case {
    const char* what;
    Rect window;
    Point cursor = kMidScreen;
    int16_t taskBarSense = 0;
    int16_t taskGroupState = 0;
    int16_t snap = 1;
    int16_t autoMove = 1;
    double ageSeconds = 10;
    bool force = false;
    bool grab = false;
    const char* exe = "app.exe";
    std::optional<Point> view;  // where the view goes; none: it stays and nothing is logged
};

TEST(StalkWindow, FollowsOnlyWhatTheRulesAllow) {
    // The page right of the view: centre (1324, 250). The view that centres it
    // in the work area is (1324 + 1024 - 512, 250 + 768 - 364) = (1836, 654);
    // snapped to the nearest page, (2048, 768).
    const Rect right{1124, 100, 1524, 400};
    // The sight cases run without snap on purpose. Following the window at -9 gives (812, 545),
    // whose nearest page is (1024, 768), the starting view: snapped, a follow and a refusal would
    // leave the same position. The far window's centre is at 3200 + 1024 = 4224, past the grid's
    // width of 3 x 1024 = 3072.
    const Case cases[] = {
        {"one page right, snapped", right, kMidScreen, 0, 0, 1, 1, 10, false, false, "app.exe", Point{2048, 768}},
        {"centred in the work area without snap", right, kMidScreen, 0, 0, 0, 1, 10, false, false, "app.exe", Point{1836, 654}},
        {"taskbar only, pointer mid-screen (Alt+Tab)", right, kMidScreen, 1, 0, 1, 1, 10, false, false, "app.exe", std::nullopt},
        {"taskbar only, pointer on the taskbar", right, kOnTaskbar, 1, 0, 1, 1, 10, false, false, "app.exe", Point{2048, 768}},
        {"taskbar only, from the taskbar's group popup", right, kMidScreen, 1, 2, 1, 1, 10, false, false, "app.exe", Point{2048, 768}},
        {"in sight", {100, 100, 500, 400}, kMidScreen, 0, 0, 0, 1, 10, false, false, "app.exe", std::nullopt},
        {"title 5 above the screen is in sight", {100, -5, 500, 295}, kMidScreen, 0, 0, 0, 1, 10, false, false, "app.exe", std::nullopt},
        // Centre (300, 141): (300 + 1024 - 512, 141 + 768 - 364).
        {"title 9 above the screen is out of sight", {100, -9, 500, 291}, kMidScreen, 0, 0, 0, 1, 10, false, false, "app.exe", Point{812, 545}},
        {"the all-zero rectangle", {0, 0, 0, 0}, kMidScreen, 0, 0, 1, 1, 10, false, false, "app.exe", std::nullopt},
        {"far outside the virtual screen", {3000, 100, 3400, 400}, kMidScreen, 0, 0, 1, 1, 10, false, false, "app.exe", std::nullopt},
        {"detected half a second ago", right, kMidScreen, 0, 0, 1, 1, 0.5, false, false, "app.exe", std::nullopt},
        {"detected half a second ago, placed by a rule", right, kMidScreen, 0, 0, 1, 1, 0.5, true, false, "app.exe", Point{2048, 768}},
        {"detected two seconds ago", right, kMidScreen, 0, 0, 1, 1, 2, false, false, "app.exe", Point{2048, 768}},
        {"a window grabbed on the map", right, kMidScreen, 0, 0, 1, 1, 10, false, true, "app.exe", std::nullopt},
        {"following off", right, kMidScreen, 0, 0, 1, 0, 10, false, false, "app.exe", std::nullopt},
        {"AutoMove 2 is not on", right, kMidScreen, 0, 0, 1, 2, 10, false, false, "app.exe", std::nullopt},
        {"a window that never moves", right, kMidScreen, 0, 0, 1, 1, 10, false, false, "saver.scr", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VScreen v;
        v.Setup(3, 3, {1024, 768});
        // The expected positions are worked out from this start, so a different one ends the whole
        // test.
        ASSERT_EQ(v.app.state.view.ViewPos, kView);
        // Covers y 728 to 768, so kOnTaskbar (500, 750) falls on it and kMidScreen does not.
        v.Add("Shell_TrayWnd", {0, 728, 1024, 768});
        const WindowHandle w = v.Add("Target", c.window, 1000, c.exe);
        Settings& s = v.app.settings;
        s.TaskBarSense = c.taskBarSense;
        s.AutoMoveSnap = c.snap;
        s.AutoMove = c.autoMove;
        RuntimeState& st = v.app.state;
        InputWriter::Foreground(st).TaskGroupState = c.taskGroupState;
        ViewWriter::Moves(st).ForceFollow = c.force ? 1 : 0;
        MapWriter::Map(st).MapGrabActive = c.grab ? 1 : 0;
        v.world.cursor = c.cursor;
        // Must come before FirstSeen is set: it rebuilds the table and stamps each entry with the
        // present time.
        v.Rescan();
        // Seen at 12:00:00 (43200 s); the clock stands ageSeconds later.
        v.EntryOf(w)->FirstSeen = 43200;
        v.world.nowMs = static_cast<uint32_t>(c.ageSeconds * 1000);
        // Drops what the set-up logged, so the search below sees only this call's text.
        st.DebugLogText.clear();
        StalkWindow(v.app, w);
        EXPECT_EQ(st.view.ViewPos, c.view.value_or(kView));
        // The log is checked as well as the view, so a follow that ends where it began still
        // shows.
        EXPECT_EQ(st.DebugLogText.find("stalk:Target  ") != std::string::npos, c.view.has_value()) << st.DebugLogText;
        // The force flag serves one call: the case that sets it to 1 must find it 0 afterwards.
        EXPECT_EQ(st.moves.ForceFollow, 0);
        // The busy count must be balanced on the refusing paths too.
        EXPECT_EQ(st.activity.BusyDepth(), 0);
    }
}

TEST(StalkWindow, ShowsAHiddenMapWhenItFollows) {
    VScreen v;
    v.Setup(3, 3, {1024, 768});
    // Lets the window be followed wherever the pointer is; this test adds no taskbar.
    v.app.settings.TaskBarSense = 0;
    v.app.settings.MapAnimation = 0;
    const WindowHandle w = v.Add("Target", {1124, 100, 1524, 400});
    v.Rescan();
    v.EntryOf(w)->FirstSeen = 43000;
    // Setup leaves the map shown, so it has to be hidden first.
    v.app.mapView().Hide();
    ASSERT_EQ(v.app.state.map.MapVisible, 0);
    StalkWindow(v.app, w);
    EXPECT_EQ(v.app.state.view.ViewPos, (Point{2048, 768}));
    EXPECT_EQ(v.app.state.map.MapVisible, 1);
}

}  // namespace
}  // namespace orv::test
