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
    // The start value and the multiplier below are the ones FNV-1a defines for 32 bits. Each byte
    // is mixed in first and multiplied after, and the unsigned product wraps modulo 2^32, which
    // the definition relies on.
    uint32_t hash = 2166136261u;
    for (const char c : body) {
        // The cast keeps a byte of 0x80 or more, as in the UTF-8 class name below, from being
        // sign-extended where char is signed; that would flip the upper 24 bits of the hash too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Eight digits and the closing zero byte; a small hash is padded with leading zeros to the
    // full width.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    // The hash covers the body alone, not this last line. The count comes from the caller and is
    // not compared with the body, so a test can put a wrong count under a right checksum.
    return body + "end " + std::to_string(windows) + " " + hex + "\n";
}

// The view line holds the mode and then three pairs: the view's position, its initial position and
// its offset. The screen line holds width, height and the top of the work area. The first test
// checks each of these numbers, so a change here needs a change there.
const std::string kHeader =
    "Orvane page journal 1\n"
    "owner 4100\n"
    "state open\n"
    "view 0 2048 768 1024 768 1024 0\n"
    "screen 1024 768 30\n";

// Reading is checked field by field against hand-written text, so a mistake shared by reader and
// writer cannot cancel itself out as it could in a plain round trip. Writing the result back then
// proves that the text is the canonical form.
TEST(PageJournal, ReadsAHandMadeJournalAndWritesItBackByteForByte) {
    // A window line is the handle in eight hex digits, the process id in decimal, the show state,
    // left, top, right and bottom, the executable and the class. A lone % stands for an empty
    // name, and %20 and %25 for a blank and a percent sign. The second process id, 4294967295, is
    // the largest that 32 bits hold.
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
    EXPECT_EQ(j.windows[0], (JournalWindow{0x2001a, 1000, "notepad.exe", "Notepad", ShowState::Normal, {-924, 100, -684, 260}, 0, {}}));
    EXPECT_EQ(j.windows[1], (JournalWindow{0x7fff0000, 4294967295u, "", "My Class%", ShowState::Maximized, {-4, -4, 1028, 772}, 0, {}}));
    // Only blanks, controls, DEL and '%' are escaped; UTF-8 travels as it is.
    EXPECT_EQ(j.windows[2].exeName, "tab\t.exe");
    EXPECT_EQ(j.windows[2].className, "メモ帳");
    EXPECT_EQ(j.windows[2].show, ShowState::Minimized);
    // Equality of the whole text also covers what is not compared above, such as the third
    // window's handle and the last line with its count and checksum.
    EXPECT_EQ(WriteJournal(j), text);
}

// The grid, the work area and the windows the program hid came later; an
// older journal without them still reads (the test above).
TEST(PageJournal, ReadsTheGridTheWorkAreaAndHiddenWindows) {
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
    // In turn: a grid without its work area, a grid of 0 columns, a work area whose right edge
    // equals its left, and the two lines in the wrong order. None holds a window line, so the
    // sealed count of 0 is right and cannot be the cause of the refusal.
    for (const char* bad : {"grid 3 2\n", "grid 0 2\nworkarea 0 30 1024 748\n", "grid 3 2\nworkarea 0 30 0 748\n",
                            "workarea 0 30 1024 748\ngrid 3 2\n"})
        EXPECT_FALSE(ReadJournal(WithChecksum(kHeader + bad, 0), j)) << bad;
}

