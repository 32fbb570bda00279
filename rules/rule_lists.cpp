/*
 * Finds how far a rule row is filled and picks the row that a RuleList names; a row ends at its
 * first empty text, so entries behind a gap do not count.
 */
#include "rules/rule_lists.h"

namespace orv {

int RowLength(const RuleRow& row) {
    int n = 0;
    while (n < kRuleSlots && !row[static_cast<size_t>(n)].Text.empty()) ++n;
    return n;
}

RuleRow& RowOf(FixedWindowRules& rules, const RuleList& list) {
    return list.exclusion ? rules.ExclusionRules[static_cast<size_t>(list.row)]
                          : rules.PlacementRules[static_cast<size_t>(list.row)];
}

const RuleRow& RowOf(const FixedWindowRules& rules, const RuleList& list) {
    return list.exclusion ? rules.ExclusionRules[static_cast<size_t>(list.row)]
                          : rules.PlacementRules[static_cast<size_t>(list.row)];
}

}  // namespace orv
