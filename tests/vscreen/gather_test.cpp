#include "vscreen/gather.h"

#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <set>

#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

using sim::SimCall;

TEST(GatherWindows, BringsAWindowInKeepingItsPlaceWithinThePage) {
    test::VScreen v;
    v.Setup(3, 3, {1024, 768});
    const WindowHandle far = v.Add("Far", {100, 1000, 300, 1100});    // page (1, 2) from the initial view
    const WindowHandle near = v.Add("Near", {300, 200, 700, 500});    // in sight already
    const WindowHandle left = v.Add("Left", {-1500, -300, -1000, 100});  // left of the virtual screen
    v.Rescan();
    v.world.ClearCalls();
    GatherWindows(v.app);
    EXPECT_EQ(v.TopLeft(far), (Point{100, 232}));
    // Its place within its page, (548, 468), would leave it hanging over the
    // right and bottom edges: pulled wholly into the work area (1024 x 728).
    EXPECT_EQ(v.TopLeft(left), (Point{1024 - 500, 728 - 400}));
    EXPECT_EQ(v.TopLeft(near), (Point{300, 200}));
    for (const SimCall& c : v.world.MovesOf(near)) EXPECT_EQ((Point{c.x, c.y}), (Point{300, 200}));
    // Gathered windows arrive on the screen: each paints itself as it lands,
    // and nothing else is made to repaint.
    EXPECT_FALSE(v.world.MovesOf(far)[0].flags & ws::kSwpNoRedraw);
    EXPECT_EQ(v.app.state.view.ViewPos, (Point{1024, 768}));
    for (auto kind : {SimCall::Kind::RedrawAll, SimCall::Kind::Invalidate, SimCall::Kind::RedrawWindow,
                      SimCall::Kind::RedrawDesktop})
        EXPECT_TRUE(v.world.CallsOf(kind).empty()) << static_cast<int>(kind);
    EXPECT_NE(v.app.state.DebugLogText.find("screenmove:1024,768 -> 1024,768 :0,0\\"), std::string::npos);
    EXPECT_EQ(v.app.state.activity.BusyDepth(), 0);
}

// After a gather every moved window can be grabbed by its caption; the view
// had stood one 32-pixel step below the page grid (work area 1024 x 728).
TEST(GatherWindows, EveryGatheredCaptionLiesInTheWorkArea) {
    test::VScreen v;
    v.Setup(3, 3, {1024, 768});
    // Screen positions with the view at (1024, 800), as a step down leaves them.
    const WindowHandle across = v.Add("Across", {1200, 700 - 32, 1500, 900 - 32});
    const WindowHandle top = v.Add("Top", {100, 10 - 32, 340, 170 - 32});
    const WindowHandle maximized = v.Add("Max", {1020, -4 - 32, 2052, 732 - 32});
    v.world.Get(maximized).style |= ws::kStyleMaximize;
    const WindowHandle inSight = v.Add("Seen", {900, 600, 1140, 760});  // cut, but its caption can be grabbed
    v.Rescan();
    v.world.ClearCalls();
    GatherWindows(v.app);
    // Seen from the initial view (1024, 768): "Across" has its centre on page
    // (2, 2) and sits at (176, -100) there, "Top" on page (1, 1) at
    // (100, -22); both are pulled down to the top of the work area.
    EXPECT_EQ(v.TopLeft(across), (Point{176, 0}));
    EXPECT_EQ(v.TopLeft(top), (Point{100, 0}));
    EXPECT_EQ(v.TopLeft(maximized), (Point{-4, -4}));
    EXPECT_EQ(v.TopLeft(inSight), (Point{900, 600})) << "a window in sight stays where it is";
    for (const SimCall& c : v.world.MovesOf(inSight)) EXPECT_EQ((Point{c.x, c.y}), (Point{900, 600}));
}

TEST(GatherWindows, ResetsTheViewAndScrollBarsButNotTheOffset) {
    test::VScreen v;
    v.Setup(3, 3, {1024, 768});
    v.Add("A", {100, 100, 300, 300});
    v.Rescan();
    ScreenMove(v.app, 2048, 0);
    GatherWindows(v.app);
    EXPECT_EQ(v.app.state.view.ViewPos, (Point{1024, 768}));
    EXPECT_EQ(v.app.lader().HSlide.Value(), 1024);
    EXPECT_EQ(v.app.lader().VSlide.Value(), 768);
    EXPECT_EQ(v.app.state.view.ViewOffset, (Point{1024, -768}));
}