// Several monitors: one line each after the work area, and the page's corner
// from their bounding rectangle. A journal without them is one monitor.
TEST(PageJournal, ReadsAndWritesTheMonitorLayout) {
    // The screen's width of 1824 is that of both monitors side by side: 1024 for the primary and
    // 800 for the one to its left.
    const std::string header =
        "Orvane page journal 1\n"
        "owner 4100\n"
        "state open\n"
        "view 0 1824 768 1824 768 0 0\n"
        "screen 1824 768 0\n"
        "grid 3 3\n"
        "workarea 0 0 1024 728\n";
    // Each line gives the monitor's bounds, then its work area, then whether it is the primary.
    // The second monitor lies left of and above the primary, so its coordinates are negative.
    const std::string monitors =
        "monitor 0 0 1024 768 0 0 1024 728 primary\n"
        "monitor -800 -100 0 500 -800 -100 0 500 other\n";
    const std::string text =
        WithChecksum(header + monitors + "window 0002001a 1000 normal 2900 100 3140 260 notepad.exe Notepad\n", 1);
    Journal j;
    ASSERT_TRUE(ReadJournal(text, j));
    ASSERT_EQ(j.monitors.size(), 2u);
    // The monitor line has no number for the last pair, so 96, 96 is expected although the text
    // does not say it.
    EXPECT_EQ(j.monitors[0], (MonitorInfo{{0, 0, 1024, 768}, {0, 0, 1024, 728}, true, {96, 96}}));
    EXPECT_EQ(j.monitors[1], (MonitorInfo{{-800, -100, 0, 500}, {-800, -100, 0, 500}, false, {96, 96}}));
    // The corner is the smallest left and the smallest top of all monitors: min(0, -800) and
    // min(0, -100). It need not be the corner of the primary monitor.
    EXPECT_EQ(DesktopOriginOf(j), (Point{-800, -100}));
    ASSERT_EQ(j.windows.size(), 1u);
    EXPECT_EQ(WriteJournal(j), text);

    // The same header without monitor lines reads as a journal of one monitor, whose origin is 0,
    // 0.
    Journal old;
    ASSERT_TRUE(ReadJournal(WithChecksum(header, 0), old));
    EXPECT_TRUE(old.monitors.empty());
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
    // The journal j is used again for each refused text, as only the return value matters here.
    for (const auto& b : bad) {
        // No body here has more than one window line, so finding the word or not gives the right
        // count. With a wrong count a case would be refused for that and not for the flaw it
        // names.
        const size_t windows = b.body.find("window ") == std::string::npos ? 0 : 1;
        EXPECT_FALSE(ReadJournal(WithChecksum(b.body, windows), j)) << b.what;
    }
}

// Here the round trip starts from the structure, not from a text, so it reaches values that the
// hand-made fixtures leave out: a closed journal without windows, the ends of the number ranges,
// and names that need escaping.
TEST(PageJournal, EveryJournalReadsBackAsWritten) {
    Journal closed;
    closed.closed = true;
    closed.screen = {800, 600};

    Journal relative;
    relative.ownerProcessId = UINT32_MAX;
    relative.mode = 1;
    // The view's position may lie at the very ends of the coordinates; a value beyond them is
    // refused, as a case further down shows.
    relative.viewPos = {kCoordinateMin, kCoordinateMax};
    relative.viewOffset = {-3072, 0};
    relative.screen = {1, 1};
    relative.workAreaTop = -20;
    relative.written = UINT64_MAX;
    // The reader keeps entries outside the coordinates; the restore drops them.
    relative.windows.push_back({1, 0, "a b\tc.exe", "\x01\x7f", ShowState::Normal, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                                1, {}});

    // A closed journal must give the place where each window was left, so both entries below carry
    // one as their last rectangle.
    Journal gathered = closed;
    gathered.written = 0x01dc7a0012345678;
    gathered.windows.push_back({0x20010, 1500, "helper.exe", "Helper", ShowState::Maximized, {1020, -4, 2052, 772},
                                0x01dc7a0000000001, {-4, -4, 1028, 772}});
    // This entry's start time is unknown, held as 0. The reader refuses a written start time of 0,
    // so the writer has to leave it out for this journal to read back.
    gathered.windows.push_back({0x20020, 1500, "helper.exe", "Helper", ShowState::Normal, {0, 0, 10, 10}, 0, {5, 5, 15, 15}});

    for (const Journal* j : {&closed, &relative, &gathered}) {
        Journal back;
        // The message is cut to 300 characters, enough to show the header lines without printing a
        // long journal.
        ASSERT_TRUE(ReadJournal(WriteJournal(*j), back)) << WriteJournal(*j).substr(0, 300);
        EXPECT_EQ(back, *j);
    }
}

