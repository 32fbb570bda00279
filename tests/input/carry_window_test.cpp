// Win held with the hotkey modifiers: the view moves a whole page and the
// active window goes along, at the same place on the screen, still active.

#include <gtest/gtest.h>

#include <string>

#include "core/guardian.h"
#include "core/page_journal.h"
#include "input/hotkeys.h"
#include "model/rule_lists.h"
#include "shell/journal_keeper.h"
#include "tests/input/tick_fixture.h"
#include "tracking/window_table.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

constexpr int kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
constexpr int kDigitOne = 49, kPadOne = 97;
constexpr Rect kNotepadAt{100, 100, 500, 400};  // screen pixels, from the fixture
constexpr Rect kEditorAt{200, 150, 700, 500};

// The 3 x 3 grid of 1024 x 768 pages with the view on the middle one;
// notepad (another program's) in front and active.
class CarryWindow : public test::TickFixture {
protected:
    void SetUp() override {
        BootRunning();
        ASSERT_EQ(st.view.ViewPos, (Point{1024, 768}));
        ASSERT_EQ(st.metrics.ScreenSize, (Size{1024, 768}));
        world.SetForeground(notepad);
        world.RaiseToTop(notepad);
        ScanNewWindows(app);
        Ticks();
        ClearLog();
    }
    static constexpr std::initializer_list<int> kCarryKeys{ws::kVkLControl, ws::kVkLMenu, ws::kVkLWin};
    // Pressed in turn, released in reverse, no tick in between (a fast chord).
    void TypeChord(std::initializer_list<int> modifiers, int key) {
        for (int vk : modifiers) world.SetKey(vk, true);
        s.sim.ui.PressKey(key);
        s.sim.ui.ReleaseKey(key);
        for (int vk : modifiers) world.SetKey(vk, false);
    }
    // Lets queued moves land and the key watch hand the keyboard over.
    void Settle() { Ticks(2); }
    Rect At(WindowHandle h) { return world.Get(h).rect; }
    // The page (column, row; 0-based) the journal on disk puts a window on.
    Point JournalPage(WindowHandle h) {
        s.sim.ui.Advance(2 * kJournalDelayMs);
        std::string text;
        Journal j;
        if (!app.files().ReadFile(JournalPath(app.files()), text) || !ReadJournal(text, j)) return {-1, -1};
        for (const JournalWindow& w : j.windows)
            if (w.handle == h) return {w.rect.left / st.metrics.ScreenSize.w, w.rect.top / st.metrics.ScreenSize.h};
        return {-2, -2};
    }
};

struct KeyCase {
    const char* name;
    int key;
    Point view;  // virtual pixels, after the move
};

// Direction keys go one page (as with Shift); a jump key ("1" or keypad 1,
// its twin) goes to its page, column 3, row 1.
const KeyCase kKeyCases[] = {
    {"right", kVkRight, {2048, 768}}, {"left", kVkLeft, {0, 768}},    {"up", kVkUp, {1024, 0}},
    {"down", kVkDown, {1024, 1536}},  {"jump 1", kDigitOne, {2048, 0}}, {"jump keypad 1", kPadOne, {2048, 0}},
};

class CarryByKey : public CarryWindow, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CarryByKey, ActiveWindowEndsOnTheNewPageInPlaceAndKeepsTheKeyboard) {
    const KeyCase& c = GetParam();
    app.settings.JumpKeyCode[0] = kDigitOne;
    app.settings.JumpKeyX[0] = 3;
    app.settings.JumpKeyY[0] = 1;
    SyncHotkeys(app);
    TypeChord(kCarryKeys, c.key);
    EXPECT_EQ(st.view.ViewPos, c.view);
    Settle();
    EXPECT_EQ(At(notepad), kNotepadAt) << "same place on the screen";
    const Point shift{1024 - c.view.x, 768 - c.view.y};
    EXPECT_EQ(At(editor), kEditorAt.Offset(shift.x, shift.y)) << "the others move with the page";
    EXPECT_EQ(world.foreground, notepad);
    EXPECT_TRUE(s.sim.ui.keysToOtherPrograms.empty()) << "the chord was the program's";
    EXPECT_EQ(JournalPage(notepad), (Point{c.view.x / 1024, c.view.y / 768})) << "the journal has it on the new page";
    EXPECT_EQ(JournalPage(editor), (Point{1, 1})) << "and the others where they were";
    EXPECT_EQ(LogCount("carry:" + std::to_string(static_cast<int32_t>(notepad)) + "/Notepad\r\n"), 1u);
}

