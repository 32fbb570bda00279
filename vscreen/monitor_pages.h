#pragma once
// How the monitors share the pages: all together, each its own, or together
// but for the monitors the user holds still. Screen pixels throughout.

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "platform/window_system.h"
#include "model/settings.h"

namespace orv {

// The number of monitor `index` of the list, as the system counts them (the
// options dialog shows it, HeldMonitors names it).
int MonitorNumber(const std::vector<MonitorInfo>& monitors, std::size_t index);

// The monitor whose area holds the point, if any: not the nearest, since a
// point in a gap or on another page lies on none.
std::optional<std::size_t> MonitorIndexAt(const std::vector<MonitorInfo>& monitors, Point screen);

// Whether a window's centre lies on a monitor the settings hold still: no
// page change moves it.
bool OnHeldMonitor(const Settings& settings, const std::vector<MonitorInfo>& monitors, const Rect& window);

}  // namespace orv
