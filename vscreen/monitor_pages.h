#pragma once
// How the monitors share the pages: all together, each its own, or together
// but for the monitors the user holds still. Screen pixels throughout.

#include <cstddef>
#include <optional>
#include <vector>

#include "model/settings.h"
#include "platform/coordinates.h"
#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

class App;
struct RuntimeState;
class OwnWindows;

// The number of monitor `index` of the list, as the system counts them (the
// options dialog shows it, HeldMonitors names it).
int MonitorNumber(const std::vector<MonitorInfo>& monitors, std::size_t index);

// The monitor whose area holds the point, if any: not the nearest, since a
// point in a gap or on another page lies on none.
std::optional<std::size_t> MonitorIndexAt(const std::vector<MonitorInfo>& monitors, Point screen);

// Whether a window's centre lies on a monitor the settings hold still: no
// page change moves it.
bool OnHeldMonitor(const Settings& settings, const std::vector<MonitorInfo>& monitors, const Rect& window);

// ---- Pages for each monitor (MonitorPages=1) ----
// Each monitor has its own view over its own grid. A page step moves a
// window by the whole desktop's width or height (its bounding rectangle), so
// a window off its monitor's page lies outside the desktop, never on another
// monitor.

// Whether each monitor has its own pages now: the setting asks for it and
// there are monitors to tell apart.
bool OwnPagesPerMonitor(const Settings& settings, const RuntimeState& state);

// The monitor a window belongs to: the one its centre lies on once brought
// onto the desktop in view by whole desktops, else the nearest. `desktop` is
// the monitors' bounding rectangle. Screen pixels.
std::size_t HomeMonitorOf(const std::vector<MonitorInfo>& monitors, const Rect& desktop, const Rect& window);

// The index of the monitor the system numbers `number`.
std::optional<std::size_t> MonitorIndexOfNumber(const std::vector<MonitorInfo>& monitors, int number);

// The conversion for a window (screen pixels) with the view of its own
// monitor: where each monitor has its own pages, its virtual place is that
// of its monitor's grid. With the monitors together, CoordinatesOf(state).
Coordinates OwnCoordinatesOf(const Settings& settings, const RuntimeState& state, const Rect& window);

// One view for each monitor of the list: a new monitor starts at ViewPos.
void KeepMonitorViews(RuntimeState& state);
// Every monitor's view at ViewPos: after set-up and gathering, when every
// window is on the page in view.
void AlignMonitorViews(RuntimeState& state);

// Makes monitor `index` the one the next page change acts on: ViewPos
// becomes its view. Nothing when the monitors share their pages.
void ActOnMonitor(const Settings& settings, RuntimeState& state, std::size_t index);
// ActOnMonitor for the monitor under the pointer (the nearest, in a gap).
void ActOnPointerMonitor(const Settings& settings, RuntimeState& state, WindowSystem& ws);
// The monitor page keys act on: the one under the pointer, or where the
// settings ask (MonitorByActive), the active window's.
void ActOnKeysMonitor(const Settings& settings, RuntimeState& state, WindowSystem& ws, const OwnWindows& ownWindows);

}  // namespace orv
