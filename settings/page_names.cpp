/*
 * Turns the page names into one line of text and back, cleans a typed name, and finds or moves
 * names by their place in the grid. Trailing empty names are dropped, so a list may be shorter
 * than its grid and lookups check the index against its size.
 */
#include "settings/page_names.h"

#include <algorithm>

namespace orv {

namespace {

constexpr char kSeparator = '|';
constexpr char kEscape = '\\';

// Bytes of the form 10xxxxxx continue a UTF-8 character, so counting the other bytes counts
// characters.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// Inner empty names are kept, since position alone ties a name to its page: the names "a|b", "",
// "c" and "" give "a\|b||c".
std::string EncodePageNames(const std::vector<std::string>& names) {
    size_t count = names.size();
    while (count > 0 && names[count - 1].empty()) --count;
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) out += kSeparator;
        for (const char c : names[i]) {
            // A line end would end the file's line: the file never holds one.
            if (static_cast<unsigned char>(c) < 0x20) {
                out += ' ';
                continue;
            }
            if (c == kSeparator || c == kEscape) out += kEscape;
            out += c;
        }
    }
    return out;
}

std::vector<std::string> DecodePageNames(std::string_view value) {
    std::vector<std::string> names;
    if (value.empty()) return names;
    // The first name is open before any separator is seen, so "|x" gives an empty name and then
    // "x".
    names.emplace_back();
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == kEscape) {
            // A lone "\" at the end stands for nothing.
            if (i + 1 < value.size()) names.back() += value[++i];
        } else if (c == kSeparator) {
            names.emplace_back();
        } else {
            names.back() += c;
        }
    }
    while (!names.empty() && names.back().empty()) names.pop_back();
    return names;
}

std::string CleanPageName(std::string_view typed) {
    std::string name;
    size_t chars = 0;
    for (size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        // The count grows only at a character's first byte, so the cut never splits a character.
        if (!IsContinuation(c) && ++chars > kPageNameChars) break;
        name += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return name;
}

std::string PageNameOf(const Settings& s, int32_t column, int32_t row) {
    if (column < 0 || row < 0 || column >= s.hMulti || row >= s.vMulti) return {};
    // With hMulti 3, page (1, 2) is entry 2 * 3 + 1 = 7.
    const size_t i = static_cast<size_t>(row) * static_cast<size_t>(s.hMulti) + static_cast<size_t>(column);
    return i < s.PageNames.size() ? s.PageNames[i] : std::string();
}

std::string PageTitle(const Settings& s, int32_t column, int32_t row) {
    return PageTitle(column, row, PageNameOf(s, column, row));
}

std::string PageTitle(int32_t column, int32_t row, const std::string& name) {
    std::string title = std::to_string(column + 1) + ", " + std::to_string(row + 1);
    if (!name.empty()) title += ": " + name;
    return title;
}

std::vector<std::string> RegridPageNames(const std::vector<std::string>& names, int32_t columns, int32_t rows,
                                         int32_t newColumns, int32_t newRows) {
    // A negative size counts as 0. Pages that are new in the grid keep the empty name made here.
    std::vector<std::string> out(static_cast<size_t>(std::max(newColumns, 0) * std::max(newRows, 0)));
    for (int32_t row = 0; row < std::min(rows, newRows); ++row)
        for (int32_t column = 0; column < std::min(columns, newColumns); ++column) {
            // The index depends on the column count, so names move even when only the width
            // changes: from 3 to 2 columns, page (1, 2) goes from entry 7 to entry 5.
            const size_t from = static_cast<size_t>(row * columns + column);
            if (from < names.size()) out[static_cast<size_t>(row * newColumns + column)] = names[from];
        }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

}  // namespace orv
