// Where the keyboard goes after a page move: to a window the user can see
// on some monitor, never to one lying off the desktop or in a gap of the
// monitors' bounding box, wherever the desktop's corner is; a window the
// move carried keeps it on any monitor; and a window kept on every page by a
// rule gets it only when nothing came into sight with the page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/hotkeys.h"
#include "model/rule_lists.h"
#include "tests/input/tick_fixture.h"
#include "tests/support/monitor_layouts.h"
#include "tracking/window_table.h"

namespace orv {
namespace {

constexpr int kVkLeft = 37, kVkRight = 39;

struct Layout {
    const char* name;
    std::vector<MonitorInfo> monitors;
    // Screen pixels once the view has moved a page right: rectangles no
    // monitor shows (off the desktop, or in a gap of its bounding box).
    std::vector<Rect> unseen;
    // A place on a monitor other than the primary (the primary for one).
    Rect secondary;
};

void PrintTo(const Layout& l, std::ostream* out) { *out << l.name; }

std::vector<Layout> Layouts() {
    const MonitorInfo primary = test::kPrimary;
    return {
        {"OneMonitor", {primary}, {{1100, 100, 1400, 300}, {-400, 100, -100, 300}}, {600, 300, 900, 500}},
        {"SmallerRightOfThePrimary", {primary, test::kRightSmall},
         {{1100, 650, 1400, 750}, {1900, 100, 2200, 300}},  // the gap below it; beyond it
         {1200, 100, 1500, 300}},
        {"SmallerLeftOfThePrimary", {primary, test::kLeftSmall},
         {{1100, 100, 1400, 300}, {-700, 650, -400, 750}},  // right of the desktop; the gap below
         {-700, 100, -400, 300}},
        {"AboveThePrimary", {primary, test::kAbove},
         {{100, 800, 400, 1000}, {950, -500, 1000, -300}},  // below the desktop; the gap beside
         {200, -500, 500, -300}},
        {"LOfThree", {primary, test::kLeftSame, test::kAboveLeft},
         {{1100, 100, 1400, 300}, {100, -500, 400, -300}},  // right of the desktop; the gap above the primary
         {-900, -500, -600, -300}},
    };
}

class KeyboardInSight : public test::TickFixture, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override {
        world.monitors = GetParam().monitors;
        BootRunning();
        world.SetForeground(notepad);
        world.RaiseToTop(notepad);
        ScanNewWindows(app);
        Ticks();
    }
    // A window of another program that lies at `after` (screen pixels) once
    // the view has moved a page right, on top of the z-order.
    WindowHandle OnTheNextPage(const std::string& className, const Rect& after) {
        const WindowHandle h = world.AddAppWindow(className, className, after.Offset(PageStepX(app.state), 0),
                                                  5000 + nextProcess_++);
        world.RaiseToTop(h);
        return h;
    }
    void TypeChord(std::initializer_list<int> modifiers, int key) {
        for (int vk : modifiers) world.SetKey(vk, true);
        s.sim.ui.PressKey(key);
        s.sim.ui.ReleaseKey(key);
        for (int vk : modifiers) world.SetKey(vk, false);
    }
    // `pages`: 1 right, -1 left.
    void PageRight(std::initializer_list<int> modifiers, int pages = 1) {
        ScanNewWindows(app);
        if (world.Get(notepad).style & ws::kStyleVisible) world.SetForeground(notepad);
        const Point before = st.view.ViewPos;
        TypeChord(modifiers, pages > 0 ? kVkRight : kVkLeft);
        ASSERT_EQ(st.view.ViewPos, (Point{before.x + pages * PageStepX(app.state), before.y}));
        s.sim.ui.Advance(2 * kKeyWatchMs);
        Ticks(2);
    }
    uint32_t nextProcess_ = 0;
};

TEST_P(KeyboardInSight, AWindowNoMonitorShowsNeverTakesTheKeyboard) {
    const WindowHandle seen = OnTheNextPage("Seen", {100, 100, 500, 400});
    for (const Rect& r : GetParam().unseen) OnTheNextPage("Unseen", r);
    PageRight({ws::kVkLControl, ws::kVkLMenu, ws::kVkLShift});
    EXPECT_EQ(world.foreground, seen) << world.Get(world.foreground).className;
}

TEST_P(KeyboardInSight, TheCarriedWindowKeepsTheKeyboardOnAnyMonitor) {
    world.Get(notepad).rect = GetParam().secondary;
    PageRight({ws::kVkLControl, ws::kVkLMenu, ws::kVkLWin});
    EXPECT_EQ(world.Get(notepad).rect, GetParam().secondary) << "carried along";
    EXPECT_EQ(world.foreground, notepad);
}

// A window kept on every page by a rule lies above the rest: the keyboard
// goes to the top window that came into sight with the page, and to the
// kept one only when the new page is empty.
TEST_P(KeyboardInSight, AWindowKeptOnEveryPageGetsItOnlyWhenNothingElseIsThere) {
    const WindowHandle kept = world.AddAppWindow("Mines", "mines", GetParam().secondary, 7000, "winmine.exe");
    app.rules.ExclusionRules[FixedClass][kBuiltInFixedClass] = {"Mines", kTrue16, 0, 0};
    const WindowHandle arrived = OnTheNextPage("Arrived", {100, 100, 500, 400});
    world.RaiseToTop(kept);
    PageRight({ws::kVkLControl, ws::kVkLMenu, ws::kVkLShift});
    EXPECT_EQ(world.Get(kept).rect, GetParam().secondary) << "kept where it was";
    EXPECT_EQ(world.foreground, arrived);

    // Back to a page that holds nothing but the kept window.
    world.SetVisible(notepad, false);
    world.SetVisible(editor, false);
    world.RaiseToTop(kept);
    PageRight({ws::kVkLControl, ws::kVkLMenu, ws::kVkLShift}, -1);
    EXPECT_EQ(world.foreground, kept);
}

// A 32-pixel step leaves the window the user types in on the screen: it keeps
// the keyboard even when another window lies above it.
TEST_P(KeyboardInSight, AStepLeavesTheKeyboardWithTheWindowStillInSight) {
    world.Get(notepad).rect = {100, 100, 500, 400};
    const WindowHandle above = world.AddAppWindow("Above", "above", {300, 200, 700, 500}, 6000);
    ScanNewWindows(app);
    world.SetForeground(notepad);
    world.RaiseToTop(above);
    const Point before = st.view.ViewPos;
    TypeChord({ws::kVkLControl, ws::kVkLMenu}, kVkRight);
    ASSERT_EQ(st.view.ViewPos, (Point{before.x + 32, before.y}));
    s.sim.ui.Advance(2 * kKeyWatchMs);
    Ticks(2);
    EXPECT_EQ(world.foreground, notepad);
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardInSight, ::testing::ValuesIn(Layouts()),
                         [](const ::testing::TestParamInfo<Layout>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace orv
