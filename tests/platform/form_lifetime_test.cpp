// A form's native window and what the backend keeps for it go while the form
// is whole, or without touching the controls that are already gone. The
// sanitizer run of these tests is what catches a backend that reaches a
// destroyed control.
#include <gtest/gtest.h>

#include <memory>

#include "platform/sim/sim_toolkit.h"
#include "platform/toolkit.h"

namespace orv {
namespace {

struct TimedForm : ui::Form {
    explicit TimedForm(ui::Backend& b) : ui::Form(b, "frmTimed") {}
    ui::PictureBox pct{*this, "pctA"};
    ui::Timer tmr{*this, "Timer1"};
};

size_t WindowsOf(const sim::SimWorld& world, const std::string& className) {
    size_t n = 0;
    for (WindowHandle h : world.ZOrder())
        if (world.Find(h)->className == className) ++n;
    return n;
}

// Destroyed while still loaded: a running timer, a focused control and the
// native window are all let go, and no later tick reaches the dead timer.
TEST(FormLifetime, AFormDestroyedWhileLoadedLeavesNothingBehind) {
    sim::SimPlatform sim;
    int ticks = 0;
    auto form = std::make_unique<TimedForm>(sim.ui);
    form->tmr.SetInterval(10);
    form->tmr.Tick = [&ticks] { ++ticks; };
    form->tmr.SetTimerEnabled(true);
    form->Show();
    form->pct.SetFocus();
    sim.ui.Advance(25);
    ASSERT_EQ(ticks, 2);
    ASSERT_EQ(WindowsOf(sim.world, "Orvane_frmTimed"), 1u);

    form.reset();
    EXPECT_EQ(WindowsOf(sim.world, "Orvane_frmTimed"), 0u);
    EXPECT_EQ(sim.ui.FocusedControl(), nullptr);
    sim.ui.Advance(50);
    EXPECT_EQ(ticks, 2);
    sim.ui.PressKey('A');  // the keyboard focus must not point at the dead picture box
}

// The owner's release: no events, the window gone, the models still usable.
TEST(FormLifetime, ReleaseWindowClosesWithoutEventsAndKeepsTheModel) {
    sim::SimPlatform sim;
    TimedForm form(sim.ui);
    bool unloadRaised = false;
    form.Unload = [&unloadRaised](bool&) { unloadRaised = true; };
    form.Show();
    const WindowHandle pictureWindow = form.pct.hWnd();
    ASSERT_NE(pictureWindow, 0u);

    form.ReleaseWindow();
    EXPECT_FALSE(unloadRaised);
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form.hWnd(), 0u);
    EXPECT_EQ(form.pct.hWnd(), 0u);
    EXPECT_FALSE(sim.world.Exists(pictureWindow)) << "the control windows go with the form window";
    EXPECT_EQ(form.Controls().size(), 2u);
}

}  // namespace
}  // namespace orv