TEST_F(CarryWindow, ADialogIsCarriedWithItsOwnerAndTheOwnersOtherWindows) {
    // Notepad's find dialog in front; notepad also owns a tool palette.
    const WindowHandle dialog = world.AddAppWindow("#32770", "find", {300, 200, 600, 350}, 2000, "notepad.exe");
    const WindowHandle palette = world.AddAppWindow("Palette", "tools", {600, 100, 700, 400}, 2000, "notepad.exe");
    world.Get(dialog).parent = notepad;
    world.Get(palette).parent = notepad;
    world.SetForeground(dialog);
    world.RaiseToTop(dialog);
    ScanNewWindows(app);
    Ticks();
    TypeChord(kCarryKeys, kVkRight);
    Settle();
    EXPECT_EQ(st.view.ViewPos, (Point{2048, 768}));
    EXPECT_EQ(At(dialog), (Rect{300, 200, 600, 350}));
    EXPECT_EQ(At(notepad), kNotepadAt) << "its owner comes along";
    EXPECT_EQ(At(palette), (Rect{600, 100, 700, 400})) << "and the owner's other windows";
    EXPECT_EQ(At(editor), kEditorAt.Offset(-1024, 0)) << "another program's window moves with the page";
    EXPECT_EQ(world.foreground, dialog);
}

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Keys, CarryByKey, ::testing::ValuesIn(kKeyCases));

// Windows the program does not move stay where they are, and the view moves
// as it does with Shift. Each makes itself the foreground window.
struct FixedCase {
    const char* name;
    WindowHandle (*arrange)(App& app, sim::SimWorld& world, WindowHandle notepad);
};

const FixedCase kFixedCases[] = {
    {"the program's own map",
     [](App& app, sim::SimWorld&, WindowHandle) { return app.lader().hWnd(); }},
    {"the taskbar",
     [](App&, sim::SimWorld& world, WindowHandle) {
         sim::SimWindow w;
         w.className = "Shell_TrayWnd";
         w.rect = {0, 728, 1024, 768};
         w.processId = 6000;
         return world.AddWindow(w);
     }},
    {"fixed by a rule",
     [](App& app, sim::SimWorld&, WindowHandle notepad) {
         app.rules.ExclusionRules[FixedClass][kBuiltInFixedClass] = {"Notepad", kTrue16, 0, 0};
         return notepad;
     }},
    {"minimised",
     [](App&, sim::SimWorld& world, WindowHandle notepad) {
         world.Get(notepad).style |= ws::kStyleMinimize;
         return notepad;
     }},
};

class CarryRefused : public CarryWindow, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(CarryRefused, WindowStaysAndTheViewMovesAPage) {
    const WindowHandle active = GetParam().arrange(app, world, notepad);
    world.SetForeground(active);
    ScanNewWindows(app);
    const Rect before = At(active);
    TypeChord(kCarryKeys, kVkRight);
    EXPECT_EQ(st.view.ViewPos, (Point{2048, 768})) << "a page, as with Shift";
    Settle();
    EXPECT_EQ(At(active), before) << "not moved by the program";
    EXPECT_EQ(At(editor), kEditorAt.Offset(-1024, 0));
    EXPECT_EQ(LogCount("carry:"), 0u);
}

void PrintTo(const FixedCase& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, CarryRefused, ::testing::ValuesIn(kFixedCases));

