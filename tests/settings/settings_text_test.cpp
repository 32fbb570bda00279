/*
 * Checks how settings text is read, corrected and written back, and how a number is taken from the
 * start of a value. The tests work through a Model, which holds the settings and the rule rows:
 * Read fills them from text and reports success or the failing line, and Write turns them back
 * into text. Inputs go in as literal strings, so a test can look both at the state after Read and
 * at the text that Write gives for it. The last two tests call the number parser directly, whose
 * results decide whether a value loads, is rounded or makes the read fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "settings/settings_number.h"
#include "tests/settings/settings_fixture.h"

namespace orv {
namespace {

using test::CrLf;
using test::Model;

TEST(SettingsText, DefaultsWriteTheFirstStartFile) {
    Model m;
    EXPECT_EQ(m.Write(), test::DefaultFileText());
}

// The defaults live in the key table; the record's own initialisers must not
// drift from it, since code that never ran the defaults procedure sees them.
TEST(SettingsText, TableDefaultsMatchTheRecordInitialisers) {
    Settings fromTable;
    // These three fields are set off their defaults first. If the table had no default for hMulti,
    // the 99 would survive and show up in the written text.
    fromTable.hMulti = 99;
    fromTable.DeskColor = 0;
    fromTable.JumpKeyCode[4] = 0;
    SetTableDefaults(fromTable, 0, 0);
    const Settings plain;
    // Comparing the written text checks all the keys it contains at once, so a new key needs no
    // line of its own here.
    EXPECT_EQ(WriteSettingsText(fromTable, {}, 2), WriteSettingsText(plain, {}, 2));
    EXPECT_EQ(fromTable.FrameGradient, 1);
}

// Fields are given values that differ from a fresh record, so a reset would be noticed. Only the
// icon position is expected to come from the two arguments.
TEST(SettingsText, DefaultsLeaveWhatTheProcedureMustNotTouch) {
    Settings s;
    s.OutWindow = 1;
    s.JumpKeyX[2] = 3;
    s.KeptLines = {"x"};
    s.KeepMarker = true;
    SetTableDefaults(s, 150, 300);
    EXPECT_EQ(s.OutWindow, 1);
    EXPECT_EQ(s.JumpKeyX[2], 3);
    EXPECT_EQ(s.KeptLines.size(), 1u);
    EXPECT_TRUE(s.KeepMarker);
    EXPECT_EQ(s.IconLeft, 150);
    EXPECT_EQ(s.IconTop, 300);
}

// One row of the reader table: input is read into a fresh Model, check looks at the result, and
// writtenLine, unless empty, must then turn up in the text written back.
struct ReadCase {
    const char* name;
    std::string input;
    std::function<void(const Model&)> check;
    std::string writtenLine = {};  // must appear in the saved file, with its CR LF
    // The default counts as a system with layered windows: AnimationType=1 stays 1 with it, and
    // becomes 0 only in the case that passes false.
    ReadOptions options = {};
};

// Puts a bar after every kept line, so one string comparison covers number, order and blanks:
// lines a and b give "a|b|", and no lines give an empty string.
std::string KeptOf(const Model& m) {
    std::string all;
    for (const std::string& k : m.settings.KeptLines) all += k + "|";
    return all;
}

TEST(SettingsText, ReaderCases) {
    const std::string unknown65 = [] {
        std::string t;
        for (int i = 1; i <= 65; ++i) t += "note" + std::to_string(i) + "\r\n";
        return t;
    }();
    // Numbers outside a key's range are not all corrected alike. Transparency=32767 comes down to
    // its nearest limit, 100, but Interval=54 and Interval=5001 both become 500, not 55 or 5000.
    const ReadCase cases[] = {
        {"key in any case", "HMULTI=4", [](const Model& m) { EXPECT_EQ(m.settings.hMulti, 4); }, "hMulti=4"},
        {"leading blank is not a key", " hMulti=4",
         [](const Model& m) {
             EXPECT_EQ(m.settings.hMulti, 3);
             EXPECT_EQ(KeptOf(m), " hMulti=4|");
         },
         " hMulti=4"},
        {"sections are not checked", "[Map View]\r\nvMulti=5", [](const Model& m) { EXPECT_EQ(m.settings.vMulti, 5); }},
        // "hmulti" alone reads as 0, which is then raised to one page.
        {"line without = is all key, own case", "hmulti\r\nVMULTI",
         [](const Model& m) {
             EXPECT_EQ(m.settings.hMulti, 1);
             // The bare upper-case key is not recognised, although the bare lower-case one above
             // is. vMulti therefore keeps its default of 3 and the line is kept as unknown text.
             EXPECT_EQ(m.settings.vMulti, 3);
             EXPECT_EQ(KeptOf(m), "VMULTI|");
         }},
        {"leading number of the value", "VpA=7 ticks\r\nVpD=  1.5e1x\r\nTransparency=",
         [](const Model& m) {
             EXPECT_EQ(m.settings.VpA, 7);
             // Blanks before the number are skipped and the exponent counts: 1.5e1 is 15, and the
             // x after it is ignored.
             EXPECT_EQ(m.settings.VpD, 15);
             EXPECT_EQ(m.settings.Transparency, 25);  // 0, raised to the lowest opacity
         }},
        {"halves to even", "hMulti=2.5\r\nvMulti=3.5\r\nVpA=-0.5",
         [](const Model& m) {
             // 2.5 lies halfway between 2 and 3 and goes to the even 2, while 3.5 goes to 4. Plain
             // rounding up would give 3 here.
             EXPECT_EQ(m.settings.hMulti, 2);
             EXPECT_EQ(m.settings.vMulti, 4);
             EXPECT_EQ(m.settings.VpA, 0);
         }},
        // The largest numbers of each form still load; then they come into
        // their keys' ranges (15 twips per pixel over the 16-bit pixel range).
        {"16-bit and 32-bit limits", "Transparency=32767\r\nVpA=-32768.5\r\nMapWidth=2147483647\r\nMapTop=-2147483648",
         [](const Model& m) {
             EXPECT_EQ(m.settings.Transparency, 100);
             // Rounding comes before the 16-bit check: -32768.5 goes to the even -32768, which
             // just fits, and is then raised to 0.
             EXPECT_EQ(m.settings.VpA, 0);
             EXPECT_EQ(m.settings.MapWidth, 32767 * 15);
             EXPECT_EQ(m.settings.MapTop, -32767 * 15);
         }},
        {"the back key", "Key_BACK=70", [](const Model& m) { EXPECT_EQ(m.settings.Key_BACK, 70); }, "Key_BACK=70"},
        {"a file without the back key has B", "Key_MENU=77",
         [](const Model& m) { EXPECT_EQ(m.settings.Key_BACK, 66); }, "Key_BACK=66"},
        {"Pull 12 gives 16", "Pull=12", [](const Model& m) { EXPECT_EQ(m.pullUnits, 2); }, "Pull=16"},
        {"Pull 20 gives 16", "Pull=20", [](const Model& m) { EXPECT_EQ(m.pullUnits, 2); }, "Pull=16"},
        {"Pull 24 gives 24", "Pull=24", [](const Model& m) { EXPECT_EQ(m.pullUnits, 3); }, "Pull=24"},
        {"colour text reads blue green red", "DeskColor=FF\r\nframecolor=a0b0c0",
         [](const Model& m) {
             // The last two digits are red. FF stands for 0000FF, pure red, and a0b0c0 is blue A0,
             // green B0, red C0.
             EXPECT_EQ(m.settings.DeskColor, Rgb(0xFF, 0, 0));
             EXPECT_EQ(m.settings.FrameColor, Rgb(0xC0, 0xB0, 0xA0));
         },
         "DeskColor=0000FF"},
        {"colour above 24 bits is cut", "SplitColor=80000001",
         [](const Model& m) { EXPECT_EQ(m.settings.SplitColor, 0x000001u); }, "SplitColor=000001"},
        {"Interval 30", "Interval=30", [](const Model& m) { EXPECT_EQ(m.settings.Interval, 500); }},
        {"Interval 9000", "Interval=9000", [](const Model& m) { EXPECT_EQ(m.settings.Interval, 500); }},
        {"Interval 54 and 5001", "Interval=54", [](const Model& m) { EXPECT_EQ(m.settings.Interval, 500); }},
        {"Interval 5001", "Interval=5001", [](const Model& m) { EXPECT_EQ(m.settings.Interval, 500); }},
        {"Interval 55 kept", "Interval=55", [](const Model& m) { EXPECT_EQ(m.settings.Interval, 55); }},
        {"Interval 5000 kept", "Interval=5000", [](const Model& m) { EXPECT_EQ(m.settings.Interval, 5000); }},
        {"Interval 300 kept", "Interval=300", [](const Model& m) { EXPECT_EQ(m.settings.Interval, 300); },
         "Interval=300"},
        {"hotkeys need a modifier", "KeyMask=0\r\nKeyEnabled=1", [](const Model& m) { EXPECT_EQ(m.settings.KeyEnabled, 0); },
         "KeyEnabled=0"},
        {"hotkeys off stay off without modifier", "KeyMask=0\r\nKeyEnabled=0",
         [](const Model& m) { EXPECT_EQ(m.settings.KeyEnabled, 0); }},
        // The hotkeys test for non-zero: 2 is on, and needs a modifier as 1 does.
        {"a flag of 2 is on", "KeyMask=0\r\nKeyEnabled=2", [](const Model& m) { EXPECT_EQ(m.settings.KeyEnabled, 0); },
         "KeyEnabled=0"},
        {"Win alone scrolls with Ctrl", "MoveMask=8", [](const Model& m) { EXPECT_EQ(m.settings.MoveMask, 10); },
         "MoveMask=10"},
        {"jump keys clamped to the pages", "hMulti=3\r\nJumpKey4=7,-2\r\nJumpKey5=-1,9",
         [](const Model& m) {
             EXPECT_EQ(m.settings.JumpKeyX[4], 3);
             EXPECT_EQ(m.settings.JumpKeyY[4], 0);
             EXPECT_EQ(m.settings.JumpKeyX[5], 0);
             // The input sets no vMulti, so the default of 3 is the upper limit for y and 9
             // becomes 3.
             EXPECT_EQ(m.settings.JumpKeyY[5], 3);
         },
         "JumpKeyCode4=52\r\nJumpKey4=3,0"},
        {"jump key code", "jumpkeycode3=65", [](const Model& m) { EXPECT_EQ(m.settings.JumpKeyCode[3], 65); },
         "JumpKeyCode3=65"},
        {"jump keys beyond the ten are dropped", "JumpKeyCode12=5\r\nJumpKey10=1,1",
         [](const Model& m) {
             EXPECT_EQ(m.settings.JumpKeyCode, Settings{}.JumpKeyCode);
             // The two lines are recognised as jump keys and dropped, so they must not reappear
             // among the unknown lines either.
             EXPECT_EQ(KeptOf(m), "");
         }},
        {"no fading without layered windows", "AnimationType=1",
         [](const Model& m) { EXPECT_EQ(m.settings.AnimationType, 0); }, "AnimationType=0", ReadOptions{false}},
        {"fading with layered windows", "AnimationType=1",
         [](const Model& m) { EXPECT_EQ(m.settings.AnimationType, 1); }},
        {"disabled pattern entry", ";StayName=?_editor:0,0",
         [](const Model& m) {
             EXPECT_EQ(m.Row("StayName")[0], (RuleEntry{"?_editor", kFalse16, 0, 0}));
         },
         ";StayName=?_editor:0,0"},
        {"title with : and ,", "PosName=a:b,c:10,20",
         [](const Model& m) { EXPECT_EQ(m.Row("PosName")[0], (RuleEntry{"a:b,c", kTrue16, 10, 20})); },
         "PosName=a:b,c:10,20"},
        {"user exclusions follow the built-ins", "FixedClass=Notepad\r\n;fixedname=Untitled",
         [](const Model& m) {
             // Index 15 is the first place after the built-in entries 0 to 14. Only the user's
             // entry is written back: the expected text has Notepad directly below the heading.
             EXPECT_EQ(m.Row("FixedClass")[15], (RuleEntry{"Notepad", kTrue16, 0, 0}));
             EXPECT_EQ(m.Row("FixedClass")[0].Text, "BaseBar");
             EXPECT_EQ(m.Row("FixedName")[kBuiltInFixedName], (RuleEntry{"Untitled", kFalse16, 0, 0}));
         },
         "[Per Window Controls]\r\nFixedClass=Notepad\r\n;FixedName=Untitled\r\n"},
        {"empty text ends its row", "FixedName=one\r\nFixedName=\r\nFixedName=later\r\nPosClass=:1,2\r\nPosClass=x:3,4",
         [](const Model& m) {
             EXPECT_EQ(RowLength(m.Row("FixedName")), kBuiltInFixedName + 1);
             EXPECT_EQ(RowLength(m.Row("PosClass")), 0);
             // Searches the whole row, so an entry stored anywhere behind the end would be found
             // too.
             for (const RuleEntry& e : m.Row("FixedName")) EXPECT_NE(e.Text, "later");
         },
         "[Per Window Controls]\r\nFixedName=one\r\n"},
        {"marker", "a\r\n(^^;)\r\nb",
         [](const Model& m) {
             EXPECT_TRUE(m.settings.KeepMarker);
             EXPECT_EQ(KeptOf(m), "a|b|");
         },
         "\r\na\r\nb\r\n\r\n(^^;)"},
        {"headings, $ lines and blank lines are not kept", "[Foo]\r\n$bar\r\n   \r\n\r\n\tx",
         [](const Model& m) { EXPECT_EQ(KeptOf(m), "\tx|"); }},
        {"65 unknown lines all kept", unknown65,
         [](const Model& m) {
             // The assertion guards front() and back() against an empty list. It leaves only this
             // lambda, so the loop goes on to the write check.
             ASSERT_EQ(m.settings.KeptLines.size(), 65u);
             EXPECT_EQ(m.settings.KeptLines.front(), "note1");
             EXPECT_EQ(m.settings.KeptLines.back(), "note65");
         },
         "note64\r\nnote65"},
        {"lone CR and LF end lines too", "hMulti=5\nvMulti=6\rVpA=7",
         [](const Model& m) {
             EXPECT_EQ(m.settings.hMulti, 5);
             EXPECT_EQ(m.settings.vMulti, 6);
             EXPECT_EQ(m.settings.VpA, 7);
         }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        const ReadResult r = m.Read(c.input, c.options);
        // A failed read ends the whole test here, and the remaining cases are not run.
        ASSERT_TRUE(r.ok) << r.reason << " at line " << r.line;
        c.check(m);
        if (!c.writtenLine.empty()) {
            // The added line end stops a longer value from matching: Pull=16 is not found in
            // Pull=160.
            EXPECT_NE(m.Write().find(c.writtenLine + "\r\n"), std::string::npos) << m.Write();
        }
    }
}

TEST(SettingsText, RowTakesAtMost127EntriesFromTheFile) {
    std::string text;
    for (int i = 0; i < 130; ++i) text += "PosClass=c" + std::to_string(i) + ":1,2\r\nFixedClass=f" + std::to_string(i) + "\r\n";
    Model m;
    ASSERT_TRUE(m.Read(text).ok);
    // Entries c0 to c126 fill the row. The last three are dropped without making the read fail.
    EXPECT_EQ(RowLength(m.Row("PosClass")), 127);
    EXPECT_EQ(m.Row("PosClass")[126].Text, "c126");
    EXPECT_EQ(RowLength(m.Row("FixedClass")), 127);
    // The 15 built-in entries count towards the 127, which leaves room for 112 from the file, f0
    // to f111.
    EXPECT_EQ(m.Row("FixedClass")[126].Text, "f111");
}

TEST(SettingsText, FailuresNameTheLine) {
    struct Failure {
        std::string input;
        int line;
    };
    // A value too big for its number form fails the read, whereas one that fits but is out of
    // range is merely corrected. VpA=32767.5 fails because it rounds to the even 32768, one above
    // the 16-bit limit.
    const Failure cases[] = {
        {"hMulti=4\r\nPosClass=Notepad", 2},
        // After an entry that ends its row, later lines of the row still count.
        {"PosClass=:1,2\r\nPosClass=Notepad", 2},
        {"StayName=:0,0\r\nStayName=a:1e10,0", 2},
        {"JumpKey3=2", 1},
        {"StayClass=a,1:2", 1},
        {"hMulti=32768", 1},
        {"VpA=32767.5", 1},
        {"Transparency=1e400", 1},
        {"MapWidth=2147483648", 1},
        {"PosClass=x:1e10,0", 1},
        {"DeskColor=", 1},
        {"DeskColor=12G", 1},
        {"DeskColor=123456789", 1},
        {"deskcolor", 1},
        {"JumpKeyCode1=70000", 1},
        {"a\r\nb\r\nc\nJumpKey1=1,99999", 4},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.input);
        Model m;
        const ReadResult r = m.Read(c.input);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.line, c.line);
    }
}

// What was read before the failing line stays: the defaults procedure that
// follows resets the settings but not rule entries or jump keys.
TEST(SettingsText, BrokenFileKeepsWhatCameBefore) {
    std::string text = "PosClass=Early:1,2\r\nJumpKey2=1,1\r\nnote\r\n";
    for (int i = 4; i < 30; ++i) text += "\r\n";
    text += "PosClass=Notepad\r\nPosClass=Late:3,4\r\n";
    Model m;
    const ReadResult r = m.Read(text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 30);
    EXPECT_EQ(m.Row("PosClass")[0].Text, "Early");
    // Late is well formed but stands after the faulty line, where reading has already stopped.
    EXPECT_EQ(RowLength(m.Row("PosClass")), 1);
    EXPECT_EQ(m.settings.JumpKeyX[2], 1);
    EXPECT_EQ(m.settings.KeptLines, std::vector<std::string>{"note"});
}

TEST(SettingsText, WriteReadWriteIsStable) {
    const std::string rich = CrLf(
        "hMulti=5\nvMulti=2\nPull=32\nInterval=1000\nIconLeft=-1500\nMapTop=-30\nDeskColor=123456\n"
        "KeyMask=9\nJumpKeyCode7=120\nJumpKey7=2,2\nJumpKey1=0,1\n"
        "FixedClass=Notepad\n;FixedName=Title, with: marks\nPosClass=A:-100,200\n;PosName=x:y:1,2\n"
        "StayClass=?=Edit:3,4\nStayName=?_word:5,6\nSolidClass=S:640,480\nSolidName=T:1,1\n"
        " kept line\n(^^;)\nsomething=else\n");
    Model first;
    ASSERT_TRUE(first.Read(rich).ok);
    const std::string written = first.Write();
    Model second;
    ASSERT_TRUE(second.Read(written).ok);
    // The comparison is with the first written text, not with the input, because writing may
    // reorder lines: the marker moves behind the kept lines.
    EXPECT_EQ(second.Write(), written);
    EXPECT_EQ(second.rules, first.rules);
    EXPECT_EQ(second.settings.KeptLines, (std::vector<std::string>{" kept line", "something=else"}));
    // Pull is held in steps of 8, so 32 is 4 units. In the reader cases 12 is 1.5 steps and 20 is
    // 2.5; both go to the even 2 and are written as 16.
    EXPECT_EQ(second.pullUnits, 4);
}

// Parsing stops at the first character that cannot continue a decimal number. An exponent without
// digits is left out, so "2e+" is 2, and "0x10" gives 0 because hexadecimal is not read.
TEST(SettingsNumber, LeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0},      {"abc", 0},      {"  12", 12},  {"\t-3x", -3}, {"+4", 4},    {"1.5.5", 1.5},
        {".25", 0.25}, {"-.5", -0.5}, {"1e3", 1000}, {"1E-2", 0.01}, {"2e", 2},    {"2e+", 2},
        {"3.e1", 30}, {"-", 0},       {".", 0},      {"1 2", 1},    {"0x10", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}

TEST(SettingsNumber, BeyondADoubleIsHugeOrZero) {
    EXPECT_EQ(LeadingNumber("1e400"), HUGE_VAL);
    EXPECT_EQ(LeadingNumber("-1e400"), -HUGE_VAL);
    EXPECT_EQ(LeadingNumber("1" + std::string(400, '0')), HUGE_VAL);
    EXPECT_EQ(LeadingNumber("1e-400"), 0);
    // This is 10 to the power -401, far below the smallest double, so it becomes 0 although no
    // exponent is written.
    EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0);
    // The value is 1e397, still above the largest double of about 1.8e308, so the small leading
    // part does not bring it back into range.
    EXPECT_EQ(LeadingNumber("0.001e400"), HUGE_VAL);
    // A huge result converts to no value at all, while one that shrank to 0 is an ordinary 0 and
    // fits.
    EXPECT_FALSE(ToInt16(LeadingNumber("1e400")));
    EXPECT_EQ(ToInt16(LeadingNumber("1e-400")), 0);
}

}  // namespace
}  // namespace orv
