#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/rule_lists.h"
#include "model/rule_match_cache.h"
#include "model/window_entry.h"
#include "platform/window_system.h"

namespace orv {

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

// The matches for the current table (of generation `tableGeneration`) and
// rules, rebuilt first when either changed. Always `cache` itself, so a
// reference held across a yield stays valid; call again after the yield to
// bring its contents up to date.
const RuleMatchCache& CurrentRuleMatches(RuleMatchCache& cache, const FixedWindowRules& rules, WindowTableView table,
                                         uint32_t tableGeneration);

}  // namespace orv