// At the grid's edge the view is clamped and the window stays with the view:
// carried as far as the view goes, never left behind nor pushed beyond.
TEST_F(CarryWindow, AtTheGridsEdgeTheWindowStaysWithTheView) {
    TypeChord(kCarryKeys, kVkRight);
    ASSERT_EQ(st.view.ViewPos, (Point{2048, 768}));
    TypeChord(kCarryKeys, kVkRight);
    EXPECT_EQ(st.view.ViewPos, (Point{2048, 768})) << "the last column";
    Settle();
    EXPECT_EQ(At(notepad), kNotepadAt);
    EXPECT_EQ(At(editor), kEditorAt.Offset(-1024, 0)) << "moved once";
    EXPECT_EQ(JournalPage(notepad), (Point{2, 1}));

    // A view clamped part of the way: the window goes just as far.
    ViewWriter::View(st).ViewPos = {1500, 768};
    ScanNewWindows(app);
    TypeChord(kCarryKeys, kVkRight);
    EXPECT_EQ(st.view.ViewPos, (Point{2048, 768}));
    Settle();
    EXPECT_EQ(At(notepad), kNotepadAt);
    EXPECT_EQ(world.foreground, notepad);
}

// Plain page keys after a carry move the carried window with its page again,
// and the keyboard then goes to the top window in sight.
TEST_F(CarryWindow, OnlyTheWinKeyCarries) {
    TypeChord(kCarryKeys, kVkRight);
    Settle();
    ASSERT_EQ(At(notepad), kNotepadAt);
    TypeChord({ws::kVkLControl, ws::kVkLMenu, ws::kVkLShift}, kVkLeft);
    EXPECT_EQ(st.view.ViewPos, (Point{1024, 768}));
    Settle();
    EXPECT_EQ(At(notepad), kNotepadAt.Offset(1024, 0)) << "left behind on the page it was carried to";
    EXPECT_EQ(At(editor), kEditorAt);
    EXPECT_EQ(world.foreground, editor);
}

// The slow way: the modifiers held, the icon window takes the keyboard, then
// the arrow, held until it repeats. The window goes along at every step and
// has the keyboard back once the keys are up, even with another window of
// another program above it on the new page.
TEST_F(CarryWindow, SlowChordThroughTheIconWindowAndHeldKeyRepeat) {
    for (int iconVis : {0, 1}) {
        SCOPED_TRACE(iconVis);
        app.settings.IconVis = static_cast<int16_t>(iconVis);
        if (iconVis) app.form1().Show();
        ViewWriter::View(st).ViewPos = {0, 768};
        world.Get(notepad).rect = kNotepadAt;
        ScanNewWindows(app);
        world.SetForeground(notepad);
        Ticks();
        // Above notepad once the view is on the last column.
        const WindowHandle above =
            world.AddAppWindow("Viewer", "far page", {2148, 200, 2548, 500}, 4000 + iconVis, "viewer.exe");
        world.RaiseToTop(above);
        world.SetForeground(notepad);
        ScanNewWindows(app);
        Ticks();
        RefuseEveryHotkey();
        HoldKeys(kCarryKeys);
        Ticks(2);
        ASSERT_EQ(world.foreground, app.form1().hWnd()) << "the icon window has the keyboard";
        s.sim.ui.PressKey(kVkRight);
        EXPECT_EQ(st.view.ViewPos, (Point{1024, 768}));
        Ticks(6);  // held past the repeat delay
        s.sim.ui.ReleaseKey(kVkRight);
        EXPECT_EQ(st.view.ViewPos, (Point{2048, 768})) << "repeated, clamped at the last column";
        HoldKeys(kCarryKeys, false);
        Settle();
        EXPECT_EQ(At(notepad), kNotepadAt);
        EXPECT_EQ(world.foreground, notepad) << "not the window above it";
        world.DestroyWindow(above);
        SyncHotkeys(app);
    }
}

}  // namespace
}  // namespace orv
