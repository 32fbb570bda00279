#pragma once
// Settings, rules and Pull without an App, for the settings tests and the
// reader's fuzz target.

#include <stdexcept>
#include <string>
#include <string_view>

#include "model/builtin_exclusions.h"
#include "settings/settings_keys.h"
#include "settings/settings_text.h"

namespace orv::test {

// Settings, rules and Pull as the defaults procedure leaves them.
struct Model {
    Settings settings;
    FixedWindowRules rules;
    int16_t pullUnits = 0;

    Model() {
        pullUnits = SetTableDefaults(settings, 0, 0);
        SetBuiltInExclusions(rules);
    }
    ReadResult Read(std::string_view text, ReadOptions options = {}) {
        return ReadSettingsText(text, SettingsModel{settings, rules, pullUnits}, options);
    }
    std::string Write() const { return WriteSettingsText(settings, rules, pullUnits); }
    const RuleRow& Row(const char* key) const {
        for (const RuleList& list : kRuleLists)
            if (std::string_view(list.key) == key) return RowOf(rules, list);
        throw std::invalid_argument(key);
    }
};

}  // namespace orv::test
