/*
 * Checks how window entries and rule entries become one-line row texts, and how rule rows are read
 * back into entries. Window rows go through the simulated window system because titles are
 * measured in columns of its ANSI code page; the two helpers that measure and cut text are also
 * tested alone. Rule rows need no window system.
 */
#include "rules/wnd_ctl_rows.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_window_system.h"

namespace orv {
namespace {

// Repeats a whole string, since one kana takes several bytes and the std::string fill constructor
// repeats a single char. Zero or a negative count gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct TitleCase {
    std::string title;
    std::string shown;  // between the quotes
};

TEST(WindowRows, TitlesArePaddedToTwentyFourColumnsOrCutAtTwentyOne) {
    sim::SimWorld world;  // code page 932: kana and kanji are two columns wide
    sim::SimWindowSystem ws(world);
    const TitleCase cases[] = {
        {"memo", "memo" + std::string(20, ' ')},
        {"", std::string(24, ' ')},
        {std::string(24, 'x'), std::string(24, 'x')},
        {std::string(25, 'x'), std::string(21, 'x') + "..."},
        {Repeat("あ", 12), Repeat("あ", 12)},               // 24 columns: whole
        {Repeat("あ", 5) + "memo", Repeat("あ", 5) + "memo" + std::string(10, ' ')},
        {Repeat("あ", 30), Repeat("あ", 11) + "..."},      // 22 columns taken: the 11th starts at 20
        {std::string(20, 'a') + "あいう", std::string(20, 'a') + "あ..."},  // never half a character
        {std::string(21, 'a') + "あいう", std::string(21, 'a') + "..."},
    };
    for (const TitleCase& c : cases) {
        WindowEntry w;
        w.Title = c.title;
        w.ClassName = "Cls";
        w.ExeName = "a.exe";
        EXPECT_EQ(WindowRowText(ws, w), " \"" + c.shown + "\"  (Cls/a.exe)") << c.title;
    }
    WindowEntry top;
    top.Title = "t";
    top.Flags = FlagTopmost;
    // A topmost window has "+" where other rows start with a space.
    EXPECT_EQ(WindowRowText(ws, top).substr(0, 3), "+\"t");
}

TEST(WindowRows, AnsiWidthAndLeftCountDoubleByteCharactersAsTwo) {
    sim::SimWorld world;
    sim::SimWindowSystem ws(world);
    EXPECT_EQ(AnsiWidth(ws, "aあb漢"), 6);
    // A character is taken when it starts before the limit. With limit 2, "あ" starts at column 1
    // and is taken whole, so the result is 3 columns wide; with limit 1 it is left out.
    EXPECT_EQ(AnsiLeft(ws, "aあb漢", 2), "aあ");
    EXPECT_EQ(AnsiLeft(ws, "aあb漢", 1), "a");
    EXPECT_EQ(AnsiLeft(ws, "aあb漢", 6), "aあb漢");
    EXPECT_EQ(AnsiLeft(ws, "ab", 0), "");
}

struct RowCase {
    std::string row;
    bool withPlace;
    RuleEntry entry;
};

TEST(RuleRows, RowsAndEntriesConvertBothWays) {
    const RowCase cases[] = {
        {"*Notepad", false, {"Notepad", kTrue16, 0, 0}},
        {" a:b", false, {"a:b", kFalse16, 0, 0}},
        {"*memo:300,-20", true, {"memo", kTrue16, 300, -20}},
        {" title: with colon:10,20", true, {"title: with colon", kFalse16, 10, 20}},
        {"*w:2.5,3.5", true, {"w", kTrue16, 2, 4}},  // halves to even
        {"*w:x,", true, {"w", kTrue16, 0, 0}},
    };
    for (const RowCase& c : cases) {
        // "*" marks an enabled entry and a space a disabled one. With a place, the last colon
        // splits text from coordinates, so "title: with colon:10,20" keeps its first colon.
        EXPECT_EQ(RuleFromRow(c.row, c.withPlace), c.entry) << c.row;
    }
    EXPECT_EQ(RuleRowText({"memo", kTrue16, 300, -20}, true), "*memo:300,-20");
    // Without a place the coordinates 5, 5 are dropped from the row.
    EXPECT_EQ(RuleRowText({"Cls", kFalse16, 5, 5}, false), " Cls");
}

}  // namespace
}  // namespace orv
