#pragma once
// Whether a window can be reached on the screen, and where a window out of
// sight comes to. One rule for gathering, the guardian and the restore after
// a kill, so a window ends in the same place however the program ended.

#include <cstdint>

#include "platform/geometry.h"

namespace orv {

struct RuntimeState;
struct ScreenMetrics;

struct SightArea {
    Size screen;    // one page, pixels
    Rect workArea;  // screen pixels
};

enum class Maximized : bool { No, Yes };

// The work area as whole pixels (rows and columns that lie wholly in it).
SightArea SightAreaOf(const ScreenMetrics& metrics);

// Enough of the window's caption lies in the work area to grab it (screen
// pixels). A maximised window is in sight only where it is maximised.
bool IsInSight(const Rect& r, const SightArea& area, Maximized maximized);

// Where a window out of sight comes to (screen pixels). `r` is its rectangle
// on the screen and `viewPos` the virtual position of the screen's top-left
// corner, so the pages are those of the virtual screen even when the view
// sits off the page grid. The page is the one of the window's centre; the
// window keeps its place within that page, then is pulled wholly into the
// work area where it fits (otherwise its top-left corner is put there). A
// maximised window comes to the place a maximised window has on the screen.
Point PlaceInSight(const Rect& r, Point viewPos, const SightArea& area, Maximized maximized);

}  // namespace orv
