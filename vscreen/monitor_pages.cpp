#include "vscreen/monitor_pages.h"

#include "platform/rounding.h"

namespace orv {

int MonitorNumber(const std::vector<MonitorInfo>& monitors, std::size_t index) {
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
    const auto index = MonitorIndexAt(monitors, centre);
    return index && settings.MonitorHeld(MonitorNumber(monitors, *index));
}

}  // namespace orv
