#pragma once
// Monitor layouts as the user sees them, for the several-monitor tests
// (screen pixels; the primary's corner is 0, 0).
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/window_system.h"

namespace orv::test {

// A monitor whose work area leaves `taskbar` pixels at its bottom.
inline MonitorInfo Monitor(Rect area, int32_t taskbar = 0, bool primary = false) {
    return {area, {area.left, area.top, area.right, area.bottom - taskbar}, primary, {96, 96}};
}

// The primary, with a 40-pixel taskbar.
inline const MonitorInfo kPrimary = Monitor({0, 0, 1024, 768}, 40, true);
// A smaller one to its right: the bounding box has a gap below it.
inline const MonitorInfo kRightSmall = Monitor({1024, 0, 1824, 600});
// A smaller one to its left: the desktop's corner lies at negative x.
inline const MonitorInfo kLeftSmall = Monitor({-800, 0, 0, 600});
// A smaller one above it, off-centre: the corner lies at negative y, with gaps
// on both sides of it.
inline const MonitorInfo kAbove = Monitor({100, -600, 900, 0});
// An L of three: one of the primary's size left of it, and one above that;
// the corner is negative both ways and the box has a gap above the primary.
inline const MonitorInfo kLeftSame = Monitor({-1024, 0, 0, 768});
inline const MonitorInfo kAboveLeft = Monitor({-1024, -768, 0, 0});

// A layout the coordinate tests run over. No monitors: the world's one screen.
struct Layout {
    const char* name;  // a test-name fragment
    std::vector<MonitorInfo> monitors;
};

inline const std::vector<Layout>& AllLayouts() {
    static const std::vector<Layout> layouts{
        {"OneMonitor", {}},
        {"SmallerRight", {kPrimary, kRightSmall}},
        {"SmallerLeft", {kPrimary, kLeftSmall}},
        {"Above", {kPrimary, kAbove}},
        {"LOfThree", {kPrimary, kLeftSame, kAboveLeft}},
    };
    return layouts;
}

inline void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

inline std::string LayoutName(const ::testing::TestParamInfo<Layout>& info) { return info.param.name; }

// For parameterized suites: INSTANTIATE_TEST_SUITE_P(Layouts, Suite, EveryLayout(), LayoutName).
inline auto EveryLayout() { return ::testing::ValuesIn(AllLayouts()); }

}  // namespace orv::test
