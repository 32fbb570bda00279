/*
 * Checks how the screen is measured and how the virtual screen is set up from it, against a
 * simulated system. CheckScreenSize reads the work area, resolution and frame sizes out of the
 * simulated world and leaves them in app.state.metrics, sizing the icon window and the title-bar
 * icon on the way. InitVirtualScreen turns the screen size and the grid settings into view
 * positions and scroll ranges. The two are tested apart: the InitVirtualScreen tests do not call
 * Start, and the grid test writes ScreenSize itself in place of a measurement. Each case builds
 * its own SimApp, so no state carries over.
 */
#include "vscreen/screen_metrics.h"

#include <gtest/gtest.h>

#include "map/lader.h"
#include "tests/support/sim_app.h"
#include "tests/tracking/contract_cases.h"
#include "ui/form1.h"
#include "ui/frm_caret.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

// Holds width and height rather than right and bottom, in twips (1440 to the inch). The defaulted
// comparison lets one EXPECT_EQ check the four values together.
struct WorkAreaTwips {
    int32_t left, top, width, height;
    friend bool operator==(const WorkAreaTwips&, const WorkAreaTwips&) = default;
};

WorkAreaTwips WorkAreaOf(const App& app) {
    return {app.state.metrics.WorkArea.left, app.state.metrics.WorkArea.top, app.state.metrics.WorkArea.width, app.state.metrics.WorkArea.height};
}

