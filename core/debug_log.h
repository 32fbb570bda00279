#pragma once
#include <string>

#include "platform/clock.h"

namespace orv {

inline constexpr size_t kDebugLogCap = 2048;  // characters

// The in-memory log the debug window shows. Each line is stamped with the
// time of day; only the last 2048 characters are kept (the cut may fall in
// the middle of a line).
class DebugLog {
public:
    // `text` and `clock` must outlive the log.
    DebugLog(std::string& text, Clock& clock) : text_(text), clock_(clock) {}
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;

    // Appends "hh:mm:ss message\r\n".
    void Add(const std::string& message);

private:
    std::string& text_;
    Clock& clock_;
};

// The last `cap` characters (code points) of a UTF-8 text.
std::string KeepLastCharacters(const std::string& text, size_t cap);

// hh:mm:ss of the current local time.
std::string TimeOfDayText(Clock& clock);

}  // namespace orv