// The writer and the reader share one limit: the largest journal the writer
// makes reads back whole, and one window more is neither written nor read.
TEST(PageJournal, TheLargestJournalReadsBackAndOneMoreIsNeitherWrittenNorRead) {
    // The journal is filled with exactly as many windows as the limit allows, all of them
    // different.
    Journal full;
    full.screen = {1024, 768};
    full.written = 0x01dc7a0012345678;
    // Counting starts at 1 because the reader refuses handle 0, and each handle is used once
    // because it refuses duplicates. The remainder keeps the left edge below 30000, so the right
    // edge is at most 30009 however large the limit is.
    for (uint32_t i = 1; i <= kJournalWindowLimit; ++i)
        full.windows.push_back({i, i, "app.exe", "C" + std::to_string(i), ShowState::Normal,
                                {static_cast<int32_t>(i % 30000), 0, static_cast<int32_t>(i % 30000) + 10, 10},
                                uint64_t{0x01dc7a0000000000} + i, {}});
    const std::string text = WriteJournal(full);
    Journal back;
    ASSERT_TRUE(ReadJournal(text, back));
    EXPECT_EQ(back.windows.size(), kJournalWindowLimit);
    EXPECT_EQ(back, full);

    // The surplus window comes last, so a writer that stops at the limit yields the very text of
    // the full journal.
    Journal over = full;
    over.windows.push_back({0xffffff, 1, "app.exe", "Over", ShowState::Normal, {0, 0, 1, 1}, 0, {}});
    EXPECT_EQ(WriteJournal(over), text) << "the writer stops at the limit";
    // A text past the limit (written here by hand) is refused.
    const size_t end = text.rfind("end ");
    std::string body = text.substr(0, end) + "window 00ffffff 1 normal 0 0 1 1 app.exe Over\n";
    EXPECT_FALSE(ReadJournal(WithChecksum(body, kJournalWindowLimit + 1), back));
}

// The undamaged text is read first, so the refusals that follow come from the damage and not from
// the fixture.
TEST(PageJournal, ADamagedOrTruncatedJournalIsNotTrusted) {
    Journal j;
    j.ownerProcessId = 9;
    j.screen = {1024, 768};
    j.written = 0x01dc7a0012345678;
    j.windows.push_back({0x20010, 1000, "editor.exe", "Editor", ShowState::Normal, {10, 20, 250, 180}, 0x01dc7a0000000001, {}});
    j.windows.push_back({0x20012, 1001, "viewer.exe", "Viewer", ShowState::Maximized, {1020, -4, 2052, 772}, 0, {}});
    const std::string text = WriteJournal(j);
    Journal out;
    ASSERT_TRUE(ReadJournal(text, out));

    EXPECT_FALSE(ReadJournal("", out));
    // Each shorter prefix is tried, down to the empty text and up to the one that lacks only the
    // final line end.
    for (size_t n = 0; n < text.size(); ++n) EXPECT_FALSE(ReadJournal(text.substr(0, n), out)) << "cut at " << n;
    // One bit is flipped in each byte in turn, in the last line as well as in the body. A single
    // changed byte in the body must change the hash: mixing in a byte and multiplying by an odd
    // number can both be undone modulo 2^32, so two different states stay different to the end.
    for (size_t i = 0; i < text.size(); ++i) {
        std::string damaged = text;
        damaged[i] = static_cast<char>(damaged[i] ^ 0x04);
        EXPECT_FALSE(ReadJournal(damaged, out)) << "byte " << i << " changed";
    }
    // Nothing may follow the last line, not even an empty line.
    EXPECT_FALSE(ReadJournal(text + "\n", out));
}

