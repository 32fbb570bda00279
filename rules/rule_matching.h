#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_system.h"
#include "rules/rule_lists.h"

namespace orv {

class App;

// Whether a rule text chooses a window whose class name or title is `field`:
// exactly and case-sensitively, or, when `patterns` allows it and the text
// begins with "?", as a substring pattern ("?=" + word case-sensitive, "?" +
// any other character + word in any letter case; an empty word matches all).
enum class RuleForm { ExactOnly, ExactOrPattern };
bool RuleTextMatches(std::string_view ruleText, std::string_view field, RuleForm form);

// A rule text taken apart: the word to look for (the whole text when it is
// not a pattern) and how to compare it.
struct RulePattern {
    bool isPattern = false;
    bool caseSensitive = true;
    std::string_view word;
};
RulePattern ParseRuleText(std::string_view ruleText, RuleForm form);

// The letter-case fold used by the patterns (ASCII, Latin-1 and full-width
// Latin letters; every other character is left as it is). UTF-8.
std::string FoldLetterCase(std::string_view text);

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

// The matches for the current table and rules, rebuilt first when either
// changed. Always app.ruleMatches, so a reference held across a yield stays
// valid; call again after the yield to bring its contents up to date.
const RuleMatchCache& CurrentRuleMatches(App& app);

}  // namespace orv
