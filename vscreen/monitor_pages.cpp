/*
 * Works out which monitor a window, a point or a page key belongs to, and lets a page change act
 * on that monitor's view alone. ViewPos is the live view of the monitor ActingMonitor names, while
 * MonitorViews keeps the views of the others; the acting monitor's own entry can lag behind
 * ViewPos until another monitor takes over. The key and pointer functions only choose an index and
 * hand it to ActOnMonitor, which fits the list to the monitors and then swaps the views.
 */
#include "vscreen/monitor_pages.h"

#include <algorithm>

#include "core/app.h"
#include "model/sight.h"
#include "platform/rounding.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/view_writer.h"

namespace orv {

int MonitorNumber(const std::vector<MonitorInfo>& monitors, std::size_t index) {
    // A number of 0 or less, or an index past the list, falls back to the position counted from 1:
    // index 2 gives 3.
    if (index < monitors.size() && monitors[index].number > 0) return monitors[index].number;
    return static_cast<int>(index) + 1;
}

std::optional<std::size_t> MonitorIndexAt(const std::vector<MonitorInfo>& monitors, Point screen) {
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (monitors[i].area.Contains(screen)) return i;
    return std::nullopt;
}

bool OnHeldMonitor(const Settings& settings, const std::vector<MonitorInfo>& monitors, const Rect& window) {
    if (settings.MonitorPages != 2 || settings.HeldMonitors == 0) return false;
    // The centre rounded down, as a window of odd size lies.
    const Point centre{static_cast<int32_t>(FloorDiv(int64_t{window.left} + window.right, 2)),
                       static_cast<int32_t>(FloorDiv(int64_t{window.top} + window.bottom, 2))};
    // A centre on no monitor, as on a page out of view, gives no index, so the window does not
    // count as held.
    const auto index = MonitorIndexAt(monitors, centre);
    return index && settings.MonitorHeld(MonitorNumber(monitors, *index));
}

bool OwnPagesPerMonitor(const Settings& settings, const RuntimeState& state) {
    return settings.PagesPerMonitor() && state.metrics.Monitors.size() > 1;
}

std::size_t HomeMonitorOf(const std::vector<MonitorInfo>& monitors, const Rect& desktop, const Rect& window) {
    // Also keeps the sizes FloorDiv divides by below above zero.
    if (monitors.size() <= 1 || desktop.Width() <= 0 || desktop.Height() <= 0) return 0;
    const int64_t cx = FloorDiv(int64_t{window.left} + window.right, 2);
    const int64_t cy = FloorDiv(int64_t{window.top} + window.bottom, 2);
    // Wraps a coordinate into the desktop by whole desktops. With low -1920 and size 3840, 2500
    // becomes -1340; rounding down makes it work on the other side too, where -2000 becomes 1840.
    const auto into = [](int64_t v, int32_t low, int32_t size) {
        return static_cast<int32_t>(low + (v - low - FloorDiv(v - low, size) * size));
    };
    const int32_t x = into(cx, desktop.left, desktop.Width()), y = into(cy, desktop.top, desktop.Height());
    return MonitorIndexOf(monitors, Rect{x, y, x + 1, y + 1});
}

std::optional<std::size_t> MonitorIndexOfNumber(const std::vector<MonitorInfo>& monitors, int number) {
    // Compares through MonitorNumber, so fallback numbers are found as well; of equal numbers the
    // first wins.
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (MonitorNumber(monitors, i) == number) return i;
    return std::nullopt;
}

Coordinates OwnCoordinatesOf(const Settings& settings, const RuntimeState& state, const Rect& window) {
    Coordinates c = CoordinatesOf(state);
    const ViewGeometry& v = state.view;
    // Until the list matches the monitors, an index into it could miss, so the shared view stands.
    if (!OwnPagesPerMonitor(settings, state) || v.MonitorViews.size() != state.metrics.Monitors.size()) return c;
    const std::size_t home = HomeMonitorOf(state.metrics.Monitors, DesktopRect(state.metrics), window);
    // The acting monitor's entry may be out of date; c already holds its live view, ViewPos.
    if (home != v.ActingMonitor) c.view = v.MonitorViews[home];
    return c;
}

void KeepMonitorViews(RuntimeState& state) {
    ViewGeometry& v = ViewWriter::View(state);
    // At least one entry, so that ActingMonitor 0 is a valid index even with an empty monitor
    // list.
    const std::size_t count = std::max<std::size_t>(state.metrics.Monitors.size(), 1);
    if (v.MonitorViews.size() != count) v.MonitorViews.resize(count, v.ViewPos);
    if (v.ActingMonitor >= count) v.ActingMonitor = 0;
}

void AlignMonitorViews(RuntimeState& state) {
    ViewGeometry& v = ViewWriter::View(state);
    v.MonitorViews.assign(std::max<std::size_t>(state.metrics.Monitors.size(), 1), v.ViewPos);
}

void ActOnMonitor(const Settings& settings, RuntimeState& st, std::size_t index) {
    if (!OwnPagesPerMonitor(settings, st)) return;
    KeepMonitorViews(st);
    if (index >= st.view.MonitorViews.size() || index == st.view.ActingMonitor) return;
    // The monitor it leaves keeps the view it has.
    ViewWriter::View(st).MonitorViews[ViewWriter::View(st).ActingMonitor] = ViewWriter::View(st).ViewPos;
    // Must follow the save above, which still needs the old index.
    ViewWriter::View(st).ActingMonitor = index;
    // Told to no one: the map and the scroll bars follow the move this
    // choice is made for, and a choice alone is no move to go back from.
    ViewWriter::View(st).ViewPos = ViewWriter::View(st).MonitorViews[index];
}

void ActOnKeysMonitor(const Settings& settings, RuntimeState& state, WindowSystem& ws, const OwnWindows& ownWindows) {
    if (!OwnPagesPerMonitor(settings, state)) return;
    Rect r;
    const WindowHandle active = ws.GetForegroundWindow();
    // Without an active window of its own (the desktop, the program's own
    // windows), the pointer says.
    if (settings.MonitorByActive != 0 && active != 0 && !ownWindows.Contains(active) &&
        ws.GetWindowRect(active, r)) {
        // The window's place is wrapped onto the desktop, so an active window on a page out of
        // view still picks its own monitor.
        ActOnMonitor(settings, state, HomeMonitorOf(state.metrics.Monitors, DesktopRect(state.metrics), r));
        return;
    }
    ActOnPointerMonitor(settings, state, ws);
}

void ActOnPointerMonitor(const Settings& settings, RuntimeState& state, WindowSystem& ws) {
    if (!OwnPagesPerMonitor(settings, state)) return;
    const Point p = ws.GetCursorPos();
    ActOnMonitor(settings, state, MonitorIndexOf(MonitorsOf(state.metrics), Rect{p.x, p.y, p.x + 1, p.y + 1}));
}

}  // namespace orv
