// A taskbar moved, resized or set to hide itself changes the work areas: they
// are measured again at once, the pages stay as they are, and the sight rule
// and the map go by the new ones.
#include <gtest/gtest.h>

#include <vector>

#include "map/lader.h"
#include "model/in_sight.h"
#include "shell/startup.h"
#include "tests/support/sim_app.h"

namespace orv::test {
namespace {

constexpr Rect kUnderTopBar{100, 10, 400, 210};  // its title bar in the top 40 pixels

struct Case {
    const char* name;
    std::vector<MonitorInfo> before, after;  // empty: one monitor
    Rect workBefore, workAfter;              // the primary's
};

TEST(WorkAreaChange, IsMeasuredAtOnceWithoutAPageChangeAndTheSightRuleFollows) {
    const MonitorInfo right{{1024, 0, 1824, 600}, {1024, 0, 1824, 560}, false};
    const MonitorInfo rightBarOnTop{{1024, 0, 1824, 600}, {1024, 40, 1824, 600}, false};
    const Case cases[] = {
        {"the taskbar moved to the top", {}, {}, {0, 0, 1024, 728}, {0, 40, 1024, 768}},
        {"both taskbars moved to the top",
         {{{0, 0, 1024, 768}, {0, 0, 1024, 728}, true}, right},
         {{{0, 0, 1024, 768}, {0, 40, 1024, 768}, true}, rightBarOnTop},
         {0, 0, 1024, 728},
         {0, 40, 1024, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimApp s;
        s.world().monitors = c.before;
        s.world().workArea = c.workBefore;
        const WindowHandle w = s.world().AddAppWindow("App", "app", kUnderTopBar);
        const WindowHandle onRight = s.world().AddAppWindow("App", "right", {1200, 10, 1500, 210});
        ASSERT_TRUE(s.Start());
        App& app = *s.app;
        const Point view = app.state.view.ViewPos;
        ASSERT_TRUE(IsInSight(kUnderTopBar, SightAreaOf(app.state.metrics), Maximized::No));
        s.world().ClearCalls();

        s.sim.ui.ChangeWorkArea(c.after, c.workAfter);

        const SightArea area = SightAreaOf(app.state.metrics);
        EXPECT_EQ(area.workArea, c.workAfter);
        for (size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(area.monitors[i].work, c.after[i].work);
        EXPECT_EQ(app.state.view.ViewPos, view);
        EXPECT_TRUE(s.world().MovesOf(w).empty()) << "still within reach: it stays until the user or an exit moves it";
        EXPECT_FALSE(IsInSight(kUnderTopBar, area, Maximized::No));
        // The exit brings it out from under the bar, and so on the other monitor.
        EndProc(app);
        EXPECT_GE(s.world().Get(w).rect.top, c.workAfter.top);
        if (!c.after.empty()) {
            EXPECT_GE(s.world().Get(onRight).rect.top, 40);
        }
    }
}

}  // namespace
}  // namespace orv::test