struct EscapeCase {
    const char* className;
    Rect rect;
    double ageSeconds;
    bool moved;
};

// Taskbar docked at the top: the work area starts at y = 30.
TEST(EscapeTaskbar, OnlyNewWindowsWhoseTopIsUnderATopTaskbar) {
    const EscapeCase cases[] = {
        {"App", {100, 0, 500, 300}, 0.0, true},
        {"App", {100, 21, 500, 300}, 0.5, true},
        {"App", {100, 22, 500, 300}, 0.0, false},   // not more than 8 pixels above the work area
        {"App", {100, -63, 500, 300}, 0.0, true},
        {"App", {100, -64, 500, 300}, 0.0, false},  // far above the screen
        {"App", {-400, 0, 0, 300}, 0.0, false},     // right edge not on the screen
        {"App", {1024, 0, 1400, 300}, 0.0, false},  // left edge past the screen
        {"App", {100, 0, 500, 300}, 1.0, false},    // one second old
        {"App", {100, 0, 500, 300}, -0.3, true},    // stamped ahead by the rounding: new
        {"App", {100, 0, 500, 300}, -0.5, true},
        {"App", {100, 0, 500, 300}, -0.6, false},   // ahead by more: stamped before midnight
        {"#32768", {100, 0, 300, 200}, 0.0, false}, // a menu
        {"SysShadow", {100, 0, 300, 200}, 0.0, false},
        {"Shell_TrayWnd", {0, 0, 1024, 30}, 0.0, false},
    };
    for (const EscapeCase& c : cases) {
        test::VScreen v;
        v.Setup(3, 3, {1024, 768}, 0, false, 30);
        const WindowHandle h = v.Add(c.className, c.rect);
        v.Rescan();
        // Detected at a whole second, ageSeconds before now.
        const double whole = std::floor(c.ageSeconds);
        v.world.nowMs = static_cast<uint32_t>(10000 + (c.ageSeconds - whole) * 1000);
        v.EntryOf(h)->FirstSeen = 43210 - static_cast<int32_t>(whole);
        const int index = static_cast<int>(v.EntryOf(h) - &v.app.WindowTable[0]);
        EscapeTaskbar(v.app, index);
        const Point expected = c.moved ? Point{c.rect.left, 30} : Point{c.rect.left, c.rect.top};
        EXPECT_EQ(v.TopLeft(h), expected) << c.className << " top " << c.rect.top << " age " << c.ageSeconds;
    }
}

// Its caption under the taskbar cannot be grabbed: gathering brings it down
// whatever its age; only a new one is logged as escaping the taskbar.
TEST(GatherWindows, MovesAWindowUnderATopTaskbarDown) {
    for (const bool young : {true, false}) {
        test::VScreen v;
        v.Setup(3, 3, {1024, 768}, 0, false, 30);
        const WindowHandle h = v.Add("App", {100, 0, 500, 300});
        v.Rescan();
        if (!young) v.world.nowMs += 5000;
        GatherWindows(v.app);
        EXPECT_EQ(v.TopLeft(h), (Point{100, 30})) << "young " << young;
        EXPECT_EQ(v.app.state.DebugLogText.find("bar_esc:App") != std::string::npos, young);
    }
}

