// The monitor list of the desktop. Screen pixels throughout: the process is
// per-monitor DPI aware, so the system reports physical pixels.
#include "platform/win32/win32_window_system.h"

#include <algorithm>

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_convert.h"
#include "platform/win32/win32_system_library.h"

namespace orv::win32 {

namespace {

// GetDpiForMonitor of shcore.dll (Windows 8.1 on); MDT_EFFECTIVE_DPI = 0.
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

struct Enumeration {
    std::vector<MonitorInfo> monitors;
    GetDpiForMonitorFn dpiForMonitor = nullptr;
};

// The trailing number of a display device's name (\\.\DISPLAY2 is 2): the
// number the system's display settings show. 0 for a name without one.
int DisplayNumber(const wchar_t* device) {
    const wchar_t* end = device;
    while (*end != 0) ++end;
    const wchar_t* digits = end;
    while (digits > device && digits[-1] >= L'0' && digits[-1] <= L'9') --digits;
    int number = 0;
    for (const wchar_t* c = digits; c < end && number < 1000; ++c) number = number * 10 + (*c - L'0');
    return number;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto& e = *reinterpret_cast<Enumeration*>(data);
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    MonitorInfo m;
    m.area = ToRect(info.rcMonitor);
    m.work = ToRect(info.rcWork);
    m.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    m.number = DisplayNumber(info.szDevice);
    UINT dx = 0, dy = 0;
    if (e.dpiForMonitor && e.dpiForMonitor(monitor, 0, &dx, &dy) == S_OK && dx > 0 && dy > 0)
        m.dpi = {static_cast<int32_t>(dx), static_cast<int32_t>(dy)};
    e.monitors.push_back(m);
    return TRUE;
}

}  // namespace

std::vector<MonitorInfo> Win32WindowSystem::EnumMonitors() {
    Enumeration e;
    const UniqueModule shcore(LoadSystemLibrary(L"shcore.dll"));
    if (shcore)
        e.dpiForMonitor = reinterpret_cast<GetDpiForMonitorFn>(
            reinterpret_cast<void (*)()>(GetProcAddress(shcore.Get(), "GetDpiForMonitor")));
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&e));
    // Primary first, the rest in the system's order.
    std::stable_partition(e.monitors.begin(), e.monitors.end(), [](const MonitorInfo& m) { return m.primary; });
    return e.monitors;
}

}  // namespace orv::win32
