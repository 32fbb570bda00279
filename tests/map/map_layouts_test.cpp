// The map on every monitor layout, including those whose desktop corner is
// negative (a monitor left of or above the primary): the marks, the view
// frame's drag and click, and "ページへ送る". 3 x 3 pages, the view on the
// centre page (1, 1), the picture 2880 x 2160 twips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "map/lader.h"
#include "map/map_transform.h"
#include "map/send_to_page.h"
#include "tests/map/map_fixture.h"
#include "tests/support/monitor_layouts.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"

namespace orv::test {
namespace {

using MS = Lader::MouseState;

class MapOnEveryLayout : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        v.SetupOn(GetParam().monitors);
        v.app.settings.TaskBarSense = 0;
        v.app.settings.WindowFrames = 1;
        v.app.settings.JumpOnDClk = 1;
        v.app.lader().pctLdr.Move(0, 0, 2880, 2160);
        // Presses less than 500 ms after the previous one are double-clicks.
        v.s.sim.ui.Advance(1000);
    }
    Size Page() const { return v.app.state.metrics.ScreenSize; }
    Coordinates Coords() const { return CoordinatesOf(v.app.state); }
    // Map units of a desktop point (whole twips, as the toolkit passes them).
    Point Units(double dx, double dy) {
        const MapTransform t = CurrentMapTransform(v.app.lader(), v.app.settings, v.app.state);
        const Point view = v.app.state.view.ViewPos;
        return {static_cast<int32_t>(std::floor((view.x + dx) * t.ScaleX())),
                static_cast<int32_t>(std::floor((view.y + dy) * t.ScaleY()))};
    }
    // Map units of `pixels` virtual pixels along x.
    int32_t UnitsAcross(double pixels) { return static_cast<int32_t>(std::lround(pixels * CurrentMapTransform(v.app.lader(), v.app.settings, v.app.state).ScaleX())); }
    ui::PictureBox& Pic() { return v.app.lader().pctLdr; }
    void Press(Point u) { v.s.sim.ui.MouseDown(Pic(), ui::kLeftButton, u); }
    void MoveTo(Point u) { v.s.sim.ui.MouseMove(Pic(), ui::kLeftButton, u); }
    void Release(Point u) { v.s.sim.ui.MouseUp(Pic(), ui::kLeftButton, u); }
    MS State() { return v.app.lader().MapMouseState(); }
    // Right-clicks the middle of the window's mark; the menu answers `choice`
    // ("" for nothing).
    void RightClick(WindowHandle w, const std::string& choice) {
        const MapMark m = CurrentMapTransform(v.app.lader(), v.app.settings, v.app.state).MarkOf(v.RectOf(w));
        const Point at{static_cast<int32_t>(std::lround((m.topLeft.x + m.bottomRight.x) / 2 * 15)),
                       static_cast<int32_t>(std::lround((m.topLeft.y + m.bottomRight.y) / 2 * 15))};
        v.s.sim.ui.popupChoices.push_back(choice);
        v.s.sim.ui.MouseDown(Pic(), ui::kRightButton, at);
        v.s.sim.ui.MouseUp(Pic(), ui::kRightButton, at);
        v.s.sim.ui.Advance(1000);
    }
    std::vector<MonitorInfo> Monitors() const { return MonitorsOf(v.app.state.metrics); }
    VScreen v;
};

INSTANTIATE_TEST_SUITE_P(Layouts, MapOnEveryLayout, EveryLayout(), LayoutName);

// The view moves by what the pointer travelled: the press point stays under
// the pointer, on the 8-pixel grain.
void ExpectViewMovedBy(const Point& before, const Point& after, double dx, double dy) {
    EXPECT_LE(std::abs(after.x - (before.x + dx)), 9.0) << "view x " << after.x << " from " << before.x;
    EXPECT_LE(std::abs(after.y - (before.y + dy)), 9.0) << "view y " << after.y << " from " << before.y;
}