TEST(DistributeWindows, OnePageForEachProcessAndMascotsStay) {
    std::set<std::vector<int>> assignments;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        test::VScreen v;
        v.Setup(3, 3, {1024, 768});
        v.app.Rng.seed(seed);
        const std::vector<WindowHandle> first{v.Add("One", {10, 10, 200, 200}, 100),
                                              v.Add("One", {300, 50, 600, 400}, 100),
                                              v.Add("OneTool", {20, 500, 220, 700}, 100)};
        const std::vector<WindowHandle> second{v.Add("Two", {700, 20, 900, 300}, 200),
                                               v.Add("Two", {-900, 100, -700, 300}, 200)};  // gathered first
        const WindowHandle mascot = v.Add("Tunyuuform", {400, 600, 480, 700}, 300);
        const WindowHandle mascot2 = v.Add("Tmainform", {500, 600, 580, 700}, 300);
        v.Rescan();
        DistributeWindows(v.app);

        auto pageOf = [&](WindowHandle h) {
            const Point p = v.VirtualTopLeft(h);
            return Point{p.x / 1024, p.y / 768};
        };
        auto placeInPage = [&](WindowHandle h) {
            const Point p = v.VirtualTopLeft(h);
            return Point{p.x % 1024, p.y % 768};
        };
        std::vector<int> pages;
        for (const auto* group : {&first, &second}) {
            const Point page = pageOf(group->front());
            EXPECT_TRUE(page.x >= 0 && page.x < 3 && page.y >= 0 && page.y < 3);
            for (WindowHandle h : *group) EXPECT_EQ(pageOf(h), page) << "seed " << seed;
            pages.push_back(page.x * 10 + page.y);
        }
        EXPECT_EQ(placeInPage(first[1]), (Point{300, 50}));
        EXPECT_EQ(placeInPage(second[1]), (Point{124, 100}));
        EXPECT_EQ(v.TopLeft(mascot), (Point{400, 600}));
        EXPECT_EQ(v.TopLeft(mascot2), (Point{500, 600}));
        EXPECT_EQ(v.app.state.view.ViewPos, v.app.state.view.InitialViewPos);
        EXPECT_EQ(v.app.state.activity.BusyDepth(), 0);
        assignments.insert(pages);
    }
    EXPECT_GT(assignments.size(), 5u) << "pages are drawn at random";
}

TEST(PreventFolderFullScreen, ANewMaximisedFolderWindowOpensRestored) {
    struct Case {
        const char* className;
        bool maximized;
        uint32_t ageMs;
        bool handled;
    } cases[] = {
        {"CabinetWClass", true, 400, true},
        {"CabinetWClass", true, 1600, false},  // the user maximised it later
        {"CabinetWClass", false, 100, false},
        {"ExploreWClass", true, 100, false},
    };
    for (const Case& c : cases) {
        test::VScreen v;
        v.Setup(3, 3, {1024, 768});
        const WindowHandle h = v.Add(c.className, {0, 0, 1024, 728});
        if (c.maximized) v.world.Get(h).style |= ws::kStyleMaximize;
        v.Rescan();
        v.world.nowMs += c.ageMs;
        v.world.ClearCalls();
        PreventFolderFullScreen(v.app);
        std::vector<std::string> steps;
        for (const SimCall& call : v.world.calls) {
            if (call.window != h) continue;
            if (call.kind == SimCall::Kind::ShowWindow) steps.push_back("waiting show " + std::to_string(call.flags));
            if (call.kind == SimCall::Kind::ShowWindowAsync) steps.push_back("show " + std::to_string(call.flags));
            if (call.kind == SimCall::Kind::PostSysCommand) steps.push_back("syscommand " + std::to_string(call.flags));
        }
        // Hidden, restored by its own system command, shown again.
        EXPECT_EQ(steps, (c.handled ? std::vector<std::string>{"show 0", "syscommand 61728", "show 5"}
                                    : std::vector<std::string>{}))
            << c.className << " age " << c.ageMs;
        EXPECT_EQ((v.world.Get(h).style & ws::kStyleMaximize) != 0, !c.handled && c.maximized);
    }
}

TEST(SecondsSince, WholeSecondsHalvesToEvenAndWrapsOnlyAcrossMidnight) {
    struct Case {
        int hour, minute, second, ms;
        int32_t time;
        double expected;
    } cases[] = {
        {12, 0, 0, 0, 43199, 1},     {12, 0, 0, 0, 43200, 0},  {12, 0, 0, 500, 43200, 0},
        {12, 0, 1, 500, 43200, 2},   {12, 0, 0, 0, 43201, 86399},
        // Stamped up to half a second ahead by the rounding: no time has passed.
        {12, 0, 0, 700, 43201, 0},   {12, 0, 0, 500, 43201, 0},
        {0, 0, 0, 400, 86399, 1},    {0, 0, 2, 0, 86399, 3},
    };
    for (const Case& c : cases) {
        test::VScreen v;
        v.world.startTime = {2026, 12, 20, c.hour, c.minute, c.second, c.ms};
        EXPECT_EQ(SecondsSince(v.app.clock(), c.time), c.expected) << c.hour << ":" << c.second << "." << c.ms;
    }
}

}  // namespace
}  // namespace orv
