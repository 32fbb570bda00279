/*
 * Works out which windows of the table each placement rule chooses and keeps the answer in a
 * cache. CurrentRuleMatches returns the cache at once when the table generation and the stored
 * rows still agree with its arguments. Otherwise it indexes the table by class and title, answers
 * exact texts from the index and walks the table for patterns. RuleTextMatches answers the same
 * question for one text and one field. Both rely on ParseRuleText and FoldLetterCase, so a change
 * to the matching has to keep the two in step.
 */
#include "rules/rule_matching.h"

#include <unordered_map>


namespace orv {

namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray byte counts alone
}

// Equal up to and including the first empty entry. What lies behind it is ignored, as in
// RowLength, so leftovers there cause no rebuild.
bool SameRows(const RuleRow& a, const RuleRow& b) {
    for (int i = 0; i < kRuleSlots; ++i) {
        const RuleEntry& x = a[static_cast<size_t>(i)];
        const RuleEntry& y = b[static_cast<size_t>(i)];
        if (!(x == y)) return false;
        if (x.Text.empty()) return true;  // both rows end here
    }
    return true;
}

// Even placement rows compare the class name, odd ones the title.
bool IsClassRow(int row) { return row % 2 == 0; }

}  // namespace

std::string FoldLetterCase(std::string_view text) {
    std::string out(text);
    // Folding keeps the byte length, so the text is changed in place. Stepping by whole sequences
    // keeps a trail byte from being taken for a letter.
    for (size_t i = 0; i < out.size();) {
        const auto lead = static_cast<unsigned char>(out[i]);
        const size_t n = SequenceLength(lead);
        if (lead >= 'A' && lead <= 'Z') {
            out[i] = static_cast<char>(lead + 0x20);
        } else if (n == 2 && i + 1 < out.size() && lead == 0xC3) {
            // U+00C0..U+00DE without U+00D7 (the multiplication sign).
            const auto trail = static_cast<unsigned char>(out[i + 1]);
            // É is C3 89; adding 0x20 gives C3 A9, é. The limit 0x9E leaves out ß (C3 9F), which
            // has no partner 0x20 further on.
            if (trail >= 0x80 && trail <= 0x9E && trail != 0x97) out[i + 1] = static_cast<char>(trail + 0x20);
        } else if (n == 3 && i + 2 < out.size() && lead == 0xEF && static_cast<unsigned char>(out[i + 1]) == 0xBC) {
            // Full-width A..Z (U+FF21..U+FF3A) to a..z (U+FF41..U+FF5A).
            const auto trail = static_cast<unsigned char>(out[i + 2]);
            if (trail >= 0xA1 && trail <= 0xBA) {
                // The small letters cross into the next block of 64, so the middle byte changes
                // too: EF BC A1 becomes EF BD 81.
                out[i + 1] = static_cast<char>(0xBD);
                out[i + 2] = static_cast<char>(trail - 0x20);
            }
        }
        i += n;
    }
    return out;
}

RulePattern ParseRuleText(std::string_view ruleText, RuleForm form) {
    RulePattern p;
    if (form == RuleForm::ExactOnly || ruleText.empty() || ruleText[0] != '?') {
        // The word is a view into ruleText, so a RulePattern must not outlive that text.
        p.word = ruleText;
        return p;
    }
    p.isPattern = true;
    // A lone "?" has an empty word, found in any field; caseSensitive stays true, which spares the
    // folding.
    if (ruleText.size() == 1) return p;
    p.caseSensitive = ruleText[1] == '=';
    // The second character may be any character, of any byte length.
    const size_t wordAt = 1 + SequenceLength(static_cast<unsigned char>(ruleText[1]));
    // A sequence cut short can put wordAt past the end, where substr would throw; the word then
    // stays empty.
    if (wordAt < ruleText.size()) p.word = ruleText.substr(wordAt);
    return p;
}

