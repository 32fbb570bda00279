/*
 * Registers, re-enables and disables entries in fixed-length rule rows and picks the row a list
 * names. Disabling leaves the text in its slot, so the row stays packed and registering the same
 * key later revives that entry in place.
 */
#include "model/rule_lists.h"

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

namespace {
// The last slot always stays empty: the searches look at the ones before it.
constexpr int kSearchSlots = kRuleSlots - 1;
}  // namespace

RuleRegistration RegisterRule(RuleRow& row, const std::string& key, const Point* position) {
    // An empty key would equal the Text of the first free slot and enable an entry there.
    if (key.empty()) return RuleRegistration::NoKey;
    for (int i = 0; i < kSearchSlots; ++i) {
        RuleEntry& e = row[static_cast<size_t>(i)];
        if (e.Text == key) {
            e.Enabled = kTrue16;
            // Without a position the entry keeps the X and Y it had before it was disabled.
            if (position) e.X = position->x, e.Y = position->y;
            return RuleRegistration::Reenabled;
        }
        if (e.Text.empty()) {
            e.Text = key;
            e.Enabled = kTrue16;
            if (position) e.X = position->x, e.Y = position->y;
            return RuleRegistration::Added;
        }
    }
    return RuleRegistration::RowFull;
}

bool DisableRule(RuleRow& row, const std::string& key) {
    for (int i = 0; i < kSearchSlots; ++i) {
        RuleEntry& e = row[static_cast<size_t>(i)];
        // Entries already disabled are passed over, so a repeated call can reach a later duplicate
        // of the key.
        if (!key.empty() && e.Text == key && e.Enabled != kFalse16) {
            e.Enabled = kFalse16;
            return true;
        }
    }
    return false;
}

}  // namespace orv
