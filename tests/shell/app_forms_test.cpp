// The program's windows: made once when the App is, handed out by getters
// that create nothing, and closed before the App goes.
#include <gtest/gtest.h>

#include "ui/deb.h"
#include "ui/form1.h"
#include "map/lader.h"
#include "tests/support/sim_app.h"
#include "ui/frm_caret.h"
#include "ui/frm_color_dlg.h"
#include "ui/frm_config.h"
#include "ui/frm_wnd_ctl.h"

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

// Whether a shown top-level window gets a taskbar button. Windows: a window
// asking for one, else any without the tool-window style and an owner.
// Wine's taskbar: any window without an owner, whatever its style.
bool WindowsTaskbarButton(const sim::SimWindow& w) {
    if (w.isChild || !(w.style & ws::kStyleVisible)) return false;
    if (w.exStyle & ws::kExStyleAppWindow) return true;
    return !(w.exStyle & ws::kExStyleToolWindow) && w.parent == 0;
}
bool WineTaskbarButton(const sim::SimWindow& w) { return !w.isChild && (w.style & ws::kStyleVisible) && w.parent == 0; }

TEST(AppForms, TheProgramsOwnWindowsStayOffEitherTaskbar) {
    test::SimApp s;
    ASSERT_TRUE(s.Start());
    App& app = *s.app;
    app.settings.Caret = 1;
    app.frmCaret().Show();
    app.frmColorDlg().Show();
    app.frmConfig().Show();
    app.frmWndCtl().Show();
    const sim::SimWorld& world = s.world();
    struct Case {
        const char* what;
        const ui::Form& form;
        bool button;
    };
    const Case cases[] = {
        {"the icon window", app.form1(), false},    {"the map", app.lader(), false},
        {"the title-bar icon", app.frmCaret(), false}, {"the options", app.frmConfig(), false},
        {"the colour chooser", app.frmColorDlg(), false},
        // A dialog of its own, as the user expects to find it again.
        {"the window controller", app.frmWndCtl(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sim::SimWindow* w = world.Find(c.form.hWnd());
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->style & ws::kStyleVisible);
        EXPECT_EQ(WindowsTaskbarButton(*w), c.button);
        EXPECT_EQ(WineTaskbarButton(*w), c.button);
    }
    // What owns them is never seen.
    const sim::SimWindow* owner = world.Find(world.Find(app.lader().hWnd())->parent);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(owner->style & ws::kStyleVisible);
}

}  // namespace
}  // namespace orv
