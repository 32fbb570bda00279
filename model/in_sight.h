#pragma once
// Whether a window can be reached on the screen, and where a window out of
// sight comes to. One rule for gathering, the guardian and the restore after
// a kill, so a window ends in the same place however the program ended.
// With several monitors a page is their bounding rectangle, and a window
// belongs to one monitor of it: the one holding its centre, else the nearest.

#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

class RuntimeState;
struct ScreenMetrics;

struct SightArea {
    // One monitor: the screen at 0, 0.
    SightArea(Size screen, Rect workArea);
    // Several: `page` is their bounding rectangle, from `origin`.
    SightArea(Size page, Point origin, std::vector<MonitorInfo> monitors);

    Size screen;    // one page, pixels
    Rect workArea;  // the primary monitor's, screen pixels
    Point origin;   // the page's top-left corner, screen pixels (DesktopOrigin)
    std::vector<MonitorInfo> monitors;  // screen pixels; never empty
};

enum class Maximized : bool { No, Yes };

inline Maximized MaximizedOfStyle(uint32_t style) {
    return (style & ws::kStyleMaximize) ? Maximized::Yes : Maximized::No;
}

// The measured monitors. One monitor: its work area as whole pixels (rows and
// columns that lie wholly in it).
SightArea SightAreaOf(const ScreenMetrics& metrics);

// Enough of the window's caption lies in some monitor's work area to grab it
// (screen pixels). A maximised window is in sight only where it is maximised
// on its own monitor.
bool IsInSight(const Rect& r, const SightArea& area, Maximized maximized);

// Where a window out of sight comes to (screen pixels). `r` is its rectangle
// on the screen and `viewPos` the virtual position of the page's top-left
// corner (`area.origin`), so the pages are those of the virtual screen even
// when the view sits off the page grid. The page is the one of the window's
// centre; the window keeps its place within that page, then is pulled wholly
// into the work area of its monitor there where it fits (otherwise its
// top-left corner is put there). A maximised window comes to the place a
// maximised window has on its monitor.
Point PlaceInSight(const Rect& r, Point viewPos, const SightArea& area, Maximized maximized);
// The same for a window `onPage` that lies on the page in view (screen pixels).
Point PlaceOnItsMonitor(const Rect& onPage, const SightArea& area, Maximized maximized);

}  // namespace orv
