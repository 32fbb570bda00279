#pragma once
// The monitors on the map and the map's place on them.

#include <vector>

#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/window_system.h"

namespace orv {

class App;
struct MapStyle;
struct MapTransform;
struct ScreenMetrics;

// The edges of each monitor inside each page, as one-pixel lines in the
// divider colour: where the page is made of several monitors, the user sees
// which part of it each monitor shows. Edges on the page's own border are the
// page dividers' and are not drawn; with one monitor nothing is.
// Monitors in screen pixels; lines only when style.splitEnabled.
void DrawMonitorOutlines(const MapStyle& style, const std::vector<MonitorInfo>& monitors, const MapTransform& t,
                         Image& picture);

// The middle lines (pixels) of the monitor holding the point (pixels), by
// which the map goes to the side of its anchor with more room.
struct MiddleLines {
    double x = 0, y = 0;
};
MiddleLines MonitorMiddleAt(const ScreenMetrics& metrics, double x, double y);

// Where the map may stand, twips: the whole desktop.
Rect MapReach(const ScreenMetrics& metrics);

}  // namespace orv
