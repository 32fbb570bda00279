#pragma once
// Texts as the system hands them over (class names, titles, executable
// names): a buffer may hold a NUL and what follows it, and blanks around the
// name. Everything that compares names reads them through here, so the
// guardian, the table and the journal agree on a window's name.
#include <string>

namespace orv {

// The text up to its first NUL.
inline std::string CutAtNul(const std::string& text) { return text.substr(0, text.find('\0')); }

// The text up to its first NUL, trimmed of leading and trailing blanks.
inline std::string TrimApiString(const std::string& text) {
    const std::string cut = CutAtNul(text);
    const size_t first = cut.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const size_t last = cut.find_last_not_of(' ');
    return cut.substr(first, last - first + 1);
}

}  // namespace orv
