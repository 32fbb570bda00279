// The program's windows: made once when the App is, handed out by getters
// that create nothing, and closed before the App goes.
#include <gtest/gtest.h>

#include "ui/deb.h"
#include "ui/form1.h"
#include "map/lader.h"
#include "tests/support/sim_app.h"
#include "ui/frm_caret.h"

namespace orv {
namespace {

size_t ProgramWindows(const sim::SimWorld& world) {
    size_t n = 0;
    for (WindowHandle h : world.ZOrder())
        if (world.Find(h)->ownedByProgram) ++n;
    return n;
}

TEST(AppForms, GettersOnlyGet) {
    test::SimApp s;
    App& app = *s.app;
    Lader* map = &app.lader();
    // Asking whether a window is ours must not make one.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(&app.lader(), map);
        EXPECT_EQ(app.lader().hWnd(), 0u);
        EXPECT_EQ(app.deb().hWnd(), 0u);
        EXPECT_EQ(app.frmCaret().hWnd(), 0u);
        EXPECT_EQ(app.form1().hWnd(), 0u);
    }
    EXPECT_EQ(ProgramWindows(s.world()), 0u);
    EXPECT_EQ(app.state.map.SelectedWindowIndex, -1) << "no window is selected on the map at start";
    EXPECT_EQ(app.state.map.HoverWindowIndex, -1);
}

// A started program with its map and debug window shown; destroying the App
// closes them all (under the sanitizers, without reaching a dead control).
TEST(AppForms, DestroyingTheAppClosesEveryWindowOfTheProgram) {
    test::SimApp s;
    ASSERT_TRUE(s.Start());
    s.app->lader().Show();
    s.app->deb().Show();
    ASSERT_TRUE(s.app->deb().IsLoaded());
    ASSERT_GT(ProgramWindows(s.world()), 3u);
    s.app.reset();
    EXPECT_EQ(ProgramWindows(s.world()), 0u);
    s.sim.ui.Advance(1000);  // no timer of a dead form fires
}

}  // namespace
}  // namespace orv
