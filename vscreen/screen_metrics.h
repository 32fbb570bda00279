#pragma once
#include <string>
#include <vector>

#include "model/settings.h"
#include "platform/coordinates.h"
#include "platform/geometry.h"
#include "platform/toolkit.h"
#include "platform/window_system.h"

namespace orv {

class App;
class RuntimeState;
struct ScreenMetrics;

// The measuring window: a sizable window that, maximised, covers the work
// area with its sizing border outside it. A double-click closes it.
class FrmDeskSize : public ui::Form {
public:
    explicit FrmDeskSize(App& app);
};

// Measures the screen, the work area and the frame metrics; `caption` is shown
// on the measuring window while it is up.
void CheckScreenSize(App& app, const std::string& caption);
// Reads the monitor layout into the metrics: the monitor list, one page as
// their bounding rectangle (ScreenSize) and its corner (DesktopOrigin). With
// one monitor the page is the screen (SM_CXSCREEN, SM_CYSCREEN).
void MeasureMonitors(WindowSystem& ws, ScreenMetrics& metrics);

// The monitors as measured; before the first measurement one monitor of the
// page size whose work area is WorkArea. Screen pixels.
std::vector<MonitorInfo> MonitorsOf(const ScreenMetrics& metrics);

// The desktop as measured, with the view at `view` (virtual pixels), or as it
// is now: the one conversion between screen, desktop and virtual pixels.
Coordinates CoordinatesOf(const ScreenMetrics& metrics, Point view);
Coordinates CoordinatesOf(const RuntimeState& state);

// The whole desktop (one page in view), screen pixels: the bounding rectangle
// of the monitors, from DesktopOrigin.
Rect DesktopRect(const ScreenMetrics& metrics);
// The largest grid (pages across, pages down) that keeps every window of
// every page within the window system's coordinate range on this desktop,
// and no larger than the options dialog offers. At least one page.
Size LargestGrid(const ScreenMetrics& metrics);
// The primary monitor's size, pixels: where dialogs are centred.
Size PrimaryScreenSize(const ScreenMetrics& metrics);

Point ScreenToVirtual(const RuntimeState& state, Point screen);
Point VirtualToScreen(const RuntimeState& state, Point virtualPixel);

// Where a window (screen pixels) lies within its page: the page holding its
// centre, and its rectangle in screen pixels as it would be with that page in
// view (view on the page's corner). The sight rules take that rectangle, so
// they judge windows on every page alike.
struct PagePlace {
    Point page;   // column, row
    Rect onScreen;
};
PagePlace PagePlaceOf(const RuntimeState& state, const Rect& window);
// The other way: the screen rectangle now of a window that lies at `onScreen`
// when page `page` is in view.
Rect ScreenRectOf(const RuntimeState& state, Point page, const Rect& onScreen);

// Sets the view position, the map's scroll ranges, and shows the map. Moves no
// window.
void InitVirtualScreen(App& app);
// The view as a page journal of the last run left it (virtual-screen pixels).
void RestoreViewPos(RuntimeState& state, Point viewPos);
void RestoreViewOffset(RuntimeState& state, Point viewOffset);
// The farthest the view may go on pages of `screen` pixels (virtual pixels),
// as a scroll bar holds it (16 bits).
Size ViewRangeOf(const Settings& settings, Size screen);

}  // namespace orv
