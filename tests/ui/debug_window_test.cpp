// The debug window's layout: every control inside the client area the
// system leaves, whatever its frame and dots per inch.
#include <gtest/gtest.h>

#include "ui/deb.h"
#include "tests/ui/shell_fixture.h"

namespace orv::test {
namespace {

TEST(DebugWindowLayout, TheButtonsLieInsideTheVisibleClientAreaAtEveryScale) {
    struct Case {
        Size dpi;
        Size frame;
        Size captionButton;
    };
    const Case cases[] = {{{96, 96}, {4, 4}, {18, 18}}, {{144, 144}, {6, 6}, {27, 27}}, {{96, 96}, {8, 8}, {30, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi.w) + " dpi, frame " + std::to_string(c.frame.w));
        Shell t;
        t.world.dpi = c.dpi;
        t.world.frame = c.frame;
        t.world.captionButton = c.captionButton;
        t.Boot();
        ShowDebugWindow(t.app.deb(), t.app.state.DebugLogText);
        Deb& d = t.app.deb();
        const int32_t w = d.ScaleWidth(), h = d.ScaleHeight();
        ASSERT_GT(h, 0);
        // At least the designed client area, so the log keeps its size.
        EXPECT_GE(w, 6735 - 15);
        EXPECT_GE(h, 4575 - 15);
        for (const ui::Button* b : {&d.cmdRef, &d.cmdSaveLog}) {
            SCOPED_TRACE(b->Caption());
            EXPECT_LE(b->Top() + b->Height(), h);
            EXPECT_LE(b->Left() + b->Width(), w);
            EXPECT_GE(b->Top(), d.txtDeb.Top() + d.txtDeb.Height());
            EXPECT_GE(b->Height(), 375);
            // In pixels too, as the system places it: rounding the top and
            // the height one by one must not carry it past the bottom.
            const Rect px = t.world.Get(b->hWnd()).rect;
            const Rect form = t.world.Get(d.hWnd()).rect;
            EXPECT_LE(px.bottom - form.top, h / t.st.metrics.TwipsPerPixel.y);
        }
        EXPECT_EQ(d.cmdSaveLog.Left() + d.cmdSaveLog.Width(), w) << "保存 at the right edge";
        EXPECT_EQ(d.txtDeb.Width(), w);

        // The user makes the window smaller: the buttons stay at its bottom.
        d.BackendClientSize(5000, 3000);
        d.BackendMoved(d.Left(), d.Top(), d.Width() - 1000, d.Height() - 1000);
        EXPECT_EQ(d.cmdSaveLog.Top() + d.cmdSaveLog.Height(), 3000);
        EXPECT_EQ(d.cmdSaveLog.Left() + d.cmdSaveLog.Width(), 5000);
    }
}

}  // namespace
}  // namespace orv::test
