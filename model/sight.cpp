/*
 * Decides whether a window is in reach and works out the smallest shift that brings it back.
 * IntoSight leaves a visible window alone and hands others to OntoItsMonitor, which picks the
 * monitor by its full area but places the window in its work area, each axis on its own.
 */
#include "model/sight.h"

#include <algorithm>
#include <limits>

namespace orv {

namespace {

bool Overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool OnAnyMonitor(const std::vector<MonitorInfo>& monitors, Point p) {
    return std::any_of(monitors.begin(), monitors.end(), [&](const MonitorInfo& m) { return m.area.Contains(p); });
}

// Squared distance (pixels) from a point to the nearest point of a rectangle.
double DistanceSquared(const Rect& r, double x, double y) {
    // Right is exclusive, so the last column is right - 1: for an area 0 to 1920, x = 1920 is 1
    // away.
    const double dx = x < r.left ? r.left - x : x >= r.right ? x - (r.right - 1) : 0.0;
    const double dy = y < r.top ? r.top - y : y >= r.bottom ? y - (r.bottom - 1) : 0.0;
    return dx * dx + dy * dy;
}

// The shift along one axis that puts [low, high) inside [areaLow, areaHigh);
// a span wider than the area puts its low end at the area's low end.
int32_t ShiftInto(int32_t low, int32_t high, int32_t areaLow, int32_t areaHigh) {
    // In an area 0 to 1000, a span 900 to 1200 shifts by -200, while 900 to 2100 is too wide and
    // shifts by -900 to start at 0.
    if (high - low > areaHigh - areaLow || low < areaLow) return areaLow - low;
    if (high > areaHigh) return areaHigh - high;
    return 0;
}

}  // namespace

bool InSight(const std::vector<MonitorInfo>& monitors, const Rect& window) {
    return std::any_of(monitors.begin(), monitors.end(), [&](const MonitorInfo& m) { return Overlaps(m.work, window); });
}

std::size_t MonitorIndexOf(const std::vector<MonitorInfo>& monitors, const Rect& window) {
    const double cx = (window.left + window.right) / 2.0, cy = (window.top + window.bottom) / 2.0;
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const double d = DistanceSquared(monitors[i].area, cx, cy);
        // On a tie the earlier monitor stays chosen. An empty list yields 0, which is no valid
        // index, so callers check first.
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

Rect OntoItsMonitor(const std::vector<MonitorInfo>& monitors, const Rect& window) {
    if (monitors.empty()) return window;
    const Rect& work = monitors[MonitorIndexOf(monitors, window)].work;
    return window.Offset(ShiftInto(window.left, window.right, work.left, work.right),
                         ShiftInto(window.top, window.bottom, work.top, work.bottom));
}

Rect IntoSight(const std::vector<MonitorInfo>& monitors, const Rect& window) {
    return InSight(monitors, window) ? window : OntoItsMonitor(monitors, window);
}

OuterEdges OuterEdgesAt(const std::vector<MonitorInfo>& monitors, const MonitorInfo& m, Point p) {
    // Each probe lies one pixel outside an edge, level with the pointer, so the same edge can be
    // outer at one height and not at another beside a shorter monitor.
    return {!OnAnyMonitor(monitors, {m.area.left - 1, p.y}), !OnAnyMonitor(monitors, {p.x, m.area.top - 1}),
            !OnAnyMonitor(monitors, {m.area.right, p.y}), !OnAnyMonitor(monitors, {p.x, m.area.bottom})};
}

}  // namespace orv
