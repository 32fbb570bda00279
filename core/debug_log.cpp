#include "core/debug_log.h"

#include <cstdio>


namespace orv {

std::string KeepLastCharacters(const std::string& text, size_t cap) {
    // Walk back over `cap` character starts; continuation bytes are 10xxxxxx.
    size_t count = 0;
    size_t i = text.size();
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (++count == cap) return text.substr(i);
        }
    }
    return text;
}

std::string TimeOfDayText(Clock& clock) {
    const LocalTime t = clock.Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

void DebugLog::Add(const std::string& message) {
    std::string& log = text_;
    log += TimeOfDayText(clock_);
    log += ' ';
    log += message;
    log += "\r\n";
    // Bytes bound characters from above, so the walk runs only when needed.
    if (log.size() > kDebugLogCap) log = KeepLastCharacters(log, kDebugLogCap);
}

}  // namespace orv
