// The text tables and the rule that picks their language.
#include "core/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "model/builtin_exclusions.h"
#include "model/rule_lists.h"

namespace orv {
namespace {

using ui::Language;
using ui::Text;

// Only the window controller's test runs over this list; the table tests name both languages
// themselves.
constexpr Language kLanguages[] = {Language::Japanese, Language::English};

// Code points of a UTF-8 text.
std::u32string CodePoints(const std::string& text) {
    std::u32string out;
    // The step is the sequence's length, so the loop has no increment of its own. The decoder does
    // not check its input: it expects valid UTF-8.
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 5, 4 or 3 for a length of 2, 3 or 4.
        // For 日, bytes E6 97 A5, it leaves 6, and the two following bytes add six bits each to
        // give U+65E5.
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The second condition keeps a sequence cut short at the end from reading past the text.
        for (int k = 1; k < length && i + static_cast<size_t>(k) < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        out += c;
        i += static_cast<size_t>(length);
    }
    return out;
}

// Kana, kanji and the full-width forms: what an English reader cannot read.
bool HasJapanese(const std::string& text) {
    for (const char32_t c : CodePoints(text))
        if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    return false;
}

// The placeholders a text takes ("%1", "%2" ...).
std::set<char> Placeholders(const std::string& text) {
    std::set<char> found;
    // Comparing i + 1 with the size, not i with the size less one, keeps an empty text from
    // wrapping round to a huge bound.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') found.insert(text[i + 1]);
    return found;
}

// Placeholders are compared as sets, so a translation may reorder or repeat them but may not lose
// or add one.
TEST(TextTables, EveryKeyHasATextInBothLanguagesWithTheSamePlaceholders) {
    for (size_t i = 0; i < ui::kTextCount; ++i) {
        // The cast requires the keys to be numbered from 0 without gaps up to the count.
        const auto key = static_cast<Text>(i);
        SCOPED_TRACE("key " + std::to_string(i));
        const std::string ja = ui::TextOf(Language::Japanese, key);
        const std::string en = ui::TextOf(Language::English, key);
        EXPECT_FALSE(ja.empty());
        EXPECT_FALSE(en.empty());
        EXPECT_EQ(Placeholders(ja), Placeholders(en)) << ja << " / " << en;
    }
}

TEST(TextTables, TheEnglishTableHoldsNoJapaneseButTheLanguagesOwnName) {
    for (size_t i = 0; i < ui::kTextCount; ++i) {
        const auto key = static_cast<Text>(i);
        const std::string en = ui::TextOf(Language::English, key);
        // A language is offered in its own words in every language.
        if (key == Text::GeneralLanguageJapanese) {
            EXPECT_EQ(en, "日本語");
            continue;
        }
        EXPECT_FALSE(HasJapanese(en)) << "key " << i << ": " << en;
    }
}

// The opacity texts put a percent sign right after the filled value, so 55 has to come out as 55%
// with the sign kept.
TEST(TextTables, FormatFillsThePlaceholdersAndKeepsOtherPercentSigns) {
    struct Case {
        Language language;
        Text key;
        std::initializer_list<std::string_view> args;
        std::string expected;
    };
    const Case cases[] = {
        {Language::Japanese, Text::DisplayOpacitySet, {"55"}, "ウィンドウの不透明度:55%"},
        {Language::English, Text::DisplayOpacitySet, {"55"}, "Window opacity: 55%"},
        {Language::Japanese, Text::SettingsRulesMore, {"3"}, "ほか 3 件"},
        {Language::English, Text::SettingsRulesMore, {"3"}, "and 3 more"},
        {Language::English, Text::SettingsTooManyLines, {"12"},
         "The settings file has too many lines Orvane does not know: 12 of them will not be saved."},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::FormatText(c.language, c.key, c.args), c.expected);
    const std::string grid = ui::FormatText(Language::Japanese, Text::ConfigGridTooLarge, {"3", "4"});
    // Only this sentence is looked for, so the rest of the message may change. It shows that the
    // first argument is the width and the second the height.
    EXPECT_NE(grid.find("仮想画面は横 3 画面 × 縦 4 画面までにしてください。"), std::string::npos) << grid;
}

// The setting is compared without regard to case or surrounding blanks. A code that is not known,
// even one that begins like a known one, is reported as unknown and the system's language decides:
// fr on a ja system gives Japanese.
TEST(LanguageRule, EmptyFollowsTheSystemCodesChooseAndOthersFallBackToTheSystem) {
    struct Case {
        const char* setting;
        const char* system;
        Language expected;
        bool unknown;
    };
    const Case cases[] = {
        {"", "ja", Language::Japanese, false},
        {"", "en", Language::English, false},
        {"", "de", Language::English, false},   // any other system speaks English
        {"", "", Language::English, false},     // a system that does not say
        {"", "JA", Language::Japanese, false},
        {"ja", "en", Language::Japanese, false},
        {"en", "ja", Language::English, false},
        {"EN", "ja", Language::English, false},
        {" ja ", "de", Language::Japanese, false},
        {"   ", "ja", Language::Japanese, false},  // blank is empty
        {"fr", "ja", Language::Japanese, true},
        {"fr", "de", Language::English, true},
        {"english", "ja", Language::Japanese, true},
        {"j", "en", Language::English, true},
    };
    for (const Case& c : cases) {
        // Names the pair in a failure message, since both checks below would otherwise print only
        // the results.
        SCOPED_TRACE(std::string("setting \"") + c.setting + "\", system \"" + c.system + "\"");
        const ui::LanguageChoice choice = ui::ChooseLanguage(c.setting, c.system);
        EXPECT_EQ(choice.language, c.expected);
        EXPECT_EQ(choice.unknownSetting, c.unknown);
    }
}

// The window controller is never moved with the pages, whatever language
// names it: a built-in exclusion holds each of its titles.
TEST(TextTables, EveryTitleOfTheWindowControllerIsABuiltInExclusion) {
    FixedWindowRules rules;
    SetBuiltInExclusions(rules);
    const RuleRow& names = rules.ExclusionRules[FixedName];
    for (const Language language : kLanguages) {
        const std::string title = ui::TextOf(language, Text::WndCtlCaption);
        // Only the first kBuiltInFixedName entries of the row are searched, which are the built-in
        // ones; the row must hold at least that many, or the end of the range would lie past it.
        const bool builtIn = std::any_of(names.begin(), names.begin() + kBuiltInFixedName,
                                         [&](const RuleEntry& e) { return e.Text == title; });
        EXPECT_TRUE(builtIn) << title;
    }
}

}  // namespace
}  // namespace orv
