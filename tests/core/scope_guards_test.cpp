// The busy level and the activity flags: raised and lowered by scope objects
// (and, in tests, by EnterBusy/LeaveBusy of tests/support), never below 0.
#include "core/scope_guards.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/sim_app.h"
#include "tests/support/activity_access.h"

namespace orv {
namespace {

TEST(Busy, LeaveBusyNeverGoesBelowZero) {
    test::SimApp s;
    // A leave at level 0 is dropped, not stored as a debt: the enter that follows must read 1, not
    // 0.
    LeaveBusy(*s.app);
    EXPECT_EQ(s.app->state.activity.BusyDepth(), 0);
    EnterBusy(*s.app);
    EXPECT_EQ(s.app->state.activity.BusyDepth(), 1);
    EnterBusy(*s.app);
    LeaveBusy(*s.app);
    // The level is 2 here, so the three leaves take it to 1, 0 and 0.
    LeaveBusy(*s.app);
    LeaveBusy(*s.app);
    EXPECT_EQ(s.app->state.activity.BusyDepth(), 0);
}

TEST(Busy, ALentLevelIsTakenBackAtTheEndOfItsScope) {
    RuntimeState st;
    {
        const BusyScope menu(st);
        {
            // Takes 1 down to 0 and puts it back when the inner braces close, while menu is still
            // alive.
            const BusyLevelLent idle(st);
            EXPECT_EQ(st.activity.BusyDepth(), 0) << "the work inside runs as if idle";
        }
        EXPECT_EQ(st.activity.BusyDepth(), 1);
    }
    EXPECT_EQ(st.activity.BusyDepth(), 0);
}

TEST(Busy, AnAbandonedRebuildsLevelIsGivenBackOnce) {
    RuntimeState st;
    const BusyScope other(st);
    // Held in an optional so that the test can end this scope by hand, after its level has already
    // been released.
    std::optional<ScanScope> abandoned(std::in_place, st);
    ASSERT_EQ(st.activity.BusyDepth(), 2);
    ScanScope::ReleaseAbandoned(st);
    EXPECT_EQ(st.activity.BusyDepth(), 1);
    EXPECT_EQ(st.activity.ScanActive(), 0);
    // No scan is left to release, so the remaining 1, which belongs to other, must not drop.
    ScanScope::ReleaseAbandoned(st);
    EXPECT_EQ(st.activity.BusyDepth(), 1) << "the level of whoever else is busy stays";
    abandoned.reset();
    EXPECT_EQ(st.activity.BusyDepth(), 1) << "the rebuild taken over lowers nothing at its end";
}

TEST(Busy, AFlagHeldAcrossEventsIsDownOnceItsHolderLetsGo) {
    int16_t flag = 0;
    std::optional<FlagScope<int16_t>> held;
    held.emplace(flag);
    EXPECT_EQ(flag, 1);
    // emplace destroys the held scope before it builds the next, so the flag is lowered and raised
    // again, and one reset is enough to bring it to 0.
    held.emplace(flag);  // a second press without a release in between
    EXPECT_EQ(flag, 1);
    held.reset();
    EXPECT_EQ(flag, 0);
}

}  // namespace
}  // namespace orv
