#pragma once
#include <string>

namespace orv {

class App;

inline constexpr size_t kDebugLogCap = 2048;  // characters

// Appends "hh:mm:ss message\r\n" to the in-memory log, which keeps only its
// last 2048 characters (the cut may fall in the middle of a line).
void AddDebugLog(App& app, const std::string& message);

// The last `cap` characters (code points) of a UTF-8 text.
std::string KeepLastCharacters(const std::string& text, size_t cap);

// hh:mm:ss of the current local time.
std::string TimeOfDayText(App& app);

}  // namespace orv
