// A form that comes onto a monitor of another DPI: its size and controls keep
// their twips at the new DPI (so their pixels change), its place stays in
// screen twips, and it hears of the change once.
#include <gtest/gtest.h>

#include "platform/sim/sim_toolkit.h"
#include "platform/toolkit.h"

namespace orv::test {
namespace {

struct DpiForm : ui::Form {
    explicit DpiForm(ui::Backend& b) : ui::Form(b, "DpiForm") {
        borderStyle = ui::BorderStyle::None;
        hasCaption = false;
        DpiChanged = [this] { ++heard; };
    }
    ui::PictureBox pct{*this, "pct"};
    int heard = 0;
};

// Two monitors side by side, the primary at 96 dots per inch.
std::vector<MonitorInfo> TwoMonitors(Size secondDpi) {
    return {MonitorInfo{{0, 0, 1024, 768}, {0, 0, 1024, 768}, true, {96, 96}},
            MonitorInfo{{1024, 0, 2944, 1080}, {1024, 0, 2944, 1080}, false, secondDpi}};
}

TEST(FormDpi, SizeAndControlsFollowTheMonitorPlaceStaysInScreenTwips) {
    struct Case {
        const char* name;
        Size secondDpi;
        int heard;                   // DpiChanged on the way there
        Rect window;                 // screen pixels there
        Rect control;                // screen pixels there
    };
    // The form: 3000 x 1500 twips, its picture at 300, 150, 1200 x 600
    // twips. At 96: 200 x 100 pixels, the picture 20, 10, 80 x 40. Placed at
    // x 1200 pixels (18000 screen twips at 15), y 150 (2250).
    // At 144: 10 twips a pixel: 300 x 150, the picture 30, 15, 120 x 60.
    // At 120: 12 twips a pixel: 250 x 125, the picture 25, 12.5 -> 13 (half
    // away from zero, as the backends round twips), 100 x 50.
    // At 96 on the second monitor: nothing changes.
    const Case cases[] = {
        {"144", {144, 144}, 1, {1200, 150, 1500, 300}, {1230, 165, 1350, 225}},
        {"120", {120, 120}, 1, {1200, 150, 1450, 275}, {1225, 163, 1325, 213}},
        {"96", {96, 96}, 0, {1200, 150, 1400, 250}, {1220, 160, 1300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimPlatform p;
        p.world.monitors = TwoMonitors(c.secondDpi);
        DpiForm form(p.ui);
        form.Move(1500, 1500, 3000, 1500);
        form.pct.Move(300, 150, 1200, 600);
        form.Show();
        ASSERT_EQ(form.Dpi(), (Size{96, 96}));
        EXPECT_EQ(p.world.Get(form.hWnd()).rect, (Rect{100, 100, 300, 200}));

        form.Move(18000, 2250, form.Width(), form.Height());
        EXPECT_EQ(form.Dpi(), c.secondDpi);
        EXPECT_EQ(form.heard, c.heard);
        EXPECT_EQ(p.world.Get(form.hWnd()).rect, c.window);
        EXPECT_EQ(p.world.Get(form.pct.hWnd()).rect, c.control);
        // The twips stay: the size in inches is kept.
        EXPECT_EQ(form.Left(), 18000);
        EXPECT_EQ(form.Width(), 3000);
        EXPECT_EQ(form.Height(), 1500);
        EXPECT_EQ(form.ScaleWidth(), 3000);
        // 3000 form twips are 300 pixels at 144: 4500 screen twips.
        // Its pixels at 15 screen twips each: 4500 at 144.
        EXPECT_EQ(form.ScreenWidth(), c.window.Width() * 15);

        // Back on the primary: as at the start.
        form.Move(1500, 1500, form.Width(), form.Height());
        EXPECT_EQ(form.Dpi(), (Size{96, 96}));
        EXPECT_EQ(form.heard, 2 * c.heard);
        EXPECT_EQ(p.world.Get(form.hWnd()).rect, (Rect{100, 100, 300, 200}));
        EXPECT_EQ(p.world.Get(form.pct.hWnd()).rect, (Rect{120, 110, 200, 150}));
        form.ReleaseWindow();
    }
}

TEST(FormDpi, TheMonitorAFormBelongsToIsTheOneItOverlapsMost) {
    const std::vector<MonitorInfo> monitors = TwoMonitors({144, 144});
    struct Case {
        Rect rect;
        int index;
    };
    // Astride the edge at x 1024: the larger part decides; off every
    // monitor: the nearest.
    for (const Case c : {Case{{900, 0, 1100, 100}, 0}, Case{{950, 0, 1150, 100}, 1}, Case{{3000, 0, 3100, 100}, 1},
                         Case{{-300, -300, -200, -200}, 0}, Case{{1100, 1100, 1200, 1200}, 1}, Case{{100, 900, 200, 1000}, 0}}) {
        const MonitorInfo* m = ui::MonitorOfRect(monitors, c.rect);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m - monitors.data(), c.index) << c.rect.left << "," << c.rect.top;
    }
    EXPECT_EQ(ui::MonitorOfRect({}, {0, 0, 1, 1}), nullptr);
}

}  // namespace
}  // namespace orv::test
