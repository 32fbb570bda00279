// The sim's monitors report as the system's do: one monitor made of the
// screen unless a layout is set, the virtual screen as their bounding
// rectangle, and a layout change heard by every top-level window.
#include <gtest/gtest.h>

#include "platform/sim/sim_toolkit.h"
#include "platform/sim/sim_world.h"
#include "platform/toolkit.h"

namespace orv {
namespace {

// With no layout set, the single monitor is built from the world's screen and work area, so both
// are changed from the defaults to show that they are read.
TEST(SimMonitors, OneMonitorOfTheScreenUnlessALayoutIsSet) {
    sim::SimPlatform sim;
    sim.world.screen = {1280, 1024};
    sim.world.workArea = {0, 30, 1280, 1024};
    const std::vector<MonitorInfo> one = sim.ws.EnumMonitors();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].area, (Rect{0, 0, 1280, 1024}));
    EXPECT_EQ(one[0].work, (Rect{0, 30, 1280, 1024}));
    EXPECT_TRUE(one[0].primary);
    EXPECT_EQ(sim.ws.GetSystemMetrics(ws::kSmCMonitors), 1);
    EXPECT_EQ(sim.ws.GetSystemMetrics(ws::kSmCxVirtualScreen), 1280);
}

TEST(SimMonitors, TheVirtualScreenBoundsEveryMonitor) {
    sim::SimPlatform sim;
    // The second monitor lies left of and above the primary, which gives the virtual screen a
    // negative origin.
    sim.world.monitors = {{{0, 0, 1024, 768}, {0, 0, 1024, 728}, true, {96, 96}},
                          {{-800, -100, 0, 500}, {-800, -100, 0, 500}, false, {144, 144}}};
    EXPECT_EQ(sim.ws.EnumMonitors(), sim.world.monitors);
    EXPECT_EQ(sim.ws.GetSystemMetrics(ws::kSmXVirtualScreen), -800);
    EXPECT_EQ(sim.ws.GetSystemMetrics(ws::kSmYVirtualScreen), -100);
    // From -800 to 1024 is 1824 wide, and from -100 to 768 is 868 high.
    EXPECT_EQ(sim.ws.GetSystemMetrics(ws::kSmCxVirtualScreen), 1824);
    EXPECT_EQ(sim.ws.GetSystemMetrics(ws::kSmCyVirtualScreen), 868);
    EXPECT_EQ(sim.ws.GetSystemMetrics(ws::kSmCMonitors), 2);
    EXPECT_EQ(sim.ws.GetSystemMetrics(ws::kSmCxScreen), 1024) << "the primary's";
}

TEST(SimMonitors, AMaximisedFormCoversThePrimarysWorkArea) {
    // The primary listed second, its taskbar at the top; the world's own
    // work area says something else and is not the primary's.
    sim::SimPlatform sim;
    sim.world.workArea = {0, 0, 1024, 728};
    sim.world.monitors = {{{-800, 0, 0, 600}, {-800, 0, 0, 600}, false, {96, 96}},
                          {{0, 0, 1024, 768}, {0, 30, 1024, 768}, true, {96, 96}}};
    ui::Form form(sim.ui, "Maximised");
    form.borderStyle = ui::BorderStyle::Sizable;
    form.SetWindowState(ui::WindowState::Maximized);
    form.Show();
    const Size f = sim.world.frame;
    EXPECT_EQ(sim.world.Get(form.hWnd()).rect, (Rect{-f.w, 30 - f.h, 1024 + f.w, 768 + f.h}));
}

TEST(SimMonitors, ALayoutChangeReachesEveryFormAfterTheWorldHasIt) {
    sim::SimPlatform sim;
    ui::Form a(sim.ui, "A"), b(sim.ui, "B");
    // Loading creates the native windows through which the forms hear of the change.
    a.LoadForm();
    b.LoadForm();
    int heard = 0;
    Size seen;
    // Reads the metrics inside the handler, so it records what a form sees at the moment it is
    // told. Stale values here would mean the forms were told before the world was updated.
    a.DisplayChanged = [&] {
        ++heard;
        seen = {sim.ws.GetSystemMetrics(ws::kSmCxVirtualScreen), sim.ws.GetSystemMetrics(ws::kSmCyVirtualScreen)};
    };
    b.DisplayChanged = [&] { ++heard; };
    sim.ui.ChangeDisplay({{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true, {96, 96}},
                          {{1280, 0, 2080, 600}, {1280, 0, 2080, 600}, false, {96, 96}}},
                         {1280, 1024}, {0, 0, 1280, 984});
    EXPECT_EQ(heard, 2);
    // The widths add up, 1280 + 800 = 2080, while the taller monitor sets the height of 1024.
    EXPECT_EQ(seen, (Size{2080, 1024}));
    EXPECT_EQ(sim.ws.GetSystemMetrics(ws::kSmCxScreen), 1280);
}

}  // namespace
}  // namespace orv
