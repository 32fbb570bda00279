#pragma once
#include <cstdint>

namespace orv {

struct LocalTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed start, wrapping at 2^32 (timeGetTime).
    virtual uint32_t TickCount() = 0;
    virtual LocalTime Now() = 0;
    // Fractional seconds since local midnight.
    double SecondsSinceMidnight();
};

inline double Clock::SecondsSinceMidnight() {
    const LocalTime t = Now();
    return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

}  // namespace orv