TEST_P(MapOnEveryLayout, TheViewFramesEdgesDragTheViewTheWayThePointerGoes) {
    const Size page = Page();
    const struct {
        const char* edge;
        double x, y;  // desktop pixels, 5 inside the frame
    } edges[] = {
        {"left", 5, page.h / 2.0},
        {"top", page.w / 2.0, 5},
        {"right", page.w - 5.0, page.h / 2.0},
        {"bottom", page.w / 2.0, page.h - 5.0},
    };
    // A window under every edge press: the edge still takes it.
    v.Add("Under", Coords().Desktop());
    v.Rescan();
    for (const auto& e : edges) {
        SCOPED_TRACE(e.edge);
        const Point before = v.app.state.view.ViewPos;
        const Point press = Units(e.x, e.y);
        Press(press);
        ASSERT_EQ(State(), MS::ViewDragging);
        const int32_t travel = UnitsAcross(-300);  // left, still on the grid
        MoveTo({press.x + travel, press.y});
        Release({press.x + travel, press.y});
        EXPECT_EQ(State(), MS::Idle);
        EXPECT_EQ(v.app.state.activity.BusyDepth(), 0);
        ExpectViewMovedBy(before, v.app.state.view.ViewPos, travel / CurrentMapTransform(v.app.lader(), v.app.settings, v.app.state).ScaleX(), 0);
        ScreenMove(v.app, before.x, before.y);
        v.s.sim.ui.Advance(1000);
    }
}

TEST_P(MapOnEveryLayout, APressInsideTheFrameWhereNoWindowIsDragsTheView) {
    const Size page = Page();
    const Point before = v.app.state.view.ViewPos;
    // A quarter into the page: a click there would centre the view elsewhere.
    const Point press = Units(page.w / 4.0, page.h / 2.0);
    Press(press);
    EXPECT_EQ(State(), MS::ViewDragging);
    const int32_t travel = UnitsAcross(300);
    MoveTo({press.x + travel, press.y});
    Release({press.x + travel, press.y});
    ExpectViewMovedBy(before, v.app.state.view.ViewPos, travel / CurrentMapTransform(v.app.lader(), v.app.settings, v.app.state).ScaleX(), 0);
    EXPECT_EQ(v.app.state.activity.BusyDepth(), 0);
}

TEST_P(MapOnEveryLayout, AClickInsideTheFrameStillCentresTheViewThereAndAWindowThereIsGrabbed) {
    const Size page = Page();
    const Point press = Units(page.w / 4.0, page.h / 2.0);
    const MapPointF at = CurrentMapTransform(v.app.lader(), v.app.settings, v.app.state).MapToVirtual(press);
    Press(press);
    MoveTo({press.x + 20, press.y + 20});  // a tremble, not a drag
    Release(press);
    const int32_t unit = v.app.state.MoveUnit;
    EXPECT_EQ(v.app.state.view.ViewPos,
              (Point{unit * static_cast<int32_t>(std::floor((at.x - page.w / 2.0) / unit)),
                     unit * static_cast<int32_t>(std::floor((at.y - page.h / 2.0) / unit))}));
    EXPECT_EQ(v.app.state.activity.BusyDepth(), 0);

    // Over a window's box inside the frame the window is taken, not the view.
    ScreenMove(v.app, page.w, page.h);
    v.s.sim.ui.Advance(1000);
    const Rect desktop = Coords().Desktop();
    v.Add("Inside", {desktop.left + 100, desktop.top + 100, desktop.left + page.w / 2, desktop.bottom - 100});
    v.Rescan();
    Press(Units(page.w / 4.0, page.h / 2.0));
    EXPECT_EQ(State(), MS::WindowArmed);
    Release(Units(page.w / 4.0, page.h / 2.0));
}

TEST_P(MapOnEveryLayout, AWindowsMarkLiesOnItsPageAtItsPlaceThere) {
    const MapTransform t = CurrentMapTransform(v.app.lader(), v.app.settings, v.app.state);
    // A window at the desktop's corner on the page in view marks the view
    // frame's corner; the same place a page further lies a page further.
    const Rect desktop = Coords().Desktop();
    const Rect atCorner{desktop.left, desktop.top, desktop.left + 100, desktop.top + 100};
    const Rect frame = t.ViewFrame();
    const MapMark mark = t.MarkOf(atCorner);
    EXPECT_NEAR(mark.topLeft.x * 15, frame.left, 1.0);
    EXPECT_NEAR(mark.topLeft.y * 15, frame.top, 1.0);
    for (const MonitorInfo& m : Monitors()) {
        const Rect here = m.work;
        const MapMark a = t.MarkOf(here), b = t.MarkOf(here.Offset(Page().w, Page().h));
        EXPECT_NEAR((b.topLeft.x - a.topLeft.x) * 15, frame.Width(), 1.0);
        EXPECT_NEAR((b.topLeft.y - a.topLeft.y) * 15, frame.Height(), 1.0);
        // A mouse point on the mark is a screen point on the window.
        const Point u{static_cast<int32_t>(std::lround((a.topLeft.x + a.bottomRight.x) / 2 * 15)),
                      static_cast<int32_t>(std::lround((a.topLeft.y + a.bottomRight.y) / 2 * 15))};
        const MapPointF s = t.MapToScreen(u);
        EXPECT_NEAR(s.x, (here.left + here.right) / 2.0, 2.0);
        EXPECT_NEAR(s.y, (here.top + here.bottom) / 2.0, 2.0);
    }
}

