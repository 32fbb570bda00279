#pragma once
// Monitor layouts as the user sees them, for the several-monitor tests
// (screen pixels; the primary's corner is 0, 0).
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

}  // namespace orv::test
