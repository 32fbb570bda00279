#include "rules/rule_lists.h"

namespace orv {

int RowLength(const RuleRow& row) {
    int n = 0;
    while (n < kRuleSlots && !row[static_cast<size_t>(n)].Text.empty()) ++n;
    return n;
}

}  // namespace orv
