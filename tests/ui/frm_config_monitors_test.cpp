// The options dialog's way the monitors share the pages.
#include <gtest/gtest.h>

#include "tests/support/monitor_layouts.h"
#include "tests/ui/config_fixture.h"
#include "core/command_table.h"
#include "vscreen/monitor_pages.h"

namespace orv {
namespace {

TEST(FrmConfigMonitors, ShowsAndTakesTheModeAndTheHeldMonitors) {
    const struct {
        const char* name;
        int mode;           // the list's item chosen
        const char* typed;  // in the held monitors' box
        int16_t pages;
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
        o.app.settings.HeldMonitors = 1 << 4;
        o.Open([&](FrmConfig& f) {
            EXPECT_EQ(f.cboMonitorPages->ListIndex(), 0);
            EXPECT_EQ(f.txtHeldMonitors->Text(), "4");
            f.cboMonitorPages->SetListIndex(c.mode);
            f.txtHeldMonitors->SetText(c.typed);
            f.cmdOK->Press();
        });
        EXPECT_EQ(o.app.settings.MonitorPages, c.pages);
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
    o.world.cursor = {1400, 300};
    ASSERT_TRUE(o.app.commands.Run("move", {1, 0, 0, ""}, CommandSource::Key).Done());
    const int32_t page = o.app.state.metrics.ScreenSize.w;
    ASSERT_EQ(o.world.Get(second).rect.left, 1200 - page);
    o.Open([&](FrmConfig& f) {
        f.cboMonitorPages->SetListIndex(0);
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.settings.MonitorPages, 0);
    EXPECT_EQ(o.world.Get(second).rect, (Rect{1200, 100, 1400, 200}));
    EXPECT_EQ(o.world.Get(primary).rect, (Rect{100, 100, 300, 200}));
    EXPECT_EQ(o.app.state.view.ViewPos, o.app.state.view.InitialViewPos);
}

}  // namespace
}  // namespace orv
