#pragma once
// Names the user gave the pages: one entry per page, row by row over the
// grid (page (column, row) at row × hMulti + column, both from 0). In the
// settings file they are one line, entries separated by "|"; a "\" takes the
// character after it as it is, so names may hold both.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/settings.h"

namespace orv {

inline constexpr char kPageNamesKey[] = "PageNames";
// Characters a name keeps; the tray tip and a menu item have little room.
inline constexpr size_t kPageNameChars = 40;

// The value of the file's line; empty names after the last one are left off.
std::string EncodePageNames(const std::vector<std::string>& names);
std::vector<std::string> DecodePageNames(std::string_view value);

// A name as the user typed it, made fit to keep: control characters (a line
// end pasted in) become blanks, and it is cut to kPageNameChars characters.
std::string CleanPageName(std::string_view typed);

// The name of page (column, row), counted from 0; empty when it has none or
// lies off the grid.
std::string PageNameOf(const Settings& s, int32_t column, int32_t row);
// "2, 1" as the user counts pages, from 1, and ": name" when it has one.
std::string PageTitle(const Settings& s, int32_t column, int32_t row);
std::string PageTitle(int32_t column, int32_t row, const std::string& name);

// The names of a columns × rows grid kept on their pages in a grid of
// another shape; pages the new grid lacks lose theirs.
std::vector<std::string> RegridPageNames(const std::vector<std::string>& names, int32_t columns, int32_t rows,
                                         int32_t newColumns, int32_t newRows);

}  // namespace orv
