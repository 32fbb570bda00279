// The views the logic sees are bound to the program's own windows: each
// answers for its window, and what the logic asks of it reaches that window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "map/lader.h"
#include "tests/support/sim_app.h"
#include "ui/form1.h"
#include "ui/frm_caret.h"

namespace orv {
namespace {

TEST(ViewsBinding, EachViewAnswersForItsOwnWindow) {
    test::SimApp s;
    ASSERT_TRUE(s.Start());
    App& app = *s.app;
    app.frmCaret().Show();  // the title-bar icon has no window until first shown
    struct Case {
        const char* view;
        WindowHandle seen;
        WindowHandle form;
    };
    const Case cases[] = {
        {"map", app.mapView().Handle(), app.lader().hWnd()},
        {"icon window", app.iconWindow().Handle(), app.form1().hWnd()},
        {"tile", app.iconWindow().TileHandle(), app.form1().pctMain.hWnd()},
        {"title-bar icon", app.caretView().Handle(), app.frmCaret().hWnd()},
    };
    for (const Case& c : cases) {
        EXPECT_NE(c.form, 0u) << c.view;
        EXPECT_EQ(c.seen, c.form) << c.view;
    }
    // Four different windows: a view bound to the wrong one shows here.
    EXPECT_NE(app.iconWindow().TileHandle(), app.iconWindow().Handle());
    EXPECT_NE(app.mapView().Handle(), app.iconWindow().Handle());
    EXPECT_NE(app.caretView().Handle(), app.mapView().Handle());
}

TEST(ViewsBinding, WhatTheLogicAsksReachesTheWindow) {
    test::SimApp s;
    ASSERT_TRUE(s.Start());
    App& app = *s.app;
    Form1& icon = app.form1();
    IconWindowView& view = app.iconWindow();

    view.ShowKeyboardOwned(true);
    EXPECT_EQ(icon.pctMain.BackColor(), kFocusColour);
    view.ShowKeyboardOwned(false);
    EXPECT_EQ(icon.pctMain.BackColor(), kIdleColour);

    // Each switch of the view against the timer it drives, both ways.
    struct Switch {
        const char* name;
        std::function<void(bool)> set;
        std::function<bool()> on;
        const ui::Timer& timer;
    };
    const Switch switches[] = {
        {"poll", [&](bool on) { view.SetPolling(on); }, {}, icon.Timer1},
        {"key watch", [&](bool on) { view.SetKeyWatch(on); }, [&] { return view.KeyWatchOn(); }, icon.tmrKeys},
    };
    for (const Switch& sw : switches) {
        for (bool on : {false, true, false}) {
            sw.set(on);
            EXPECT_EQ(sw.timer.TimerEnabled(), on) << sw.name;
            if (sw.on) {
                EXPECT_EQ(sw.on(), on) << sw.name;
            }
        }
    }
    icon.Timer1.SetInterval(345);
    EXPECT_EQ(view.PollIntervalMs(), 345u);

    // The inside gets the size asked for; the border keeps its own.
    const int32_t border = icon.Width() - icon.ScaleWidth();
    view.SetInsideSize(600, 450);
    EXPECT_EQ(icon.ScaleWidth(), 600);
    EXPECT_EQ(icon.Width(), 600 + border);
    EXPECT_EQ(icon.Height(), 450 + border);

    view.MoveTo(1500, 1200);
    EXPECT_EQ(view.Place().left, 1500);
    EXPECT_EQ(view.Place().top, 1200);
    EXPECT_EQ(icon.Left(), 1500);
    EXPECT_EQ(icon.Top(), 1200);
    EXPECT_EQ(icon.ScaleWidth(), 600) << "a move keeps the size";

    // Hotkeys are held by the icon window, under the id asked for.
    s.sim.ui.hotkeys.clear();
    ASSERT_TRUE(view.RegisterHotkey(7, 6, 'Q'));
    ASSERT_EQ(s.sim.ui.hotkeys.size(), 1u);
    EXPECT_EQ(s.sim.ui.hotkeys[0].form, &icon);
    EXPECT_EQ(s.sim.ui.hotkeys[0].id, 7);
    view.UnregisterHotkey(7);
    EXPECT_TRUE(s.sim.ui.hotkeys.empty());

    // The title-bar icon's picture fills it at every size.
    app.caretView().SetSize(300, 240);
    EXPECT_EQ(app.frmCaret().Width(), 300);
    EXPECT_EQ(app.frmCaret().Height(), 240);
    EXPECT_EQ(app.frmCaret().imgCaret.Width(), 300);
    EXPECT_EQ(app.frmCaret().imgCaret.Height(), 240);
}

}  // namespace
}  // namespace orv
