#pragma once
// Where the user can see and reach windows when there are several monitors.
// A page is the bounding rectangle of every monitor, but parts of it may be
// shown by no monitor (a gap beside a smaller monitor): a window there is out
// of sight. Pure rules over the monitor list; screen pixels throughout.

#include <cstddef>
#include <vector>

#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

// Whether a window overlaps some monitor's work area: the lenient judgement
// of a display change, which leaves alone whatever the user can still reach.
// Gathering and the guardian ask more (model/in_sight.h).
bool InSight(const std::vector<MonitorInfo>& monitors, const Rect& window);

// The monitor a window belongs to: the one holding its centre, else the one
// nearest to its centre. The list must not be empty.
std::size_t MonitorIndexOf(const std::vector<MonitorInfo>& monitors, const Rect& window);

// The window moved the least to lie inside the work area of its monitor
// (MonitorIndexOf), its size kept; one larger than the work area keeps its
// top-left corner inside. Never into a gap no monitor shows.
Rect OntoItsMonitor(const std::vector<MonitorInfo>& monitors, const Rect& window);

// OntoItsMonitor, for a window not InSight; one in sight is returned as it is.
Rect IntoSight(const std::vector<MonitorInfo>& monitors, const Rect& window);

// The edges of monitor `m` that the pointer at `p` cannot cross into another
// monitor: the outer edges of the desktop there.
struct OuterEdges {
    bool left = false, top = false, right = false, bottom = false;
};
OuterEdges OuterEdgesAt(const std::vector<MonitorInfo>& monitors, const MonitorInfo& m, Point p);

}  // namespace orv
