// The one "is it ours" test: the icon window and its tile, the map and the
// title-bar icon, read as their native windows appear; nothing else.
#include "core/own_windows.h"

#include <gtest/gtest.h>

#include "map/lader.h"
#include "tests/support/sim_app.h"
#include "ui/deb.h"
#include "ui/form1.h"
#include "ui/frm_caret.h"

namespace orv {
namespace {

TEST(OwnWindows, NamesTheProgramsWindowsOnceTheyAppear) {
    test::SimApp s;
    App& app = *s.app;
    const OwnWindows& own = app.ownWindows();
    EXPECT_FALSE(own.Contains(0)) << "a form not yet loaded has no window, and 0 is no window";
    ASSERT_TRUE(s.Start());
    for (WindowHandle h : {app.form1().hWnd(), app.form1().pctMain.hWnd(), app.lader().hWnd(), app.frmCaret().hWnd()}) {
        ASSERT_NE(h, 0u);
        EXPECT_TRUE(own.Contains(h)) << h;
    }
    app.deb().Show();
    ASSERT_NE(app.deb().hWnd(), 0u);
    EXPECT_FALSE(own.Contains(app.deb().hWnd())) << "the debug window is not one of them";
    const WindowHandle other = s.world().AddAppWindow("Notepad", "memo", Rect{100, 100, 400, 300});
    EXPECT_FALSE(own.Contains(other));
    EXPECT_FALSE(own.Contains(app.ws().GetDesktopWindow()));
}

}  // namespace
}  // namespace orv
