/*
 * Finds a text by language and key, fills arguments into it, and settles which language applies.
 * FormatText takes its pattern from TextOf; ChooseLanguage trims both inputs before matching
 * codes. No state is kept here, so callers pass the language each time.
 */
#include "core/texts.h"

#include "core/texts_tables.h"

namespace orv::ui {

namespace {

std::string_view Trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Only `value` is folded to lower case, so `code` must already be lower case: "JA" matches "ja",
// never the reverse.
bool IsCode(std::string_view value, std::string_view code) {
    if (value.size() != code.size()) return false;
    for (size_t i = 0; i < code.size(); ++i) {
        char c = value[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != code[i]) return false;
    }
    return true;
}

}  // namespace

const char* TextOf(Language language, Text key) {
    const TextEntry* table = language == Language::English ? EnglishTexts() : JapaneseTexts();
    // The key is the row number, so the tables must keep the enum's order; Text::Count is no valid
    // key.
    return table[static_cast<size_t>(key)].text;
}

std::string FormatText(Language language, Text key, std::initializer_list<std::string_view> args) {
    const std::string_view pattern = TextOf(language, key);
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<size_t>(pattern[i + 1] - '1');
            // A placeholder without an argument vanishes. One digit counts: "%12" is argument 1,
            // then "2".
            if (n < args.size()) out += *(args.begin() + n);
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

LanguageChoice ChooseLanguage(std::string_view setting, std::string_view systemLanguage) {
    const Language system = IsCode(Trimmed(systemLanguage), "ja") ? Language::Japanese : Language::English;
    const std::string_view value = Trimmed(setting);
    if (value.empty()) return {system, false};
    if (IsCode(value, LanguageCode(Language::Japanese))) return {Language::Japanese, false};
    if (IsCode(value, LanguageCode(Language::English))) return {Language::English, false};
    // With "fr", the system's language is used and the setting is flagged; an empty setting is
    // not.
    return {system, true};
}

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "ja"; }

}  // namespace orv::ui