// A length in pixels becomes twips by the factor 1440 / dpi. With the taskbar at the top, 30 of
// 768 pixels are taken, so top is 30 * 15 = 450 and height 738 * 15 = 11070. The 110 dpi row tells
// the two factors apart: 1024 pixels give 13405 with 13.09..., but would give 13312 with the
// stored 13.
TEST(CheckScreenSize, WorkAreaAndMetricsFromTheMaximisedWindow) {
    const struct {
        const char* name;
        Size screen;
        Rect workArea;  // pixels
        Size dpi;
        WorkAreaTwips expected;
        TwipsScale twipsPerPixel;
    } cases[] = {
        {"wine taskbar at the bottom", contract::kWineScreen.screen, contract::kWineScreen.workAreaPixels, {96, 96},
         {contract::kWineScreen.expectedWorkArea[0], contract::kWineScreen.expectedWorkArea[1],
          contract::kWineScreen.expectedWorkArea[2], contract::kWineScreen.expectedWorkArea[3]},
         contract::kWineScreen.expectedTwipsPerPixel},
        {"taskbar at the top", {1024, 768}, {0, 30, 1024, 768}, {96, 96}, {0, 450, 15360, 11070}, {15, 15}},
        {"taskbar on the left", {1024, 768}, {60, 0, 1024, 768}, {96, 96}, {900, 0, 14460, 11520}, {15, 15}},
        {"120 dpi", {1280, 1024}, {0, 0, 1280, 994}, {120, 120}, {0, 0, 15360, 11928}, {12, 12}},
        // 1440 / 110 = 13.09...: the fractional factor measures, the rounded one is stored.
        {"110 dpi", {1024, 768}, {0, 0, 1024, 748}, {110, 110}, {0, 0, 13405, 9792}, {13, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::SimApp s;
        ASSERT_TRUE(s.Start());
        // Set after Start, so the expected values have to come from the explicit call below and
        // not from anything measured while starting.
        s.world().screen = c.screen;
        s.world().workArea = c.workArea;
        s.world().dpi = c.dpi;
        CheckScreenSize(*s.app, "再取得");
        EXPECT_EQ(WorkAreaOf(*s.app), c.expected);
        EXPECT_EQ(s.app->state.metrics.TwipsPerPixel, c.twipsPerPixel);
        EXPECT_EQ(s.app->state.metrics.ScreenSize, c.screen);
    }
}

TEST(CheckScreenSize, MeasuringWindowIsShownMaximisedWithTheCaptionThenDestroyed) {
    test::SimApp s;
    ASSERT_TRUE(s.Start());
    std::vector<std::pair<std::string, bool>> shown;  // caption, maximised
    // The handler already installed is kept and called from the new one, so whatever relies on it
    // still hears of foreground changes.
    auto previous = s.world().onForegroundChange;
    // The measuring window is gone when CheckScreenSize returns, so its caption and maximised
    // style must be caught at the moment it comes to the foreground. Find can give null, so w is
    // tested before it is read.
    s.world().onForegroundChange = [&](WindowHandle oldFg, WindowHandle newFg) {
        if (const sim::SimWindow* w = s.world().Find(newFg); w && w->className == "Orvane_frmDeskSize")
            shown.emplace_back(w->title, (w->style & ws::kStyleMaximize) != 0);
        if (previous) previous(oldFg, newFg);
    };
    CheckScreenSize(*s.app, "再取得");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "再取得");
    EXPECT_TRUE(shown[0].second);
    // Both halves must be gone: the window in the z-order and the form known to the UI.
    for (WindowHandle h : s.world().ZOrder()) EXPECT_NE(s.world().Get(h).className, "Orvane_frmDeskSize");
    EXPECT_EQ(s.sim.ui.FindForm("frmDeskSize"), nullptr);
}

TEST(CheckScreenSize, FrameMetricsIconWindowAndTitleBarIcon) {
    test::SimApp s;
    // The three sizes differ from each other, so a metric stored in the wrong field shows up.
    s.world().frame = {5, 6};
    s.world().dialogFrame = {3, 3};
    s.world().captionButton = {20, 22};
    ASSERT_TRUE(s.Start());
    CheckScreenSize(*s.app, "再取得");
    EXPECT_EQ(s.app->state.metrics.FrameSize, (Size{5, 6}));
    EXPECT_EQ(s.app->state.metrics.DialogFrameSize, (Size{3, 3}));
    EXPECT_EQ(s.app->state.metrics.CaptionButtonSize, (Size{20, 22}));

    // The icon window shows a 32 x 32 pixel client area.
    Form1& icon = s.app->form1();
    EXPECT_TRUE(icon.Visible());
    // Scale sizes are in twips: 32 pixels at 15 twips each make 480.
    EXPECT_EQ(icon.ScaleWidth(), 32 * 15);
    EXPECT_EQ(icon.ScaleHeight(), 32 * 15);

    // The title-bar icon: a caption button less a pixel on each side, hidden
    // while it is not on a window.
    FrmCaret& caret = s.app->frmCaret();
    // A 20 x 22 button less one pixel at each edge is 18 x 20 pixels, or 270 x 300 twips.
    EXPECT_EQ(caret.Width(), 18 * 15);
    EXPECT_EQ(caret.Height(), 20 * 15);
    // Its picture is stretched over the whole window.
    EXPECT_EQ(caret.imgCaret.Width(), 18 * 15);
    EXPECT_EQ(caret.imgCaret.Height(), 20 * 15);
    EXPECT_TRUE(caret.imgCaret.stretch);
    EXPECT_FALSE(caret.Visible());
}

TEST(InitVirtualScreen, GridSizesAndInitialPositions) {
    // The scroll range ends at the last page: (5 - 1) * 1024 = 4096 for five columns. The view
    // starts on page (n - 1) / 2, rounded down, so four columns start at x 1024 and two at 0; with
    // InitPos 1 it starts at the corner. Relative mode picks ViewPos the same way, but
    // InitialViewPos is half the range: 3072 / 2 = 1536 for four columns.
    const struct {
        int16_t hMulti, vMulti, initPos, vDispMode;
        Size screen;
        Point viewPos, initialViewPos;
        int16_t hMax, vMax;
    } cases[] = {
        {1, 1, 0, 0, {1024, 768}, {0, 0}, {0, 0}, 0, 0},
        {2, 2, 0, 0, {1024, 768}, {0, 0}, {0, 0}, 1024, 768},
        {3, 3, 0, 0, {1024, 768}, {1024, 768}, {1024, 768}, 2048, 1536},
        {4, 4, 0, 0, {1024, 768}, {1024, 768}, {1024, 768}, 3072, 2304},
        {5, 5, 0, 0, {1024, 768}, {2048, 1536}, {2048, 1536}, 4096, 3072},
        {5, 2, 0, 0, {1024, 768}, {2048, 0}, {2048, 0}, 4096, 768},
        {3, 3, 1, 0, {1024, 768}, {0, 0}, {0, 0}, 2048, 1536},
        {5, 5, 1, 0, {1024, 768}, {0, 0}, {0, 0}, 4096, 3072},
        // Relative mode: the initial position is the middle of the scroll range.
        {4, 3, 0, 1, {1024, 768}, {1024, 768}, {1536, 768}, 3072, 1536},
        {4, 3, 1, 1, {1024, 768}, {0, 0}, {1536, 768}, 3072, 1536},
        {2, 1, 0, 1, {1025, 768}, {0, 0}, {512, 0}, 1025, 0},  // 512.5 goes to the even neighbour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hMulti << "x" << c.vMulti << " InitPos " << c.initPos << " VDispMode "
                                          << c.vDispMode);
        test::SimApp s;
        const WindowHandle other = s.world().AddAppWindow("Editor", "e", {100, 100, 400, 300});
        s.app->settings.hMulti = c.hMulti;
        s.app->settings.vMulti = c.vMulti;
        s.app->settings.InitPos = c.initPos;
        s.app->settings.VDispMode = c.vDispMode;
        ViewWriter::Metrics(s.app->state).ScreenSize = c.screen;
        // A leftover distance, so that the zero offset expected below proves a reset.
        ViewWriter::View(s.app->state).ViewOffset = {300, -200};
        InitVirtualScreen(*s.app);

        EXPECT_EQ(s.app->state.view.ViewPos, c.viewPos);
        EXPECT_EQ(s.app->state.view.InitialViewPos, c.initialViewPos);
        EXPECT_EQ(s.app->state.view.ViewOffset, (Point{0, 0}));
        Lader& map = s.app->lader();
        EXPECT_EQ(map.HSlide.Min(), 0);
        EXPECT_EQ(map.HSlide.Max(), c.hMax);
        EXPECT_EQ(map.HSlide.Value(), c.viewPos.x);
        EXPECT_EQ(map.VSlide.Min(), 0);
        EXPECT_EQ(map.VSlide.Max(), c.vMax);
        EXPECT_EQ(map.VSlide.Value(), c.viewPos.y);
        EXPECT_TRUE(map.Visible());
        EXPECT_EQ(s.app->state.map.MapVisible, 1);
        EXPECT_EQ(s.app->state.activity.BusyDepth(), 0);
        // Setting up the view is not a page move: the other program's window stays put even where
        // ViewPos changes.
        EXPECT_TRUE(s.world().MovesOf(other).empty());
    }
}

TEST(InitVirtualScreen, RunsWithBusyRaisedForTheScrollBarHandlers) {
    test::SimApp s;
    Lader& map = s.app->lader();
    std::vector<int16_t> busyAtChange;
    // The level is back at 0 once the call returns, so the raised value can only be seen from
    // inside a handler.
    map.HSlide.Change = [&] { busyAtChange.push_back(s.app->state.activity.BusyDepth()); };
    InitVirtualScreen(*s.app);
    ASSERT_EQ(busyAtChange.size(), 1u);  // 3 x 3: the value moves to 1024
    EXPECT_EQ(busyAtChange[0], 1);
    EXPECT_EQ(s.app->state.activity.BusyDepth(), 0);
}

}  // namespace
}  // namespace orv
