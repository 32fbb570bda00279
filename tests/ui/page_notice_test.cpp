// The page notice: off unless chosen; then a page change to a named page
// shows the name for a second in a topmost box that never takes the keyboard.
#include "ui/page_notice.h"

#include <gtest/gtest.h>

#include "tests/ui/shell_fixture.h"
#include "vscreen/screen_move.h"

namespace orv::test {
namespace {

struct Notice : Shell {
    FrmPageNotice& notice() { return app.frmPageNotice(); }
    bool Shown() { return notice().IsLoaded() && notice().Visible() && (world.Get(notice().hWnd()).style & ws::kStyleVisible) != 0; }
    void ToPage(int32_t column, int32_t row) {
        ASSERT_TRUE(app.commands.Run("page", {column, row, 0, ""}, CommandSource::Companion).Done());
    }
};

TEST(PageNotice, OffByDefault) {
    Notice t;
    t.PlantSettings({"PageNames=Mail|Web|Chat"});
    t.Boot();
    t.ToPage(2, 1);
    EXPECT_FALSE(t.notice().Visible());
}

TEST(PageNotice, NamesTheNewPageForASecondWithoutTakingTheKeyboard) {
    Notice t;
    t.PlantSettings({"PageNotice=1", "PageNames=Mail|Web"});
    t.Boot();
    ASSERT_FALSE(t.notice().Visible()) << "start-up's move names nothing";
    t.world.SetForeground(t.notepad);
    t.ToPage(2, 1);
    ASSERT_TRUE(t.Shown());
    EXPECT_EQ(t.notice().lblName.Caption(), "Web");
    const sim::SimWindow& w = t.world.Get(t.notice().hWnd());
    EXPECT_NE(w.exStyle & ws::kExStyleTopmost, 0u);
    EXPECT_NE(w.exStyle & ws::kExStyleNoActivate, 0u) << "a click on it leaves the keyboard where it is";
    EXPECT_EQ(t.world.foreground, t.notepad);
    // In the middle of the screen (1024 x 768).
    const Rect r = w.rect;
    EXPECT_LE(std::abs((r.left + r.right) / 2 - 512), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) / 2 - 384), 1);
    t.kit().Advance(FrmPageNotice::kShownMs - 100);
    EXPECT_TRUE(t.Shown());
    t.kit().Advance(200);
    EXPECT_FALSE(t.Shown()) << "gone after a second";
}

TEST(PageNotice, OnlyAChangeOfPageToANamedOneShowsIt) {
    Notice t;
    t.PlantSettings({"PageNotice=1", "PageNames=Mail|Web"});
    t.Boot();
    t.ToPage(1, 1);
    ASSERT_TRUE(t.Shown());
    t.kit().Advance(FrmPageNotice::kShownMs + 100);
    ASSERT_FALSE(t.Shown());
    // A step within the page: the same page, nothing to say.
    ScreenMove(t.app, t.st.view.ViewPos.x + 32, t.st.view.ViewPos.y);
    EXPECT_FALSE(t.Shown());
    // A page without a name: nothing, and a notice still up goes.
    t.ToPage(2, 1);
    ASSERT_TRUE(t.Shown());
    t.ToPage(3, 1);
    EXPECT_FALSE(t.Shown());
}

// A step of the view while it is up (the same page: nothing new to say)
// leaves it where it is; another program's window moves with the view.
TEST(PageNotice, AViewMoveNeverMovesTheNotice) {
    Notice t;
    t.PlantSettings({"PageNotice=1", "PageNames=Mail"});
    t.Boot();
    t.ToPage(1, 1);
    ASSERT_TRUE(t.Shown());
    t.Ticks();  // a table rebuild that sees the notice
    const Rect at = t.world.Get(t.notice().hWnd()).rect;
    const Rect notepad = t.RectOf(t.notepad);
    ScreenMove(t.app, t.st.view.ViewPos.x + 32, t.st.view.ViewPos.y);
    ASSERT_EQ(t.RectOf(t.notepad).left, notepad.left - 32);
    ASSERT_TRUE(t.Shown());
    EXPECT_EQ(t.world.Get(t.notice().hWnd()).rect, at);
}

}  // namespace
}  // namespace orv::test