bool RuleTextMatches(std::string_view ruleText, std::string_view field, RuleForm form) {
    const RulePattern p = ParseRuleText(ruleText, form);
    if (!p.isPattern) return p.word == field;
    if (p.caseSensitive) return field.find(p.word) != std::string_view::npos;
    return FoldLetterCase(field).find(FoldLetterCase(p.word)) != std::string::npos;
}

const RuleMatchCache& CurrentRuleMatches(RuleMatchCache& cache, const FixedWindowRules& rules, WindowTableView table,
                                         uint32_t tableGeneration) {
    const auto& placement = rules.PlacementRules;
    bool current = cache.built && cache.tableGeneration == tableGeneration;
    for (size_t r = 0; current && r < placement.size(); ++r) current = SameRows(cache.rows[r], placement[r]);
    if (current) return cache;

    const int count = table.count;
    // Exact texts are looked up; only patterns walk the table, over texts
    // folded once per window rather than once per pattern.
    std::unordered_map<std::string_view, std::vector<int16_t>> byClass, byTitle;
    std::vector<std::string> foldedClass, foldedTitle;
    bool folded = false;
    for (int i = 0; i < count; ++i) {
        const WindowEntry& w = table[i];
        // The keys are views of the entries' texts, and positions are kept as int16_t, so the
        // table must not change during the build nor exceed 32768 entries.
        byClass[w.ClassName].push_back(static_cast<int16_t>(i));
        byTitle[w.Title].push_back(static_cast<int16_t>(i));
    }

    for (size_t r = 0; r < placement.size(); ++r) {
        const int row = static_cast<int>(r);
        const int length = RowLength(placement[r]);
        auto& perEntry = cache.windows[r];
        // Each entry gets a list, even a disabled one, so a list's index equals its rule's slot.
        perEntry.assign(static_cast<size_t>(length), {});
        // In the rows before StayClass a leading "?" is an ordinary character.
        const bool patterns = row >= StayClass;
        for (int e = 0; e < length; ++e) {
            const RuleEntry& entry = placement[r][static_cast<size_t>(e)];
            if (entry.Enabled == kFalse16) continue;
            std::vector<int16_t>& hits = perEntry[static_cast<size_t>(e)];
            if (!patterns || !ParseRuleText(entry.Text, RuleForm::ExactOrPattern).isPattern) {
                auto& index = IsClassRow(row) ? byClass : byTitle;
                if (auto it = index.find(entry.Text); it != index.end()) hits = it->second;
                continue;
            }
            const RulePattern p = ParseRuleText(entry.Text, RuleForm::ExactOrPattern);
            const bool caseSensitive = p.caseSensitive;
            if (!caseSensitive && !folded) {
                foldedClass.reserve(static_cast<size_t>(count));
                foldedTitle.reserve(static_cast<size_t>(count));
                for (int i = 0; i < count; ++i) {
                    foldedClass.push_back(FoldLetterCase(table[i].ClassName));
                    foldedTitle.push_back(FoldLetterCase(table[i].Title));
                }
                folded = true;
            }
            const std::string word = caseSensitive ? std::string(p.word) : FoldLetterCase(p.word);
            for (int i = 0; i < count; ++i) {
                const WindowEntry& w = table[i];
                std::string_view field = caseSensitive ? std::string_view(IsClassRow(row) ? w.ClassName : w.Title)
                                                       : std::string_view(IsClassRow(row) ? foldedClass[static_cast<size_t>(i)]
                                                                                          : foldedTitle[static_cast<size_t>(i)]);
                if (field.find(word) != std::string_view::npos) hits.push_back(static_cast<int16_t>(i));
            }
        }
        // Without this copy, a rule edited while the table generation stays the same would go
        // unnoticed by the next call.
        cache.rows[r] = placement[r];
    }
    cache.tableGeneration = tableGeneration;
    cache.built = true;
    return cache;
}

}  // namespace orv
