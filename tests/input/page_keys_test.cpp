// Page keys as users type them: fast chords one after the other, a chord
// typed while the move of the one before still runs, page keys read during
// a move or a table rebuild, and the keys the program does not use, which
// reach the program the user types in.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "input/hotkeys.h"
#include "tests/input/tick_fixture.h"
#include "tracking/window_table.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

constexpr int kVkLeft = 37, kVkRight = 39, kVkDown = 40;
constexpr int kKeyOne = 49, kKeyTwo = 50, kKeyNine = 57, kKeyG = 71, kKeyQ = 81;
constexpr int32_t kPage = 1024;
constexpr Point kCentre{1024, 768};  // the middle page of 3 x 3, virtual pixels

// Notepad (another program's) has the keyboard on the middle page; jump key
// "1" leads to the first page of the first row, "2" to column 3 (row kept).
class PageKeys : public test::TickFixture {
protected:
    WindowHandle firstPage = 0;

    void Start(bool snap) {
        BootRunning([snap](Settings& settings) {
            settings.MapMoveSnap = snap ? 1 : 0;
            settings.JumpKeyX[1] = 1, settings.JumpKeyY[1] = 1;  // "1"
            settings.JumpKeyX[2] = 3, settings.JumpKeyY[2] = 0;  // "2"
        });
        SyncHotkeys(app);  // the jump keys now lead somewhere
        ASSERT_EQ(st.view.ViewPos, kCentre);
        // On the first page, where "1" and Ctrl+Alt+G lead.
        firstPage = world.AddAppWindow("Viewer", "first page", {-924, -668, -524, -368}, 4000, "viewer.exe");
        world.SetForeground(notepad);
        world.RaiseToTop(notepad);
        ScanNewWindows(app);
        Ticks();
        ClearLog();
    }
    void Down(std::initializer_list<int> keys) {
        for (int vk : keys) world.SetKey(vk, true);
    }
    void Up(std::initializer_list<int> keys) {
        for (int vk : keys) world.SetKey(vk, false);
    }
    // Pressed in turn, released in reverse, no tick in between.
    void TypeChord(std::initializer_list<int> modifiers, int key) {
        Down(modifiers);
        s.sim.ui.PressKey(key);
        s.sim.ui.ReleaseKey(key);
        Up(modifiers);
    }
    // `during` runs inside the move of the chord (its first yield).
    void TypeChordDuring(std::initializer_list<int> modifiers, int key, std::function<void()> during) {
        s.sim.ui.Post(std::move(during));
        TypeChord(modifiers, key);
    }
    void Settle() {
        s.sim.ui.Advance(4 * kKeyWatchMs);
        Ticks(2);
    }
    static constexpr std::initializer_list<int> kCtrlAlt{ws::kVkLControl, ws::kVkLMenu};
    static constexpr std::initializer_list<int> kCtrlAltShift{ws::kVkLControl, ws::kVkLMenu, ws::kVkLShift};
};

// A chord moves exactly one page from where the view is, with snapping on
// (Ctrl+Alt pages) as with the page modifier (Ctrl+Alt+Shift).
struct ChordCase {
    const char* name;
    bool snap;
};

class FastChords : public PageKeys, public ::testing::WithParamInterface<ChordCase> {
protected:
    void SetUp() override { Start(GetParam().snap); }
    std::initializer_list<int> Modifiers() const { return GetParam().snap ? kCtrlAlt : kCtrlAltShift; }
    int32_t PagesOff() const { return (st.view.ViewPos.x - kCentre.x) / kPage; }
};

TEST_P(FastChords, BackToBackBeforeAnyKeyIsSeenUp) {
    const int keys[] = {kVkRight, kVkLeft, kVkRight, kVkRight, kVkLeft};
    const int32_t expected[] = {1, 0, 1, 1, 0};  // the third Right meets the grid's edge
    for (size_t i = 0; i < std::size(keys); ++i) {
        TypeChord(Modifiers(), keys[i]);
        EXPECT_EQ(PagesOff(), expected[i]) << "chord " << i;
    }
    Settle();
    EXPECT_EQ(PagesOff(), 0) << "nothing more once settled";
}