// Texts whose checksum is right but whose content is not what this program
// writes: a foreign file, or one a newer or broken writer made.
TEST(PageJournal, OnlyTheWritersOwnFormIsAccepted) {
    const std::string window = "window 00020010 1000 normal 10 20 250 180 editor.exe Editor\n";
    struct Case {
        const char* what;
        std::string body;
        // The count written into the last line. It equals the number of window lines except in the
        // miscounted case, which claims 2 for a body with one.
        size_t count;
    };
    // Each body departs from an accepted one in the way its name says. Numbers are chosen at the
    // edge where there is one: 2147483648 is one more than a signed 32-bit number holds, and a
    // width of 65537 is one more than the positions from -32768 to 32767.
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
        {"a start time of 0", kHeader + "window 00020010 1000 normal 10 20 250 180 editor.exe Editor started 0000000000000000\n", 1},
        {"a short start time", kHeader + "window 00020010 1000 normal 10 20 250 180 editor.exe Editor started 1dc7a\n", 1},
        {"a place left at in an open journal", kHeader + "window 00020010 1000 normal 10 20 250 180 editor.exe Editor left 0 0 240 160\n", 1},
        {"a closed journal's window without its place",
         "Orvane page journal 1\nowner 4100\nstate closed\nview 0 0 0 0 0 0 0\nscreen 1024 768 0\n" + window, 1},
        {"the written time after the view", "Orvane page journal 1\nowner 4100\nstate open\nview 0 0 0 0 0 0 0\n"
                                              "written 01dc7a0012345678\nscreen 1024 768 0\n", 0},
        {"a view beyond the coordinates", "Orvane page journal 1\nowner 4100\nstate open\nview 0 2000000000 0 0 0 0 0\nscreen 1024 768 0\n", 0},
        {"a screen wider than the coordinates", "Orvane page journal 1\nowner 4100\nstate open\nview 0 0 0 0 0 0 0\nscreen 65537 768 0\n", 0},
        {"one monitor past the coordinates", "Orvane page journal 1\nowner 4100\nstate open\nview 0 0 0 0 0 0 0\nscreen 1024 32769 0\n", 0},
    };
    for (const Case& c : cases) {
        Journal out;
        EXPECT_FALSE(ReadJournal(WithChecksum(c.body, c.count), out)) << c.what;
    }
    // The same fixtures with nothing wrong read: the cases fail for their flaw.
    Journal out;
    EXPECT_TRUE(ReadJournal(WithChecksum(kHeader + window, 1), out));
    // The full form of a closed journal: the written time stands between state and view, and after
    // the class come first the start time and then the place left at.
    EXPECT_TRUE(ReadJournal(
        WithChecksum("Orvane page journal 1\nowner 4100\nstate closed\nwritten 01dc7a0012345678\nview 0 0 0 0 0 0 0\n"
                     "screen 1024 768 0\nwindow 00020010 1000 normal 10 20 250 180 editor.exe Editor started "
                     "01dc7a0000000001 left 0 0 240 160\n",
                     1),
        out));
    EXPECT_EQ(out.written, 0x01dc7a0012345678u);
    EXPECT_EQ(out.windows.at(0).processStart, 0x01dc7a0000000001u);
    EXPECT_EQ(out.windows.at(0).leftAt, (Rect{0, 0, 240, 160}));
}

// A forged entry far outside what the system can hold is dropped; one at the
// very ends of the range is kept. The range is that of the place on the
// screen, at the journal's view.
TEST(PageJournal, EntriesOutsideTheCoordinatesAreDropped) {
    Journal j;
    j.screen = {1024, 768};
    // With this view the first entry, 100 to 340 on the page, lies at -1948 to -1708 on the
    // screen, which is in range.
    j.viewPos = {2048, 0};  // screen = virtual - 2048
    // Without a last argument the place left at is empty; it plays no part while the journal is
    // open.
    const auto add = [&](WindowHandle h, Rect virtualRect, Rect leftAt = {}) {
        j.windows.push_back({h, 1, "a.exe", "A", ShowState::Normal, virtualRect, 0, leftAt});
    };
    add(1, {100, 100, 340, 260});
    add(2, {2000000000, 100, 2000000240, 260});           // the forged one
    add(3, {kCoordinateMin + 2048, kCoordinateMin, kCoordinateMax + 2048, kCoordinateMax});  // the range's ends
    add(4, {kCoordinateMin + 2047, 0, 0, 10});           // one pixel past
    add(5, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});  // no sum may overflow
    add(6, {0, 0, 10, kCoordinateMax + 1});
    // Entries 2, 4, 5 and 6 go. The return value is the number dropped, and those kept stay in
    // their order.
    EXPECT_EQ(DropEntriesOutOfRange(j), 4u);
    ASSERT_EQ(j.windows.size(), 2u);
    EXPECT_EQ(j.windows[0].handle, 1u);
    EXPECT_EQ(j.windows[1].handle, 3u);

    // After a clean end, where the end left a window counts as well.
    j.closed = true;
    j.windows.clear();
    // Both entries have the same place on the page, at 0, 0 on the screen, and differ only in
    // where the end left them. Entry 8 was left at a top of 40000, so that alone drops it.
    add(7, {2048, 0, 2058, 10}, {0, 0, 10, 10});
    add(8, {2048, 0, 2058, 10}, {0, 40000, 10, 40010});
    EXPECT_EQ(DropEntriesOutOfRange(j), 1u);
    ASSERT_EQ(j.windows.size(), 1u);
    EXPECT_EQ(j.windows[0].handle, 7u);
}

