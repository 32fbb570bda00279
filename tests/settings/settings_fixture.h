#pragma once
// Shared by the settings tests: the file written at the first start, and a
// model to read into and write from without an App.

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "rules/builtin_exclusions.h"
#include "settings/settings_keys.h"
#include "settings/settings_text.h"

namespace orv::test {

// Lines joined with CR LF, the last one included.
inline std::string CrLf(std::string_view lines) {
    std::string out;
    for (const char c : lines) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The file the first start writes, byte for byte: work area at the top-left
// of the screen, no rule entries, no kept lines. The end-to-end test compares
// the real program's file with the same bytes.
inline const std::string& DefaultFileText() {
    static const std::string text = [] {
        std::ifstream in(ORV_SOURCE_DIR "/tests/settings/default_orvane.ini", std::ios::binary);
        if (!in) throw std::runtime_error("tests/settings/default_orvane.ini is missing");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    return text;
}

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