TEST_P(MapOnEveryLayout, SendToPageChecksTheWindowsOwnPageAndMovesItByWholePages) {
    const Size page = Page();
    int n = 0;
    for (const MonitorInfo& m : Monitors()) {
        SCOPED_TRACE("monitor " + std::to_string(n));
        const Rect r{m.work.left + 40, m.work.top + 40, m.work.left + 240, m.work.top + 140};
        const WindowHandle w = v.world.AddAppWindow("App" + std::to_string(n++), "App window", r);
        v.Rescan();
        EXPECT_EQ(PageOfWindow(Coords(), r), (PageCell{1, 1}));
        RightClick(w, "");
        int checked = 0;
        for (ui::MenuItem* item : v.app.lader().mnuWndRoot.children) {
            if (item->Name() != "mnuSendPage") continue;
            for (ui::MenuItem* cell : item->children) {
                EXPECT_EQ(cell->checked, cell->Name() == SendToPageMenu::ItemName(3, {1, 1})) << cell->Name();
                checked += cell->checked ? 1 : 0;
            }
        }
        EXPECT_EQ(checked, 1);
        RightClick(w, SendToPageMenu::ItemName(3, {1, 1}));
        EXPECT_EQ(v.RectOf(w), r) << "its own page cannot be chosen";
        EXPECT_TRUE(SendWindowToPage(v.app, w, {2, 1}));
        EXPECT_EQ(v.RectOf(w), r.Offset(page.w, 0));
        EXPECT_TRUE(SendWindowToPage(v.app, w, {2, 1}));
        EXPECT_EQ(v.RectOf(w), r.Offset(page.w, 0)) << "already there";
        EXPECT_TRUE(SendWindowToPage(v.app, w, {1, 1}));
        EXPECT_EQ(v.RectOf(w), r) << "back home";
    }
}

// Off the marks, the label names a page the user named: the page under the
// pointer, counted from 1, whichever monitor holds the desktop's corner.
TEST_P(MapOnEveryLayout, TheHoverLabelNamesANamedPageUnderThePointer) {
    Settings& s = v.app.settings;
    s.PageNames.assign(9, "");
    s.PageNames[2] = "Mail";  // column 2, row 0
    s.PageNames[3] = "Web";   // column 0, row 1
    const Size page = Page();
    const ui::Label& label = v.app.lader().lblClass;
    v.app.lader().lblClass.Move(0, 1905, 2880, 255);
    struct Case {
        const char* what;
        double dx, dy;  // desktop pixels from the view's corner
        const char* caption;
    };
    // The view is on the centre page: its corner is virtual (w, h).
    const Case cases[] = {
        {"top right", 1.5 * page.w, -0.5 * page.h, "3, 1: Mail"},
        {"left, just inside its left edge", -page.w + 2.0, 1.0, "1, 2: Web"},
        {"left, just inside its right edge", -2.0, 1.0, "1, 2: Web"},
        {"the centre page, unnamed", 0.5 * page.w, 0.5 * page.h, ""},
        {"the centre page, just right of the left one", 2.0, 1.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v.s.sim.ui.MouseMove(Pic(), 0, Units(c.dx, c.dy));
        EXPECT_EQ(label.Caption(), c.caption);
        EXPECT_EQ(label.Visible(), std::string(c.caption) != "");
        EXPECT_EQ(v.app.state.map.HoverWindowIndex, -1);
    }
}

}  // namespace
}  // namespace orv::test
