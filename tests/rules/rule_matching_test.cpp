#include <gtest/gtest.h>

#include "rules/rule_matching.h"

namespace orv {
namespace {

struct MatchCase {
    const char* rule;
    const char* field;
    bool patternRow;  // a position or size row, where patterns exist
    bool matches;
};

const MatchCase kCases[] = {
    // Exact texts: whole and case-sensitive.
    MatchCase{"Notepad", "Notepad", true, true}, MatchCase{"Notepad", "notepad", true, false},
    MatchCase{"Note", "Notepad", true, false}, MatchCase{"Notepad", "Notepad ", false, false},
    // "?_": a substring in any letter case.
    MatchCase{"?_memo", "My MEMO pad", true, true}, MatchCase{"?_MEMO", "my memo pad", true, true},
    MatchCase{"?_memo", "my mem pad", true, false},
    // "?=": a substring in exactly that case.
    MatchCase{"?=memo", "my memo", true, true}, MatchCase{"?=memo", "my Memo", true, false},
    // Any second character other than "=" folds the case, even a double-byte one.
    MatchCase{"?xMemo", "a memo", true, true}, MatchCase{"?あMemo", "a memo", true, true},
    MatchCase{"?あMemo", "あMemo", true, true}, MatchCase{"?あMemo", "a mem", true, false},
    // An empty word matches everything, the empty field too.
    MatchCase{"?_", "anything", true, true}, MatchCase{"?", "anything", true, true}, MatchCase{"?=", "", true, true},
    // Letter case beyond ASCII: Latin-1 and full-width letters fold; kana do not change.
    MatchCase{"?_ÉTÉ", "un été", true, true}, MatchCase{"?_ＡＢＣ", "ａｂｃ", true, true},
    MatchCase{"?_メモ", "メモ帳", true, true}, MatchCase{"?=ＡＢＣ", "ａｂｃ", true, false},
    // Where patterns do not exist, "?" is a plain character of an exact text.
    MatchCase{"?_memo", "my memo", false, false}, MatchCase{"?_memo", "?_memo", false, true},
    // In a pattern row the same text is a pattern: "memo" is found in it.
    MatchCase{"?_memo", "?_memo", true, true},
};

TEST(RuleMatching, ChoosesWindowsAsTheRuleTextSays) {
    for (const MatchCase& c : kCases) {
        EXPECT_EQ(RuleTextMatches(c.rule, c.field, c.patternRow ? RuleForm::ExactOrPattern : RuleForm::ExactOnly),
                  c.matches)
            << "rule \"" << c.rule << "\" against \"" << c.field << "\"" << (c.patternRow ? " in a pattern row" : "");
    }
}

}  // namespace
}  // namespace orv