TEST_P(FastChords, RolledOverTheNewerKeyWins) {
    Down(Modifiers());
    s.sim.ui.PressKey(kVkRight);
    s.sim.ui.PressKey(kVkLeft);  // Right still down
    s.sim.ui.ReleaseKey(kVkRight);
    s.sim.ui.ReleaseKey(kVkLeft);
    Up(Modifiers());
    EXPECT_EQ(PagesOff(), 0);
    Settle();
    EXPECT_EQ(PagesOff(), 0);
}

// The next chord comes while the move of the one before still runs, and
// its key stays down a little while (a user's press, some 300 ms): it moves
// once, after that move, and does not repeat before the repeat delay.
TEST_P(FastChords, TypedWhileTheMoveBeforeRuns) {
    const std::initializer_list<int> modifiers = Modifiers();
    TypeChordDuring(modifiers, kVkRight, [&] {
        Down(modifiers);
        s.sim.ui.PressKey(kVkLeft);
    });
    Ticks(2);
    s.sim.ui.ReleaseKey(kVkLeft);
    Up(modifiers);
    EXPECT_EQ(PagesOff(), 0);
    Settle();
    EXPECT_EQ(PagesOff(), 0);
    TypeChord(modifiers, kVkRight);
    EXPECT_EQ(PagesOff(), 1);
}

void PrintTo(const ChordCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Snapping, FastChords,
                         ::testing::Values(ChordCase{"SnapOn", true}, ChordCase{"PageModifier", false}),
                         [](const ::testing::TestParamInfo<ChordCase>& p) { return std::string(p.param.name); });

class PageKeysWhileBusy : public PageKeys {
protected:
    void SetUp() override { Start(false); }
};

// Every page key read while a page move runs is made after it, the last one
// winning; a direction key read after it goes from there.
TEST_F(PageKeysWhileBusy, PageKeysDuringAMoveAreMadeAfterIt) {
    struct Case {
        const char* name;
        std::vector<int> keys;  // typed with Ctrl+Alt during a move one page down
        Point view;
    };
    const Case cases[] = {
        {"jump key 1", {kKeyOne}, {0, 0}},
        {"Ctrl+Alt+G", {kKeyG}, kCentre},
        {"1, then 2: the last wins", {kKeyOne, kKeyTwo}, {2048, 1536}},
        {"1, then Right: from the jump's page", {kKeyOne, kVkRight}, {32, 0}},
        {"Right, then 1: the jump names the whole view", {kVkRight, kKeyOne}, {0, 0}},
    };
    for (const Case& c : cases) {
        ViewWriter::View(st).ViewPos = kCentre;
        TypeChordDuring(kCtrlAltShift, kVkDown, [&] {
            s.sim.ui.ReleaseKey(kVkDown);
            Up(kCtrlAltShift);
            for (int key : c.keys) TypeChord(kCtrlAlt, key);
        });
        Settle();
        EXPECT_EQ(st.view.ViewPos, c.view) << c.name;
    }
}

// Ctrl+Alt+B read while a page move runs goes back once that move has ended:
// to where the view was before it.
TEST_F(PageKeysWhileBusy, TheBackKeyDuringAMoveGoesBackFromWhereItEnds) {
    constexpr int kKeyB = 66;
    TypeChordDuring(kCtrlAltShift, kVkDown, [&] {
        s.sim.ui.ReleaseKey(kVkDown);
        Up(kCtrlAltShift);
        TypeChord(kCtrlAlt, kKeyB);
    });
    Settle();
    EXPECT_EQ(st.view.ViewPos, kCentre);
    TypeChord(kCtrlAlt, kKeyB);
    Settle();
    EXPECT_EQ(st.view.ViewPos, (Point{kCentre.x, kCentre.y + 768})) << "again: to the page below";
}

