// The options dialog's way the monitors share the pages.
#include <gtest/gtest.h>

#include "tests/support/monitor_layouts.h"
#include "tests/ui/config_fixture.h"
#include "core/command_table.h"
#include "ui/monitor_numbers.h"
#include "vscreen/monitor_pages.h"

namespace orv {
namespace {

TEST(FrmConfigMonitors, ShowsAndTakesTheModeAndTheHeldMonitors) {
    const struct {
        const char* name;
        int mode;           // the list's item chosen
        const char* typed;  // in the held monitors' box
        int16_t pages;
        // One bit for each monitor, at the position of its number: 2 and 3 give 4 + 8 = 12. The
        // order typed is lost that way, so 3, 2 is saved as 2,3.
        int32_t held;
        const char* line;   // HeldMonitors as saved
    } cases[] = {
        {"held, as typed", 2, "3, 2", 2, (1 << 2) | (1 << 3), "HeldMonitors=2,3"},
        {"each its own pages", 1, "", 1, 0, "HeldMonitors="},
        {"a list the reader would not take keeps the held ones", 2, "2,x", 2, 1 << 4, "HeldMonitors=4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Options o;
        o.world.monitors = {test::kPrimary, test::kRightSmall};
        o.app.settings.HeldMonitors = 1 << 4;
        ASSERT_TRUE(o.Start());
        // Set once more after Start, so that the dialog opens with monitor 4 held whatever Start
        // has put into the settings.
        o.app.settings.HeldMonitors = 1 << 4;
        o.Open([&](FrmConfig& f) {
            EXPECT_EQ(f.cboMonitorPages->ListIndex(), 0);
            EXPECT_EQ(f.txtHeldMonitors->Text(), "4");
            // Here the list's item number is also the value saved: item 2 becomes MonitorPages=2.
            f.cboMonitorPages->SetListIndex(c.mode);
            f.txtHeldMonitors->SetText(c.typed);
            f.cmdOK->Press();
        });
        EXPECT_EQ(o.app.settings.MonitorPages, c.pages);
        // The third case chooses a new mode along with a bad list: the mode is taken and the held
        // ones stay at 1 << 4 = 16, so one bad field does not throw away the rest.
        EXPECT_EQ(o.app.settings.HeldMonitors, c.held);
        EXPECT_TRUE(o.IniHas("MonitorPages=" + std::to_string(c.pages)));
        EXPECT_TRUE(o.IniHas(c.line));
    }
}

// Leaving each monitor's own pages brings every monitor home under the old
// way first: a window on another monitor's page comes back onto its monitor.
TEST(FrmConfigMonitors, LeavingOwnPagesBringsEveryMonitorHomeFirst) {
    test::Options o;
    o.world.monitors = {test::kPrimary, test::kRightSmall};
    o.world.workArea = test::kPrimary.work;
    ASSERT_TRUE(o.Start());
    o.app.settings.MonitorPages = 1;
    const WindowHandle second = o.AddWindow("Second", {1200, 100, 1400, 200});
    const WindowHandle primary = o.AddWindow("Primary", {100, 100, 300, 200});
    // The cursor stands on the second monitor's side when the move runs, and the second window is
    // the one checked to have moved.
    o.world.cursor = {1400, 300};
    ASSERT_TRUE(o.app.commands.Run("move", {1, 0, 0, ""}, CommandSource::Key).Done());
    const int32_t page = o.app.state.metrics.ScreenSize.w;
    // One page to the right takes the window one screen width to the left. Asserted, since the
    // homecoming below would prove nothing if the window had never left.
    ASSERT_EQ(o.world.Get(second).rect.left, 1200 - page);
    o.Open([&](FrmConfig& f) {
        f.cboMonitorPages->SetListIndex(0);
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.settings.MonitorPages, 0);
    // The old rectangle exactly: bringing home has to undo the page of the way just left, and
    // setting the mode alone would leave the window a page off.
    EXPECT_EQ(o.world.Get(second).rect, (Rect{1200, 100, 1400, 200}));
    EXPECT_EQ(o.world.Get(primary).rect, (Rect{100, 100, 300, 200}));
    EXPECT_EQ(o.app.state.view.ViewPos, o.app.state.view.InitialViewPos);
}

// The digits' segments, by hand: 160 x 200 pixels, a margin of 20, one
// digit 120 wide with strokes of 24; two digits 55 wide, 10 apart, strokes 11.
TEST(MonitorNumbers, PictureLightsTheDigitsSegments) {
    const Color lit = 0xFFFFFF;
    const struct {
        int number;
        // Points inside a stroke or a gap. With one digit the columns run from 20 to 139 and the
        // right stroke from 116, so x = 128 hits it; with two the first ends at 74 and the second
        // starts at 85, so x = 80 lies between them.
        Point at;
        bool lit;
        const char* segment;
    } cases[] = {
        {1, {128, 60}, true, "1: top right"},
        {1, {128, 150}, true, "1: bottom right"},
        {1, {80, 30}, false, "1: top"},
        {1, {30, 60}, false, "1: top left"},
        {2, {80, 30}, true, "2: top"},
        {2, {30, 150}, true, "2: bottom left"},
        {2, {128, 150}, false, "2: bottom right"},
        {2, {80, 100}, true, "2: middle"},
        {3, {30, 150}, false, "3: bottom left"},
        {3, {128, 150}, true, "3: bottom right"},
        {12, {70, 60}, true, "12: the 1's top right"},
        {12, {30, 60}, false, "12: no top left in the 1"},
        {12, {110, 30}, true, "12: the 2's top"},
        {12, {80, 100}, false, "12: between the digits"},
    };
    for (const auto& c : cases) {
        const Image pic = MonitorNumberPicture(c.number, FrmMonitorNumber::kSize);
        EXPECT_EQ(pic.GetPixel(c.at.x, c.at.y) == lit, c.lit) << c.segment;
    }
}

// Identify shows each monitor's number in its middle, on top, for two
// seconds, without taking the keyboard from the dialog.
TEST(MonitorNumbers, IdentifyShowsEachMonitorsNumberOnItForTwoSeconds) {
    test::Options o;
    std::vector<MonitorInfo> layout{test::kPrimary, test::kLeftSmall};
    layout[1].number = 3;  // as the system may number it
    o.world.monitors = layout;
    ASSERT_TRUE(o.Start());
    const auto shownNumbers = [&] {
        std::vector<std::pair<std::string, Rect>> shown;
        // The number windows are found by their titles among the visible ones; a hidden or closed
        // one drops out, so an empty list means that they are gone.
        for (const WindowHandle h : o.world.ZOrder()) {
            const sim::SimWindow& w = o.world.Get(h);
            if ((w.style & ws::kStyleVisible) && (w.title == "1" || w.title == "3")) shown.push_back({w.title, w.rect});
        }
        return shown;
    };
    o.Open([&](FrmConfig& f) {
        const WindowHandle before = o.world.foreground;
        f.cmdIdentify->Press();
        const auto shown = shownNumbers();
        ASSERT_EQ(shown.size(), 2u);
        for (const auto& [title, rect] : shown) {
            const MonitorInfo& m = title == "1" ? layout[0] : layout[1];
            EXPECT_EQ(rect.Width(), FrmMonitorNumber::kSize.w) << title;
            EXPECT_EQ(rect.left, m.area.left + (m.area.Width() - rect.Width()) / 2) << title;
            EXPECT_EQ(rect.top, m.area.top + (m.area.Height() - rect.Height()) / 2) << title;
        }
        EXPECT_EQ(o.world.foreground, before);
        // The two steps stand on either side of the limit: 1900 and then 2100 milliseconds after
        // the press.
        o.ui.Advance(1900);
        EXPECT_EQ(shownNumbers().size(), 2u) << "still shown before two seconds";
        o.ui.Advance(200);
        EXPECT_TRUE(shownNumbers().empty()) << "gone after two seconds";
        f.cmdCan->Press();
    });
}

}  // namespace
}  // namespace orv