// A live window is compared with an entry in its identity first and its place second. A value
// unknown on either side, an empty executable or a start of 0, does not count against it, while a
// known value that differs does.
TEST(PageJournal, AWindowIsTrustedOnlyWithItsProcessClassExecutableStartAndPlace) {
    // The start lies before the writing, as it must for a process the journal could have seen.
    constexpr uint64_t kStart = 0x01dc7a0000001000, kWritten = 0x01dc7a0000009000;
    Journal journal;
    journal.written = kWritten;
    Journal gathered = journal;
    gathered.closed = true;
    Journal old;  // of a program that wrote no times
    // Virtual place 1024.. on the page right of the view; left at 0, 0 by a clean end.
    const JournalWindow saved{0x20010, 1000, "Editor.exe", "Editor", ShowState::Normal, {1024, 0, 1264, 160}, kStart, {0, 0, 240, 160}};
    const JournalWindow unknownExe{0x20010, 1000, "", "Editor", ShowState::Normal, {1024, 0, 1264, 160}, kStart, {}};
    const JournalWindow unknownStart{0x20010, 1000, "Editor.exe", "Editor", ShowState::Normal, {1024, 0, 1264, 160}, 0, {}};
    // Its place differs from the saved one but its size does not: 740 - 500 = 240 and 460 - 300 =
    // 160, just as 1264 - 1024 and 160 - 0.
    const LiveWindow same{1000, kStart, "Editor", "Editor.exe", {500, 300, 740, 460}};
    // Gives a copy of the matching window with one thing changed, so each case tests a single
    // difference.
    const auto with = [&](auto change) {
        LiveWindow w = same;
        change(w);
        return w;
    };
    struct Case {
        const char* what;
        // Entry and journal are references to the locals above, which outlive the table.
        const JournalWindow& entry;
        const Journal& journal;
        LiveWindow live;
        // How much of the place must still agree: Size compares width and height, Any asks for
        // nothing, and Exact wants the rectangle where a closed journal says the window was left.
        // Under Exact an open journal matches nothing here, even if the entry's left place equals
        // the live one.
        PlaceKept kept;
        bool same;
    };
    const Case cases[] = {
        {"the same window, moved", saved, journal, same, PlaceKept::Size, true},
        {"executable in another case", saved, journal, with([](LiveWindow& w) { w.exeName = "EDITOR.EXE"; }), PlaceKept::Size, true},
        {"executable unreadable now", saved, journal, with([](LiveWindow& w) { w.exeName = ""; }), PlaceKept::Size, true},
        {"executable unreadable then", unknownExe, journal, with([](LiveWindow& w) { w.exeName = "other.exe"; }), PlaceKept::Size, true},
        {"another process", saved, journal, with([](LiveWindow& w) { w.processId = 1001; }), PlaceKept::Size, false},
        {"class in another case", saved, journal, with([](LiveWindow& w) { w.className = "editor"; }), PlaceKept::Size, false},
        {"another executable", saved, journal, with([](LiveWindow& w) { w.exeName = "Other.exe"; }), PlaceKept::Size, false},
        {"a longer executable", saved, journal, with([](LiveWindow& w) { w.exeName = "Editor.exe2"; }), PlaceKept::Size, false},
        // Process ids are used again: a new process under the old id.
        {"another start", saved, journal, with([](LiveWindow& w) { w.processStart = kStart + 1; }), PlaceKept::Size, false},
        {"start unreadable now", saved, journal, with([](LiveWindow& w) { w.processStart = 0; }), PlaceKept::Size, true},
        {"start unknown then, process older", unknownStart, journal, same, PlaceKept::Size, true},
        {"start unknown then, process newer than the journal", unknownStart, journal,
         with([](LiveWindow& w) { w.processStart = kWritten + 1; }), PlaceKept::Size, false},
        {"a journal without times", unknownStart, old, with([](LiveWindow& w) { w.processStart = kWritten + 1; }), PlaceKept::Size, true},
        // The place.
        {"resized, after a kill", saved, journal, with([](LiveWindow& w) { w.rect.right += 1; }), PlaceKept::Size, false},
        {"resized, for the guardian", saved, journal, with([](LiveWindow& w) { w.rect.right += 1; }), PlaceKept::Any, true},
        {"where the end left it", saved, gathered, with([](LiveWindow& w) { w.rect = {0, 0, 240, 160}; }), PlaceKept::Exact, true},
        {"moved since the end", saved, gathered, with([](LiveWindow& w) { w.rect = {1, 0, 241, 160}; }), PlaceKept::Exact, false},
        {"sized since the end", saved, gathered, with([](LiveWindow& w) { w.rect = {0, 0, 240, 161}; }), PlaceKept::Exact, false},
        {"an open journal has no place left at", saved, journal, with([](LiveWindow& w) { w.rect = {0, 0, 240, 160}; }),
         PlaceKept::Exact, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSameWindow(c.entry, c.journal, c.live, c.kept), c.same) << c.what;
}

}  // namespace
}  // namespace orv
