// Values from a hand-edited or damaged file are brought into the ranges the
// options dialog allows, each with one log line naming its key, and the
// other settings of the file stay as written.

#include <gtest/gtest.h>

#include <functional>

#include "tests/settings/settings_fixture.h"

namespace orv {
namespace {

using test::CrLf;
using test::Model;

// One damaged line and what must come of it at each stage: the value in memory, the key in the log
// and the text of the next save. These can differ: Pull=0 is held as 1 but written as Pull=8, and
// a bad column in JumpKey1 is logged under "JumpKey1 column".
struct RangeCase {
    const char* name;
    std::string line;          // read after "vMulti=5" and before "VpA=9"
    std::function<int64_t(const Model&)> value;
    int64_t expected;
    const char* loggedKey;     // the key the one log line names
    std::string writtenLine;   // as the next save writes it
};

// The model holds the move step in units of 8: 1 is written as Pull=8 and 4 as Pull=32.
int16_t Pull(const Model& m) { return m.pullUnits; }

TEST(SettingsRange, OutOfRangeValuesComeIntoRangeWithOneLogLine) {
    // Not every value goes to the nearest end: the flag rows turn both 5 and -1 into 1, while
    // Mikire=-1 becomes 0. Masks lose their unknown bits: 22 is 10110 in binary and keeps 110,
    // which is 6; -1 has every bit set and keeps 0x107, which is 263. In a pair only the bad half
    // changes, so JumpKey1=12,1 becomes 3,1.
    const RangeCase cases[] = {
        {"grid of 0", "hMulti=0", [](const Model& m) { return m.settings.hMulti; }, 1, "hMulti", "hMulti=1"},
        {"negative grid", "hMulti=-3", [](const Model& m) { return m.settings.hMulti; }, 1, "hMulti", "hMulti=1"},
        {"grid of 1000", "hMulti=1000", [](const Model& m) { return m.settings.hMulti; }, 10, "hMulti", "hMulti=10"},
        {"grid rows too", "vMulti=11", [](const Model& m) { return m.settings.vMulti; }, 10, "vMulti", "vMulti=10"},
        {"initial position", "InitPos=5", [](const Model& m) { return m.settings.InitPos; }, 1, "InitPos", "InitPos=1"},
        {"mascot mode", "Mikire=-1", [](const Model& m) { return m.settings.Mikire; }, 0, "Mikire", "Mikire=0"},
        {"window marks", "WindowFrames=7", [](const Model& m) { return m.settings.WindowFrames; }, 2, "WindowFrames",
         "WindowFrames=2"},
        {"animation", "AnimationType=2", [](const Model& m) { return m.settings.AnimationType; }, 1, "AnimationType",
         "AnimationType=1"},
        {"opacity below", "Transparency=10", [](const Model& m) { return m.settings.Transparency; }, 25, "Transparency",
         "Transparency=25"},
        {"opacity above", "Transparency=101", [](const Model& m) { return m.settings.Transparency; }, 100,
         "Transparency", "Transparency=100"},
        {"negative wait", "VpD=-15", [](const Model& m) { return m.settings.VpD; }, 0, "VpD", "VpD=0"},
        {"poll interval", "Interval=30", [](const Model& m) { return m.settings.Interval; }, 500, "Interval",
         "Interval=500"},
        {"flag beyond 1", "TopMost=5", [](const Model& m) { return m.settings.TopMost; }, 1, "TopMost", "TopMost=1"},
        {"negative flag", "IconVis=-1", [](const Model& m) { return m.settings.IconVis; }, 1, "IconVis", "IconVis=1"},
        {"unknown modifier bits", "KeyMask=22", [](const Model& m) { return m.settings.KeyMask; }, 6, "KeyMask",
         "KeyMask=6"},
        {"page modifiers keep their off bit", "PageMask=-1", [](const Model& m) { return m.settings.PageMask; }, 0x107,
         "PageMask", "PageMask=263"},
        {"key code", "Key_UP=300", [](const Model& m) { return m.settings.Key_UP; }, 255, "Key_UP", "Key_UP=255"},
        {"jump key code", "JumpKeyCode2=-5", [](const Model& m) { return m.settings.JumpKeyCode[2]; }, 0,
         "JumpKeyCode2", "JumpKeyCode2=0"},
        {"jump column beyond the grid", "JumpKey1=12,1", [](const Model& m) { return m.settings.JumpKeyX[1]; }, 3,
         "JumpKey1 column", "JumpKey1=3,1"},
        {"colour of 25 bits", "DeskColor=1FFFFFF", [](const Model& m) { return m.settings.DeskColor; }, 0xFFFFFF,
         "DeskColor", "DeskColor=FFFFFF"},
        {"move step of 0", "Pull=0", Pull, 1, "Pull", "Pull=8"},
        {"move step beyond the list", "Pull=64", Pull, 4, "Pull", "Pull=32"},
        {"huge map", "MapWidth=2000000000", [](const Model& m) { return m.settings.MapWidth; }, 32767 * 15, "MapWidth",
         "MapWidth=491505"},
        {"placement beyond the window system", "PosClass=x:2000000000,-5",
         [](const Model& m) { return m.Row("PosClass")[0].X; }, 32767, "PosClass", "PosClass=x:32767,-5"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        // The good lines on both sides show that a bad value neither ends the reading nor disturbs
        // what was read before it.
        const ReadResult r = m.Read("vMulti=5\r\n" + c.line + "\r\nVpA=9\r\n");
        ASSERT_TRUE(r.ok) << r.reason;
        EXPECT_EQ(c.value(m), c.expected);
        ASSERT_EQ(r.corrections.size(), 1u);
        EXPECT_EQ(r.corrections[0].rfind(std::string("settings: ") + c.loggedKey + "=", 0), 0u) << r.corrections[0];
        // In the vMulti row the line being tried comes after vMulti=5 and replaces it, so 5 is no
        // longer the value to expect.
        if (std::string_view(c.loggedKey) != "vMulti") {
            EXPECT_EQ(m.settings.vMulti, 5);
        }
        EXPECT_EQ(m.settings.VpA, 9);
        // The line ends on both sides keep hMulti=1 from being found inside hMulti=10.
        EXPECT_NE(m.Write().find("\r\n" + c.writtenLine + "\r\n"), std::string::npos);
    }
}

// A file cut right after "hMulti=": the empty value reads as 0, which is no grid.
TEST(SettingsRange, FileCutAfterTheGridKey) {
    Model m;
    // The cut line has no line end and must still be read. The log shows the 0 that the empty text
    // was taken for, not a blank.
    const ReadResult r = m.Read("vMulti=4\r\nhMulti=");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(m.settings.hMulti, 1);
    EXPECT_EQ(m.settings.vMulti, 4);
    EXPECT_EQ(r.corrections, std::vector<std::string>{"settings: hMulti=0 is out of range, 1 used"});
}

TEST(SettingsRange, ValuesInRangeAreNotLogged) {
    Model m;
    const ReadResult r = m.Read(test::DefaultFileText());
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.corrections.empty());
    // The ends of a range count as inside it: hMulti=10, Transparency=25 and Pull=8 are values
    // that bad input is brought to in the cases above, so they must pass without a log line.
    const ReadResult edges = m.Read(CrLf("hMulti=10\nvMulti=1\nTransparency=25\nPageMask=257\nInterval=5000\nPull=8\n"));
    EXPECT_TRUE(edges.corrections.empty());
}

// Whatever memory holds, the file gets only values its reader accepts as they are.
TEST(SettingsRange, WriterKeepsToTheRanges) {
    Model m;
    // Set directly, past the reader's checks. Model::Write is const, so the limits are applied to
    // the text alone and the model keeps its 0, 400, 3 and 4096.
    m.settings.hMulti = 0;
    m.settings.Transparency = 400;
    m.settings.TopMost = 3;
    m.pullUnits = 4096;
    const std::string text = m.Write();
    for (const char* line : {"\r\nhMulti=1\r\n", "\r\nTransparency=100\r\n", "\r\nTopMost=1\r\n", "\r\nPull=32\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    Model back;
    // Reading the whole text back also covers the keys not listed above: a written value that the
    // reader had to correct would show here.
    EXPECT_TRUE(back.Read(text).corrections.empty());
}

// Every table key's range holds its own default.
TEST(SettingsRange, DefaultsLieInTheirRanges) {
    for (const SettingKey& key : SettingKeys()) {
        SCOPED_TRACE(key.key);
        // Other keys do not take their default from the table, so their defaultValue is not held
        // to the range here.
        if (key.defaultFrom == DefaultFrom::Table) {
            EXPECT_TRUE(key.range.Holds(key.defaultValue));
        }
    }
}

// Rows of the rule table hold 127 entries from the file; the rest are kept
// for the next save and reported.
TEST(SettingsRange, RuleLinesBeyondTheRowAreKeptAndReported) {
    std::string text;
    // c0 to c126 fill the 127 places, which leaves c127 and c128 over.
    for (int i = 0; i < 129; ++i) text += "PosClass=c" + std::to_string(i) + ":1,2\r\n";
    text += "note\r\n;FixedName=t\r\n";
    Model m;
    const ReadResult r = m.Read(text);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(RowLength(m.Row("PosClass")), 127);
    EXPECT_EQ(r.rulesNotLoaded, (std::vector<std::string>{"PosClass=c127:1,2", "PosClass=c128:1,2"}));
    // The line "note" is kept as unknown, but ;FixedName=t is absent here: it was taken as a rule
    // entry, and the save puts it back with its semicolon, ahead of PosClass although it was read
    // last.
    EXPECT_EQ(m.settings.KeptLines, (std::vector<std::string>{"PosClass=c127:1,2", "PosClass=c128:1,2", "note"}));
    const std::string written = m.Write();
    EXPECT_NE(written.find("\r\n;FixedName=t\r\nPosClass=c0:1,2\r\n"), std::string::npos);
    // The kept lines follow the last loaded rule, so the next reading fills the row with the same
    // 127 entries before it meets c127.
    EXPECT_NE(written.find("\r\nPosClass=c126:1,2\r\n\r\nPosClass=c127:1,2\r\nPosClass=c128:1,2\r\nnote\r\n"),
              std::string::npos);
    // The next load finds the same: nothing lost, the same two reported.
    Model again;
    EXPECT_EQ(again.Read(written).rulesNotLoaded, r.rulesNotLoaded);
    EXPECT_EQ(again.Write(), written);
}

TEST(SettingsRange, UnknownLinesAreKeptUpToTheLimit) {
    const std::string line(1000, 'x');
    std::string text;
    // The division rounds down, so fit is the number of whole lines within the limit, and the
    // three lines beyond it are the ones to be counted as not kept. Going over the limit must not
    // fail the read.
    const size_t fit = kKeptTextLimit / line.size();
    for (size_t i = 0; i < fit + 3; ++i) text += line + "\r\n";
    Model m;
    const ReadResult r = m.Read(text);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(m.settings.KeptLines.size(), fit);
    EXPECT_EQ(r.linesNotKept, 3u);
    Model few;
    EXPECT_EQ(few.Read("a\r\nb\r\n").linesNotKept, 0u);
}

}  // namespace
}  // namespace orv
