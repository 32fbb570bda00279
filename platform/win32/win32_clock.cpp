#include "platform/win32/win32_clock.h"

#include "platform/win32/win32_api.h"
#include <mmsystem.h>

namespace orv::win32 {

// The poll and the animations measure a few milliseconds: ask for the
// multimedia timer's finest period while the program runs.
Win32Clock::Win32Clock() { timeBeginPeriod(1); }
Win32Clock::~Win32Clock() { timeEndPeriod(1); }

uint32_t Win32Clock::TickCount() { return timeGetTime(); }

LocalTime Win32Clock::Now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

}  // namespace orv::win32
