#pragma once
// The texts of the window controller's two lists.

#include <string>
#include <string_view>

#include "model/rule_lists.h"
#include "model/window_entry.h"

namespace orv {

class WindowSystem;

// Width of a UTF-8 text in columns of the system's ANSI code page: two for a
// double-byte character there, one for any other.
int AnsiWidth(WindowSystem& ws, std::string_view text);
// The leading characters taken one by one while fewer than `width` columns
// have been taken (a double-byte character that starts below the limit is
// taken whole); a text not wider than `width` whole. Never splits a character.
std::string AnsiLeft(WindowSystem& ws, std::string_view text, int width);

// A window's row: topmost marker, the title in quotes padded to 24 columns or
// cut to 21 columns and "...", then "  (class/exe)".
std::string WindowRowText(WindowSystem& ws, const WindowEntry& window);

// A rule's row: "*" (enabled) or " ", the text, and with `withPlace` ":x,y".
std::string RuleRowText(const RuleEntry& entry, bool withPlace);

// A row of the rule list back into an entry. With `withPlace` the text ends
// at the last ":" and x, y are the leading numbers after it and after the
// first "," that follows it (0 where there is none).
RuleEntry RuleFromRow(std::string_view row, bool withPlace);

// The typed row has a place part: a non-empty text, ":", something, ",".
bool RowHasPlace(std::string_view row);

}  // namespace orv
