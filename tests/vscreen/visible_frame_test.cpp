// Windows 10 and 11 windows have invisible resize borders: the window
// rectangle is wider than the frame the user sees, and a maximised window's
// rectangle starts 8 pixels before its monitor's corner. Sight and placement
// are the frame's; moves still shift the rectangle by whole page deltas.
#include <gtest/gtest.h>

#include "core/guardian.h"
#include "map/map_draw.h"
#include "tests/core/journal_fixture.h"
#include "tests/map/map_fixture.h"
#include "tests/support/monitor_layouts.h"
#include "tests/vscreen/vscreen_fixture.h"
#include "vscreen/gather.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

// As a current desktop has them at 96 DPI: none above (the caption is the
// top), 7 pixels left, right and below; 8 all round for a maximised window.
const Rect kBorder{7, 0, 7, 7};
const Rect kMaximizedBorder{8, 8, 8, 8};

WindowHandle AddFramed(sim::SimWorld& world, const char* name, Rect rect, Rect border, bool maximized = false) {
    sim::SimWindow w;
    w.className = name;
    w.title = name;
    w.rect = rect;
    w.invisibleBorder = border;
    if (maximized) w.style |= ws::kStyleMaximize;
    return world.AddWindow(w);
}

Rect PrimaryWork(const sim::SimWorld& world) {
    for (const MonitorInfo& m : world.Monitors())
        if (m.primary) return m.work;
    return world.workArea;
}

class VisibleFrame : public testing::TestWithParam<test::Layout> {};

// One page to the right of the view, three windows: one whose frame is flush
// with the primary's work area on the left, a maximised one, and one whose
// frame lies 100 px in. Gathered, each frame comes to its place on the
// screen, the rectangle around it; a page move away and back first leaves
// every rectangle where it was, to the pixel.
TEST_P(VisibleFrame, GatheringPlacesTheFrameAndPageMovesShiftTheRectangle) {
    test::VScreen v;
    v.world.visibleFrames = true;
    v.SetupOn(GetParam().monitors);
    const Rect wa = PrimaryWork(v.world);
    const int32_t page = v.app.state.metrics.ScreenSize.w;
    const Rect flush{wa.left - kBorder.left, wa.top + 50, wa.left - kBorder.left + 414, wa.top + 357};
    const Rect inside = flush.Offset(100, 40);
    const Rect maximized{wa.left - 8, wa.top - 8, wa.right + 8, wa.bottom + 8};
    const WindowHandle a = AddFramed(v.world, "Flush", flush.Offset(page, 0), kBorder);
    const WindowHandle b = AddFramed(v.world, "Inside", inside.Offset(page, 0), kBorder);
    const WindowHandle c = AddFramed(v.world, "Maximized", maximized.Offset(page, 0), kMaximizedBorder, true);
    v.Rescan();
    const Point home = v.app.state.view.ViewPos;

    ScreenMove(v.app, home.x + page, home.y);
    ScreenMove(v.app, home.x, home.y);
    EXPECT_EQ(v.RectOf(a), flush.Offset(page, 0));
    EXPECT_EQ(v.RectOf(b), inside.Offset(page, 0));
    EXPECT_EQ(v.RectOf(c), maximized.Offset(page, 0));

    GatherWindows(v.app);
    EXPECT_EQ(v.RectOf(a), flush) << "its frame flush with the work area, its left border beyond it";
    EXPECT_EQ(v.RectOf(b), inside);
    EXPECT_EQ(v.RectOf(c), maximized);
    // In sight now: a second gathering leaves them.
    GatherWindows(v.app);
    EXPECT_EQ(v.RectOf(a), flush);
    EXPECT_EQ(v.RectOf(c), maximized);
}

INSTANTIATE_TEST_SUITE_P(Layouts, VisibleFrame, test::EveryLayout(), test::LayoutName);

// Only the frame counts for the title-bar rule: a window showing 4 pixels of
// its frame at the screen's right edge cannot be grabbed, though its
// rectangle (with the border) reaches 11 pixels in. Gathered, it keeps its
// place within the page of its centre (the next one) and is pulled in: its
// frame at the screen's left edge. Where the system gives no frame (Wine),
// the rectangle is the frame, in sight, and it is left where it is.
TEST(VisibleFrameSight, AFrameBarelyOnTheScreenIsOutOfSightWhereTheSystemGivesFrames) {
    for (const bool frames : {true, false}) {
        SCOPED_TRACE(frames ? "frames given" : "no frames");
        test::VScreen v;
        v.world.visibleFrames = frames;
        v.Setup(3, 3, {1024, 768});
        const Rect r{1024 - 11, 100, 1024 - 11 + 414, 407};
        const WindowHandle h = AddFramed(v.world, "Edge", r, kBorder);
        v.Rescan();
        GatherWindows(v.app);
        EXPECT_EQ(v.RectOf(h), frames ? r.Offset(-kBorder.left - r.left, 0) : r);
    }
}

// The map draws (and hits) the frame, not the rectangle.
TEST(VisibleFrameMap, TheMapsBoxIsTheFrame) {
    test::MapScreen m;
    m.world.visibleFrames = true;
    const WindowHandle h = AddFramed(m.world, "Framed", {93, 100, 507, 407}, kBorder);
    m.Draw();
    const auto& windows = m.map().drawnScene.windows;
    const auto it = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.handle == h; });
    ASSERT_NE(it, windows.end());
    EXPECT_EQ(it->rect, (Rect{100, 100, 500, 400}));
}

// A kill: the guardian brings a bordered window from the right page with its
// frame where gathering would put it.
TEST(VisibleFrameGuardian, TheGuardianPlacesTheFrame) {
    test::JournalRun r;
    r.world.visibleFrames = true;
    const Rect wa = r.world.workArea;
    const Rect flush{wa.left - kBorder.left, wa.top + 50, wa.left - kBorder.left + 414, wa.top + 357};
    const WindowHandle h = AddFramed(r.world, "Flush", flush.Offset(1024, 0), kBorder);
    r.world.Get(h).processId = 1700;
    ASSERT_TRUE(r.s.Start());
    ScreenMove(r.app(), r.app().state.view.ViewPos.x + 1024, r.app().state.view.ViewPos.y);
    ScreenMove(r.app(), r.app().state.view.ViewPos.x - 2048, r.app().state.view.ViewPos.y);
    r.s.sim.ui.Advance(1000);
    ASSERT_EQ(r.world.Get(h).rect, flush.Offset(2048, 0));
    r.Kill();
    EXPECT_EQ(r.Guardian(), 1);
    EXPECT_EQ(r.world.Get(h).rect, flush);
}

}  // namespace
}  // namespace orv
