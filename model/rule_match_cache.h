#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "model/rule_lists.h"
#include "platform/window_system.h"

namespace orv {

// Which windows of the table each placement entry chooses. Matching is text
// work over the whole table; it only changes when the table is rebuilt or a
// rule changes, so it is done then and kept, and a tick only visits the
// windows that match.
struct RuleMatchCache {
    bool built = false;
    uint32_t tableGeneration = 0;
    std::array<RuleRow, 6> rows;  // the placement rows the matches were made for
    // [row][entry]: indices into WindowTable of the matching windows, in
    // z-order; empty for a disabled entry.
    std::array<std::vector<std::vector<int16_t>>, 6> windows;
};

// Windows that were open when the program started: the user's arrangement,
// gathered by the last end or put back by the page journal, not windows that
// open. The first table stamps them all as new, so start positions would
// send every one of them to its registered page at each start.
struct OpenAtStart {
    std::vector<WindowHandle> windows;
    double seconds = 0;  // since midnight, when they were noted
};

}  // namespace orv
