/*
 * Tells time through Windows; copying is deleted because constructor and destructor pair one
 * timer-period request with its release.
 */
#pragma once
#include "platform/clock.h"

namespace orv::win32 {

class Win32Clock : public Clock {
public:
    Win32Clock();
    ~Win32Clock() override;
    Win32Clock(const Win32Clock&) = delete;
    Win32Clock& operator=(const Win32Clock&) = delete;
    uint32_t TickCount() override;
    LocalTime Now() override;
};

}  // namespace orv::win32