// A page key read while the window table is rebuilt is made when the rebuild
// ends, and the keyboard then follows to the page in sight.
TEST_F(PageKeysWhileBusy, PageKeyDuringARebuildHandsTheKeyboardOverAfterTheMove) {
    struct Case {
        int key;
        Point view;
        WindowHandle inSight;
    };
    const Case cases[] = {
        {kKeyOne, {0, 0}, firstPage},  // the first page
        {kKeyG, kCentre, notepad},     // back to the initial page, notepad's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        s.sim.ui.Post([&] { TypeChord(kCtrlAlt, c.key); });
        ScanNewWindows(app);  // yields to the key
        EXPECT_EQ(st.view.ViewPos, c.view);
        Settle();
        EXPECT_EQ(world.foreground, c.inSight) << "the window in sight, not the one now off the screen";
    }
}

// Keys the program does not use, held with its modifiers fast or slowly, go
// where the user typed them: the program that has the keyboard.
TEST_F(PageKeysWhileBusy, UnusedKeysWithTheModifiersReachTheProgramThatHasTheKeyboard) {
    struct Case {
        const char* name;
        std::function<void()> hold;  // the modifiers down
        int key;
    };
    const auto ctrlAlt = [&] { Down(kCtrlAlt); };
    const Case cases[] = {
        {"Ctrl+Alt+Q", ctrlAlt, kKeyQ},
        {"Ctrl+Alt+9, a jump key without a page", ctrlAlt, kKeyNine},
        {"AltGr+Q", [&] { world.SetAltGr(true); }, kKeyQ},
    };
    for (bool slow : {false, true}) {
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + (slow ? ", slowly" : ", fast");
            s.sim.ui.keysToOtherPrograms.clear();
            c.hold();
            if (slow) Ticks(3);  // a pause with the modifiers held
            EXPECT_EQ(world.foreground, notepad) << name;
            s.sim.ui.PressKey(c.key);
            s.sim.ui.ReleaseKey(c.key);
            world.SetAltGr(false);
            Up(kCtrlAlt);
            Ticks();
            ASSERT_EQ(s.sim.ui.keysToOtherPrograms.size(), 1u) << name;
            EXPECT_EQ(s.sim.ui.keysToOtherPrograms[0].window, notepad) << name;
            EXPECT_EQ(s.sim.ui.keysToOtherPrograms[0].keyCode, c.key) << name;
            EXPECT_EQ(st.view.ViewPos, kCentre) << name;
        }
    }
    EXPECT_EQ(LogCount("HotKey - Form Activated"), 0u);
}

// The icon window takes the keyboard for the modifiers of a combination the
// system refused, and for no others.
TEST_F(PageKeysWhileBusy, OnlyARefusedCombinationsModifiersBringTheIconWindow) {
    s.sim.ui.hotkeysHeldElsewhere = {{7, kVkRight}};  // Ctrl+Alt+Shift+Right
    SyncHotkeys(app);
    Down(kCtrlAlt);
    Ticks(2);
    EXPECT_EQ(world.foreground, notepad) << "Ctrl+Alt: every combination of them is the system's";
    world.SetKey(ws::kVkLShift, true);
    Ticks();
    EXPECT_EQ(world.foreground, app.form1().hWnd()) << "Ctrl+Alt+Shift";
    Up(kCtrlAltShift);
    Ticks();
    EXPECT_EQ(world.foreground, notepad) << "handed back";
    // The refused chord read by the icon window.
    Down(kCtrlAltShift);
    Ticks();
    s.sim.ui.PressKey(kVkRight);
    s.sim.ui.ReleaseKey(kVkRight);
    EXPECT_EQ(st.view.ViewPos, (Point{2048, 768}));
    Up(kCtrlAltShift);
}

}  // namespace
}  // namespace orv
