// The page journal's text: what it holds, one canonical form, and no trust in
// anything but a whole journal of this program.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "core/page_journal.h"

namespace orv {
namespace {

// FNV-1a, 32 bits, written here from its definition so the fixtures below do
// not take the checksum from the code under test.
std::string WithChecksum(const std::string& body, size_t windows) {
    // An empty body would leave this start value as the hash. The type has to be unsigned and 32
    // bits wide, because the products below wrap modulo 2^32.
    uint32_t hash = 2166136261u;
    for (const char c : body) {
        // Without the cast a char that is signed would extend its sign: the first byte of "メ",
        // 0xE3, would flip the upper 24 bits of the hash too, and the UTF-8 fixture would get
        // another checksum.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Eight hex digits and the closing zero; %08x keeps leading zeros, so the checksum has one
    // width.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    // The hash covers the body alone, not this end line. The window count comes from the caller
    // and is not checked here, which lets a test state a wrong one under a correct checksum.
    return body + "end " + std::to_string(windows) + " " + hex + "\n";
}

// The lines every body needs, in the order the reader demands. "view" holds the mode, then the x
// and y of viewPos, initialViewPos and viewOffset; "screen" holds width, height and the top of the
// work area. The last line ends with a line feed, so tests can append further lines directly.
const std::string kHeader =
    "Orvane page journal 1\n"
    "owner 4100\n"
    "state open\n"
    "view 0 2048 768 1024 768 1024 0\n"
    "screen 1024 768 30\n";

TEST(PageJournal, ReadsAHandMadeJournalAndWritesItBackByteForByte) {
    // The three entries cover the edges of the form: a negative coordinate, the largest 32-bit
    // process id, an executable with no name, escaped characters, a minimized window with an empty
    // rectangle, and a class name outside ASCII.
    const std::string text = WithChecksum(kHeader +
                                              "window 0002001a 1000 normal -924 100 -684 260 notepad.exe Notepad\n"
                                              "window 7fff0000 4294967295 maximized -4 -4 1028 772 % My%20Class%25\n"
                                              "window 00000002 77 minimized 0 0 0 0 tab%09.exe メモ帳\n",
                                          3);
    Journal j;
    ASSERT_TRUE(ReadJournal(text, j));
    EXPECT_EQ(j.ownerProcessId, 4100u);
    EXPECT_FALSE(j.closed);
    EXPECT_EQ(j.mode, 0);
    EXPECT_EQ(j.viewPos, (Point{2048, 768}));
    EXPECT_EQ(j.initialViewPos, (Point{1024, 768}));
    EXPECT_EQ(j.viewOffset, (Point{1024, 0}));
    EXPECT_EQ(j.screen, (Size{1024, 768}));
    EXPECT_EQ(j.workAreaTop, 30);
    ASSERT_EQ(j.windows.size(), 3u);
    // The handle is read as eight hex digits, the process id as decimal.
    EXPECT_EQ(j.windows[0], (JournalWindow{0x2001a, 1000, "notepad.exe", "Notepad", ShowState::Normal, {-924, 100, -684, 260}}));
    // A lone "%" stands for an empty name, since a field left out would shift the words after it.
    // Within a name, %20 gives the blank and %25 the percent sign.
    EXPECT_EQ(j.windows[1], (JournalWindow{0x7fff0000, 4294967295u, "", "My Class%", ShowState::Maximized, {-4, -4, 1028, 772}}));
    // Only blanks, controls, DEL and '%' are escaped; UTF-8 travels as it is.
    EXPECT_EQ(j.windows[2].exeName, "tab\t.exe");
    EXPECT_EQ(j.windows[2].className, "メモ帳");
    EXPECT_EQ(j.windows[2].show, ShowState::Minimized);
    // Equal bytes, not just equal fields: this fails if the writer pads, orders or escapes
    // anything differently from the text that was read.
    EXPECT_EQ(WriteJournal(j), text);
}

// The grid, the work area and the windows the program hid came later; an
// older journal without them still reads (the test above).
TEST(PageJournal, ReadsTheGridTheWorkAreaAndHiddenWindows) {
    // Both optional lines stand between "screen" and the first window, the grid before the work
    // area.
    const std::string text = WithChecksum(kHeader +
                                              "grid 3 2\n"
                                              "workarea 0 30 1024 748\n"
                                              "window 0002001a 1000 hidden 1124 100 1364 260 clock.exe Clock\n",
                                          1);
    Journal j;
    ASSERT_TRUE(ReadJournal(text, j));
    EXPECT_EQ(j.grid, (Size{3, 2}));
    EXPECT_EQ(j.workArea, (Rect{0, 30, 1024, 748}));
    ASSERT_EQ(j.windows.size(), 1u);
    EXPECT_EQ(j.windows[0].show, ShowState::Hidden);
    EXPECT_EQ(WriteJournal(j), text);
    // In turn: a grid without its work area, a grid of no columns, a work area whose right edge
    // equals its left, and the two lines swapped. Each has a correct checksum and count, so only
    // the content can be refused.
    for (const char* bad : {"grid 3 2\n", "grid 0 2\nworkarea 0 30 1024 748\n", "grid 3 2\nworkarea 0 30 0 748\n",
                            "workarea 0 30 1024 748\ngrid 3 2\n"})
        EXPECT_FALSE(ReadJournal(WithChecksum(kHeader + bad, 0), j)) << bad;
}

// Several monitors: one line each after the work area, and the page's corner
// from their bounding rectangle. A journal without them is one monitor.
TEST(PageJournal, ReadsAndWritesTheMonitorLayout) {
    // The page is 1824 wide because the monitors below lie side by side: 800 pixels from x -800 to
    // 0, and 1024 from 0 on.
    const std::string header =
        "Orvane page journal 1\n"
        "owner 4100\n"
        "state open\n"
        "view 0 1824 768 1824 768 0 0\n"
        "screen 1824 768 0\n"
        "grid 3 3\n"
        "workarea 0 0 1024 728\n";
    const std::string monitors =
        "monitor 0 0 1024 768 0 0 1024 728 primary\n"
        "monitor -800 -100 0 500 -800 -100 0 500 other\n";
    const std::string text =
        WithChecksum(header + monitors + "window 0002001a 1000 normal 2900 100 3140 260 notepad.exe Notepad\n", 1);
    Journal j;
    ASSERT_TRUE(ReadJournal(text, j));
    ASSERT_EQ(j.monitors.size(), 2u);
    // A monitor line gives the bounds, the work area and the primary flag; the 96, 96 is not in
    // the text and is what the reader fills in.
    EXPECT_EQ(j.monitors[0], (MonitorInfo{{0, 0, 1024, 768}, {0, 0, 1024, 728}, true, {96, 96}}));
    EXPECT_EQ(j.monitors[1], (MonitorInfo{{-800, -100, 0, 500}, {-800, -100, 0, 500}, false, {96, 96}}));
    // The corner is the smallest left and the smallest top of the monitors: min(0, -800) and
    // min(0, -100).
    EXPECT_EQ(DesktopOriginOf(j), (Point{-800, -100}));
    ASSERT_EQ(j.windows.size(), 1u);
    EXPECT_EQ(WriteJournal(j), text);

    Journal old;
    ASSERT_TRUE(ReadJournal(WithChecksum(header, 0), old));
    EXPECT_TRUE(old.monitors.empty());
    // With no monitor lines the corner falls back to the origin, as for a single screen.
    EXPECT_EQ(DesktopOriginOf(old), (Point{0, 0}));
    // One monitor is the screen: the writer names none, the reader takes none.
    old.monitors = {j.monitors[0]};
    EXPECT_EQ(WriteJournal(old), WithChecksum(header, 0));

    const std::string secondLine = "monitor -800 -100 0 500 -800 -100 0 500 other\n";
    const std::string windowLine = "window 0002001a 1000 normal 2900 100 3140 260 notepad.exe Notepad\n";
    const struct {
        const char* what;
        std::string body;
    } bad[] = {
        {"a single monitor line", header + secondLine},
        {"monitor lines without a grid", kHeader + monitors},
        {"a monitor after a window", header + monitors + windowLine + secondLine},
        {"neither primary nor other", header + "monitor 0 0 1024 768 0 0 1024 728 main\n" + secondLine},
        {"an empty work area", header + "monitor 0 0 1024 768 0 0 0 728 primary\n" + secondLine},
        {"a word short", header + "monitor 0 0 1024 768 0 0 1024 primary\n" + secondLine},
    };
    for (const auto& b : bad) {
        // The stated count has to match the body. With a wrong one the case with a window line
        // would be refused for its count, and its misplaced monitor line would go untested.
        const size_t windows = b.body.find("window ") == std::string::npos ? 0 : 1;
        EXPECT_FALSE(ReadJournal(WithChecksum(b.body, windows), j)) << b.what;
    }
}

TEST(PageJournal, EveryJournalReadsBackAsWritten) {
    // The smallest journal: no windows, no grid, and the owner left at its default, so only the
    // closed state and the screen size differ from a new Journal.
    Journal closed;
    closed.closed = true;
    closed.screen = {800, 600};

    Journal relative;
    relative.ownerProcessId = UINT32_MAX;
    relative.mode = 1;
    // The ends of the 32-bit range have to survive the trip through decimal text.
    relative.viewPos = {INT32_MIN, INT32_MAX};
    relative.viewOffset = {-3072, 0};
    relative.screen = {1, 1};
    relative.workAreaTop = -20;
    // Process id 0 is accepted, unlike handle 0. The names hold a blank, a tab, a control
    // character and DEL, which all need escaping. The rectangle spans the whole int32_t range, so
    // a width computed as right minus left in 32 bits would overflow.
    relative.windows.push_back({1, 0, "a b\tc.exe", "\x01\x7f", ShowState::Normal, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}});

    Journal full;
    full.screen = {1024, 768};
    // 1025 entries, so a limit of 1024 windows in the reader or the writer would show. Handles
    // start at 1 and differ, because the reader refuses handle 0 and a handle that comes twice.
    for (uint32_t i = 1; i <= 1025; ++i)
        full.windows.push_back({i, i, "app.exe", "C" + std::to_string(i), ShowState::Normal,
                                {static_cast<int32_t>(i), 0, static_cast<int32_t>(i) + 10, 10}});

    for (const Journal* j : {&closed, &relative, &full}) {
        Journal back;
        // The message is cut to 300 characters, as the full journal runs to over a thousand lines.
        ASSERT_TRUE(ReadJournal(WriteJournal(*j), back)) << WriteJournal(*j).substr(0, 300);
        EXPECT_EQ(back, *j);
    }
}

TEST(PageJournal, ADamagedOrTruncatedJournalIsNotTrusted) {
    Journal j;
    j.ownerProcessId = 9;
    j.screen = {1024, 768};
    j.windows.push_back({0x20010, 1000, "editor.exe", "Editor", ShowState::Normal, {10, 20, 250, 180}});
    j.windows.push_back({0x20012, 1001, "viewer.exe", "Viewer", ShowState::Maximized, {1020, -4, 2052, 772}});
    const std::string text = WriteJournal(j);
    Journal out;
    ASSERT_TRUE(ReadJournal(text, out));

    EXPECT_FALSE(ReadJournal("", out));
    // Takes every proper prefix, down to the text that lacks nothing but its last line feed.
    for (size_t n = 0; n < text.size(); ++n) EXPECT_FALSE(ReadJournal(text.substr(0, n), out)) << "cut at " << n;
    for (size_t i = 0; i < text.size(); ++i) {
        std::string damaged = text;
        // Flipping this bit changes any byte, and often into one that still parses: '0' (0x30)
        // becomes '4' (0x34), so a coordinate would stay a valid number. Only the checksum can
        // catch that, and a single changed byte always alters it, as each later step maps
        // different hashes to different hashes.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x04);
        EXPECT_FALSE(ReadJournal(damaged, out)) << "byte " << i << " changed";
    }
    // Nothing may follow the end line, not even an empty line.
    EXPECT_FALSE(ReadJournal(text + "\n", out));
}

// Texts whose checksum is right but whose content is not what this program
// writes: a foreign file, or one a newer or broken writer made.
TEST(PageJournal, OnlyTheWritersOwnFormIsAccepted) {
    // The sound entry that most cases below spoil in one place; it is also used unspoiled, with a
    // wrong count and twice over.
    const std::string window = "window 00020010 1000 normal 10 20 250 180 editor.exe Editor\n";
    struct Case {
        const char* what;
        std::string body;
        size_t count;
    };
    // Apart from "windows miscounted", each count equals the number of window lines in its body,
    // so the refusal is due to the flaw named. Several flaws would still give a usable value, such
    // as 010 or %45 for 'E': they are refused because the writer would spell them differently.
    // 2147483648 is one more than an int32_t can hold.
    const Case cases[] = {
        {"another format", "Orvane page journal 2\nowner 4100\nstate open\nview 0 0 0 0 0 0 0\nscreen 1024 768 0\n", 0},
        {"not ours", "[Action]\nowner 4100\nstate open\nview 0 0 0 0 0 0 0\nscreen 1024 768 0\n", 0},
        {"unknown state", "Orvane page journal 1\nowner 4100\nstate half\nview 0 0 0 0 0 0 0\nscreen 1024 768 0\n", 0},
        {"mode 2", "Orvane page journal 1\nowner 4100\nstate open\nview 2 0 0 0 0 0 0\nscreen 1024 768 0\n", 0},
        {"no screen", "Orvane page journal 1\nowner 4100\nstate open\nview 0 0 0 0 0 0 0\nscreen 0 768 0\n", 0},
        {"lines out of order", "Orvane page journal 1\nstate open\nowner 4100\nview 0 0 0 0 0 0 0\nscreen 1024 768 0\n", 0},
        {"windows miscounted", kHeader + window, 2},
        {"handle 0", kHeader + "window 00000000 1000 normal 10 20 250 180 editor.exe Editor\n", 1},
        {"the same window twice", kHeader + window + window, 2},
        {"upper-case handle", kHeader + "window 0002001A 1000 normal 10 20 250 180 editor.exe Editor\n", 1},
        {"short handle", kHeader + "window 2001a 1000 normal 10 20 250 180 editor.exe Editor\n", 1},
        {"negative process", kHeader + "window 00020010 -1 normal 10 20 250 180 editor.exe Editor\n", 1},
        {"leading zero", kHeader + "window 00020010 1000 normal 010 20 250 180 editor.exe Editor\n", 1},
        {"minus zero", kHeader + "window 00020010 1000 normal -0 20 250 180 editor.exe Editor\n", 1},
        {"plus sign", kHeader + "window 00020010 1000 normal +10 20 250 180 editor.exe Editor\n", 1},
        {"beyond 32 bits", kHeader + "window 00020010 1000 normal 2147483648 20 250 180 editor.exe Editor\n", 1},
        {"inside out", kHeader + "window 00020010 1000 normal 250 20 10 180 editor.exe Editor\n", 1},
        {"unknown show state", kHeader + "window 00020010 1000 shaded 10 20 250 180 editor.exe Editor\n", 1},
        {"name escaped needlessly", kHeader + "window 00020010 1000 normal 10 20 250 180 editor.exe %45ditor\n", 1},
        {"lower-case escape", kHeader + "window 00020010 1000 normal 10 20 250 180 editor.exe My%2aC\n", 1},
        {"escape cut short", kHeader + "window 00020010 1000 normal 10 20 250 180 editor.exe Edit%2\n", 1},
        {"no class", kHeader + "window 00020010 1000 normal 10 20 250 180 editor.exe %\n", 1},
        {"a word too many", kHeader + "window 00020010 1000 normal 10 20 250 180 editor.exe Editor x\n", 1},
        {"two blanks", kHeader + "window 00020010 1000 normal 10 20 250 180 editor.exe  Editor\n", 1},
        {"line ends CR LF", kHeader + "window 00020010 1000 normal 10 20 250 180 editor.exe Editor\r\n", 1},
    };
    for (const Case& c : cases) {
        Journal out;
        EXPECT_FALSE(ReadJournal(WithChecksum(c.body, c.count), out)) << c.what;
    }
    // The same fixture with nothing wrong reads: the cases fail for their flaw.
    Journal out;
    EXPECT_TRUE(ReadJournal(WithChecksum(kHeader + window, 1), out));
}

TEST(PageJournal, AWindowIsTrustedOnlyWithItsProcessClassAndExecutable) {
    const JournalWindow saved{0x20010, 1000, "Editor.exe", "Editor", ShowState::Normal, {0, 0, 10, 10}};
    // The same window, but saved when its executable's name was not known.
    const JournalWindow unknownExe{0x20010, 1000, "", "Editor", ShowState::Normal, {0, 0, 10, 10}};
    struct Case {
        // A reference, so the entries have to be declared before the table and outlive it.
        const JournalWindow& entry;
        uint32_t processId;
        const char* className;
        const char* exeName;
        bool same;
    };
    // An empty executable name on either side matches any name, but process id and class still
    // have to agree. A shared beginning is not enough: "Editor.exe2" is refused.
    const Case cases[] = {
        {saved, 1000, "Editor", "Editor.exe", true},
        {saved, 1000, "Editor", "EDITOR.EXE", true},  // Windows names files in any case
        {saved, 1000, "Editor", "", true},            // the name could not be read now
        {unknownExe, 1000, "Editor", "other.exe", true},
        {saved, 1001, "Editor", "Editor.exe", false},  // the handle went to another process
        {saved, 1000, "editor", "Editor.exe", false},  // class names are exact
        {saved, 1000, "Other", "Editor.exe", false},
        {saved, 1000, "Editor", "Other.exe", false},
        {saved, 1000, "Editor", "Editor.exe2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameWindow(c.entry, c.processId, c.className, c.exeName), c.same)
            << c.processId << " " << c.className << " " << c.exeName;
}

}  // namespace
}  // namespace orv
