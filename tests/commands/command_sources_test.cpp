// Every source of a command (a key, the system menu, the tray icon, the
// command box, the table itself as the companion uses it) ends in the same
// entry of the command table, and a command not allowed now is refused
// the same way from each.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/command_table.h"
#include "map/send_to_page.h"
#include "tests/ui/shell_fixture.h"
#include "ui/tray_icon.h"
#include "vscreen/screen_move.h"
#include "vscreen/view_writer.h"

namespace orv::test {
namespace {

// One recorded run: the entry's name, the source it ran under and a copy of its arguments, so a
// test can still check them after the handler has returned.
struct Call {
    std::string name;
    CommandSource source;
    CommandArgs args;
};

// Every entry of the table records its runs, then does what it did.
std::vector<Call>& RecordRuns(App& app, std::vector<Call>& calls) {
    // Each entry is copied out, since its handler is replaced before the entry is registered again
    // under its own name.
    for (Command command : app.commands.Commands()) {
        // The old handler is captured by value, so the wrapper calls what was there before and not
        // itself. The app and the calls are held by reference and have to outlive every run of a
        // wrapped command.
        auto handler = command.handler;
        command.handler = [&app, &calls, handler, name = command.name](const CommandArgs& args) {
            // The record is made before the old handler runs, so a command that opens a dialog is
            // already in the list while the dialog is up. The last entry of RunningNow() is the
            // run that has just begun, which gives a command started inside another one its own
            // source.
            calls.push_back({name, app.commands.RunningNow().back().source, args});
            return handler(args);
        };
        app.commands.Register(command);
    }
    return calls;
}

// With the hotkey modifiers, as the system hotkey delivers it: without them
// the program's keys do nothing.
void PressKey(Shell& t, int key) {
    // Press and release are both sent, so a test that presses the same key twice gives two full
    // strokes.
    t.form().pctMain.KeyDown(key, ui::kCtrlBit | ui::kAltBit);
    t.form().pctMain.KeyUp(key, 0);
}

void ChooseFromMenu(Shell& t, const std::string& item) {
    // The choice has to be in place before the menu opens. Assigning the list, not appending to
    // it, drops a choice left over from an earlier menu.
    t.kit().popupChoices = {item};
    OpenSystemMenu(t.app);
}

// Through the companion's link, as orvanec sends it.
void Companion(Shell& t, const std::string& line) {
    // Connect only hands the line over. The answer is made in the program's own turns, so ticks
    // have to pass before the replies are read.
    const uint64_t client = t.s.sim.companion.Connect(line);
    t.Ticks();
    // A fatal assertion leaves this helper but not the test that called it. It is here because
    // back() on an empty list is undefined.
    ASSERT_FALSE(t.s.sim.companion.Of(client).received.empty());
    // The space at the end belongs to the line: code 0, a space, then an empty text.
    EXPECT_EQ(t.s.sim.companion.Of(client).received.back(), "end 0 ");
}

struct SourceCase {
    const char* what;
    // Asks for the command through one source. It is given the Shell as an argument because the
    // loop makes a new one for each case.
    std::function<void(Shell&)> give;
    const char* command;
    CommandSource source;
};

TEST(CommandSources, EverySourceRunsTheSameEntryWithTheSameResult) {
    const SourceCase home[] = {
        {"home key", [](Shell& t) { PressKey(t, t.app.settings.Key_INIT); }, "home", CommandSource::Key},
        {"home menu", [](Shell& t) { ChooseFromMenu(t, "mnuReset"); }, "home", CommandSource::Menu},
        {"home companion", [](Shell& t) { Companion(t, "home"); }, "home", CommandSource::Companion},
    };
    for (const SourceCase& c : home) {
        SCOPED_TRACE(c.what);
        // A fresh Shell for each case, so that what one source changed can't make the next one
        // pass.
        Shell t;
        t.Boot();
        const Point initial = t.st.view.InitialViewPos;
        // The view first goes one page right, or home would have nothing to change. This move
        // comes before RecordRuns, so it is not among the counted calls.
        ScreenMove(t.app, initial.x + t.st.metrics.ScreenSize.w, initial.y);
        ASSERT_NE(t.st.view.ViewPos, initial);
        std::vector<Call> calls;
        RecordRuns(t.app, calls);
        c.give(t);
        // Fatal, because the next lines index calls[0]. A count of 2 would mean that one request
        // ran the entry twice.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].name, c.command);
        EXPECT_EQ(calls[0].source, c.source);
        EXPECT_EQ(t.st.view.ViewPos, initial) << "back on the initial page";
    }

    const SourceCase map[] = {
        {"map key", [](Shell& t) { PressKey(t, t.app.settings.Key_DISP); }, "map", CommandSource::Key},
        {"map menu", [](Shell& t) { ChooseFromMenu(t, "mnuVis"); }, "map", CommandSource::Menu},
        {"map tray", [](Shell& t) { t.kit().TrayMouse(kTrayLeftDouble); }, "map", CommandSource::Tray},
        {"map companion", [](Shell& t) { Companion(t, "map toggle"); }, "map", CommandSource::Companion},
    };
    for (const SourceCase& c : map) {
        SCOPED_TRACE(c.what);
        Shell t;
        t.Boot();
        // The map's state after start is read and not assumed; the case asks only that it is
        // different afterwards.
        const int16_t shown = t.st.map.MapVisible;
        std::vector<Call> calls;
        RecordRuns(t.app, calls);
        c.give(t);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].name, c.command);
        // Of the four sources only the companion's line spells the word out. For the key, the menu
        // and the tray icon the program has to fill in "toggle" itself.
        EXPECT_EQ(calls[0].args.word, "toggle");
        EXPECT_EQ(calls[0].source, c.source);
        EXPECT_NE(t.st.map.MapVisible, shown) << "the map toggled";
    }
}

TEST(CommandSources, TheCommandBoxLettersRunTheViewCommandsAtTheScrollBars) {
    Shell t;
    t.Boot();
    std::vector<Call> calls;
    RecordRuns(t.app, calls);
    // Each letter is set as the whole text of the box, and the change of text is what runs the
    // command. No key press or button follows it.
    t.form().txtInt.SetText("a");
    t.form().txtInt.SetText("b");
    t.form().txtInt.SetText("x");  // not one of the four letters: nothing
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "view-x");
    // The scroll bar is read after the runs, so the comparison also needs the view commands to
    // leave the bars at the values they were given.
    EXPECT_EQ(calls[0].args.x, t.map().HSlide.Value());
    EXPECT_EQ(calls[1].name, "view-y");
    EXPECT_EQ(calls[1].args.y, t.map().VSlide.Value());
    EXPECT_EQ(calls[1].source, CommandSource::TextBox);
}

// While the options dialog is open, nothing that any source asks for runs.
TEST(CommandSources, NotAllowedNowIsRefusedFromEverySource) {
    Shell t;
    t.Boot();
    const Point initial = t.st.view.InitialViewPos;
    // Away from the initial page, so that a home command which got through would show in the view
    // as well as in the list of calls.
    ScreenMove(t.app, initial.x + t.st.metrics.ScreenSize.w, initial.y);
    const Point away = t.st.view.ViewPos;
    std::vector<Call> calls;
    RecordRuns(t.app, calls);
    // Set inside the dialog's driver. Without it, a dialog that did not open would let the test
    // end with none of the driver's checks made.
    bool driven = false;
    CommandOutcome direct;
    // The driver runs while the options command is still inside its handler, so what it does
    // happens with the dialog open. It uses the test's locals by reference, which works because
    // the menu choice that opens the dialog returns after the driver is done.
    t.kit().modalDrivers["frmConfig"] = [&](ui::Form& f) {
        driven = true;
        const int16_t shown = t.st.map.MapVisible;
        PressKey(t, t.app.settings.Key_INIT);
        PressKey(t, t.app.settings.Key_DISP);
        t.kit().TrayMouse(kTrayLeftDouble);
        t.form().txtInt.SetText("a");
        ChooseFromMenu(t, "mnuReset");
        // Run hands back its outcome, which the key, the tray, the box and the menu do not. It is
        // kept in a variable so that the reason can be checked once the dialog is closed.
        direct = t.app.commands.Run("home", {}, CommandSource::Companion);
        // The one call is options itself, recorded as its handler began. The six attempts above
        // must have added nothing.
        ASSERT_EQ(calls.size(), 1u) << "only the options command itself, first " << calls.back().name;
        EXPECT_EQ(calls[0].name, "options");
        EXPECT_EQ(t.st.view.ViewPos, away);
        EXPECT_EQ(t.st.map.MapVisible, shown);
        // Cancelling closes the dialog, which lets the options handler return and the test go on.
        // The cast is unchecked, so cmdCan has to be a button.
        static_cast<ui::Button*>(f.FindControl("cmdCan"))->Press();
    };
    ChooseFromMenu(t, "mnuConfig");
    ASSERT_TRUE(driven);
    EXPECT_EQ(direct.refusal, CommandRefusal::OptionsOpen);
    EXPECT_EQ(direct.Reason(), "the options dialog is open");
    // The options run is still in the list; without clearing it the count below would be 2.
    calls.clear();
    ChooseFromMenu(t, "mnuReset");
    EXPECT_EQ(calls.size(), 1u) << "allowed again once the dialog is closed";
    EXPECT_EQ(t.st.view.ViewPos, initial);
}

TEST(CommandSources, TheMapsSendToPageRunsTheSendCommandWithItsWindow) {
    Shell t;
    t.Boot();
    std::vector<Call> calls;
    RecordRuns(t.app, calls);
    const Rect before = t.RectOf(t.editor);
    const Size page = t.st.metrics.ScreenSize;
    SendToPageMenu menu;
    menu.Rebuild(t.app.commands, t.app.settings, 3, 3, {1, 1}, t.editor);
    // Row 0, column 2: the top-right page, "3, 1" as the user counts.
    ui::MenuItem* item = menu.root.children[2];
    // The item is looked at before it is clicked, so a menu built without a handler fails here and
    // not inside the call.
    ASSERT_TRUE(item->Click);
    item->Click();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "send");
    EXPECT_EQ(calls[0].source, CommandSource::Map);
    EXPECT_EQ(calls[0].args.x, 3);
    EXPECT_EQ(calls[0].args.y, 1);
    EXPECT_EQ(calls[0].args.window, t.editor);
    // The editor starts on the centre page (2, 2), so page (3, 1) is one page to the right and one
    // up: left grows by a page width, top shrinks by a page height, and the place within the page
    // stays the same.
    EXPECT_EQ(t.RectOf(t.editor).left, before.left + page.w);
    EXPECT_EQ(t.RectOf(t.editor).top, before.top - page.h);
}

TEST(CommandSources, SleepModeRefusesPageMovesButNotTheMapOrWakingUp) {
    Shell t;
    t.Boot();
    ChooseFromMenu(t, "mnuSleep");
    ASSERT_TRUE(t.st.SleepMode);
    EXPECT_TRUE(t.map().mnuSleep.checked) << "the menu shows the state";
    const Point at = t.st.view.ViewPos;
    // The same arguments go to each name, whether it uses them or not. No page move has been made
    // yet, so back has a second ground for refusal, and the expected reason shows that sleep is
    // checked first.
    for (const char* name : {"home", "move", "page", "jump", "back", "carry", "step"}) {
        const CommandOutcome out = t.app.commands.Run(name, {1, 1, 0, ""}, CommandSource::Companion);
        EXPECT_EQ(out.refusal, CommandRefusal::Asleep) << name;
        EXPECT_EQ(out.Reason(), "Orvane is in sleep mode") << name;
    }
    EXPECT_EQ(t.st.view.ViewPos, at);
    // The map may still be shown, and "off" has to get through or the companion could not wake the
    // program. The move after it shows that the refusal ended with sleep mode.
    EXPECT_TRUE(t.app.commands.Run("map", {0, 0, 0, "show"}, CommandSource::Companion).Done());
    EXPECT_TRUE(t.app.commands.Run("sleep", {0, 0, 0, "off"}, CommandSource::Companion).Done());
    EXPECT_FALSE(t.st.SleepMode);
    EXPECT_FALSE(t.map().mnuSleep.checked);
    EXPECT_TRUE(t.app.commands.Run("move", {1, 0, 0, ""}, CommandSource::Companion).Done());
    EXPECT_NE(t.st.view.ViewPos, at);
}

TEST(CommandSources, BackReturnsToThePageBeforeTheLastMoveAndAgain) {
    Shell t;
    t.Boot([](Settings& s) { s.MapMoveSnap = 1; });
    const Size page = t.st.metrics.ScreenSize;
    // Pages count from 1 and view positions from 0, so page (3, 2) is the view at 2 page widths
    // and 1 page height.
    ASSERT_TRUE(t.app.commands.Run("page", {3, 2, 0, ""}, CommandSource::Companion).Done());
    EXPECT_EQ(t.st.view.ViewPos, (Point{2 * page.w, page.h}));
    ASSERT_TRUE(t.app.commands.Run("page", {1, 1, 0, ""}, CommandSource::Companion).Done());
    EXPECT_EQ(t.st.view.ViewPos, (Point{0, 0}));
    ASSERT_TRUE(t.app.commands.Run("back", {}, CommandSource::Companion).Done());
    EXPECT_EQ(t.st.view.ViewPos, (Point{2 * page.w, page.h}));
    // Back is itself a move that can be gone back from. The first one went from (0, 0) to (2w, h),
    // so the second returns to (0, 0) and not to a still older page.
    ASSERT_TRUE(t.app.commands.Run("back", {}, CommandSource::Companion).Done());
    EXPECT_EQ(t.st.view.ViewPos, (Point{0, 0}));
    // Column 4 does not exist in a grid three pages wide. The command fails with a reason and
    // leaves the view alone; it does not stop at the last column.
    const CommandOutcome outside = t.app.commands.Run("page", {4, 1, 0, ""}, CommandSource::Companion);
    EXPECT_FALSE(outside.Done());
    EXPECT_EQ(outside.Reason(), "page outside the grid");
    EXPECT_EQ(t.st.view.ViewPos, (Point{0, 0}));
}

// One page right of the initial view, then back: every source runs the one
// entry, and the view is where it was before the move.
TEST(CommandSources, BackFromEverySourceRunsTheBackEntryAndReturns) {
    const SourceCase cases[] = {
        {"back key", [](Shell& t) { PressKey(t, t.app.settings.Key_BACK); }, "back", CommandSource::Key},
        {"back in the system menu", [](Shell& t) { ChooseFromMenu(t, "mnuBack"); }, "back", CommandSource::Menu},
        {"back in the tray's menu",
         [](Shell& t) {
             // A choice made in the menu of the tray icon counts as Menu. Tray is the source of
             // the double click, which runs map without a menu.
             t.kit().popupChoices = {"mnuBack"};
             t.kit().TrayMouse(kTrayRightDown);
         },
         "back", CommandSource::Menu},
        {"back companion", [](Shell& t) { Companion(t, "back"); }, "back", CommandSource::Companion},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Shell t;
        t.Boot();
        const Point initial = t.st.view.ViewPos;
        // Back needs a move to undo. It is made before the recording starts, so the single call
        // counted below is the back itself.
        ASSERT_TRUE(t.app.commands.Run("move", {1, 0, 0, ""}, CommandSource::Companion).Done());
        ASSERT_NE(t.st.view.ViewPos, initial);
        std::vector<Call> calls;
        RecordRuns(t.app, calls);
        c.give(t);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].name, c.command);
        EXPECT_EQ(calls[0].source, c.source);
        EXPECT_EQ(t.st.view.ViewPos, initial);
    }
}

TEST(CommandSources, BackWithNothingToGoBackToIsRefusedAndItsMenuItemGreyed) {
    Shell t;
    t.Boot();
    const Point at = t.st.view.ViewPos;
    const CommandOutcome out = t.app.commands.Run("back", {}, CommandSource::Companion);
    EXPECT_FALSE(out.Done());
    EXPECT_EQ(out.Reason(), "no page move to go back from");
    PressKey(t, t.app.settings.Key_BACK);
    EXPECT_EQ(t.st.view.ViewPos, at);
    // The menu is opened before each look at mnuBack, so the state read is the one an opening menu
    // shows. Choosing mnuVis is just a way through the menu; it toggles the map, which has no
    // bearing on back.
    t.kit().popupChoices = {"mnuVis"};
    OpenSystemMenu(t.app);
    EXPECT_FALSE(t.map().mnuBack.enabled);
    ASSERT_TRUE(t.app.commands.Run("move", {0, 1, 0, ""}, CommandSource::Companion).Done());
    t.kit().popupChoices = {"mnuVis"};
    OpenSystemMenu(t.app);
    EXPECT_TRUE(t.map().mnuBack.enabled) << "a page to go back to now";
}

// A jump key, then the back key twice: to the page before the jump, and to
// the jump's page again.
TEST(CommandSources, BackAfterAJumpKeyReturnsAndAgainGoesBackToTheJumpsPage) {
    Shell t;
    t.Boot([](Settings& s) {
        // Code, column and row at the same index make up one jump key. Column 1 and row 1 are the
        // view at (0, 0).
        s.JumpKeyCode[1] = 49;  // "1": the top-left page
        s.JumpKeyX[1] = 1;
        s.JumpKeyY[1] = 1;
    });
    const Point initial = t.st.view.ViewPos;
    // If the view began on the top-left page, the jump would move nothing and the checks after it
    // would prove little.
    ASSERT_NE(initial, (Point{0, 0}));
    PressKey(t, 49);
    ASSERT_EQ(t.st.view.ViewPos, (Point{0, 0}));
    PressKey(t, t.app.settings.Key_BACK);
    EXPECT_EQ(t.st.view.ViewPos, initial);
    PressKey(t, t.app.settings.Key_BACK);
    EXPECT_EQ(t.st.view.ViewPos, (Point{0, 0}));
}

// The view changed without a move of the windows (a new grid, gathering):
// back leads to the view before the next move, not to one before the change.
TEST(CommandSources, BackLeadsToTheViewSeenLastNotToOneBeforeASilentChange) {
    Shell t;
    t.Boot();
    const Size page = t.st.metrics.ScreenSize;
    ASSERT_TRUE(t.app.commands.Run("page", {1, 1, 0, ""}, CommandSource::Companion).Done());
    // As the gathering or a new grid does it: the view set, nothing moved.
    ViewWriter::View(t.st).ViewPos = {2 * page.w, 0};
    // The ticks let the program see the view that was set by hand before the next page move is
    // asked for.
    t.Ticks(2);
    ASSERT_TRUE(t.app.commands.Run("page", {1, 2, 0, ""}, CommandSource::Companion).Done());
    ASSERT_TRUE(t.app.commands.Run("back", {}, CommandSource::Companion).Done());
    // The view was (0, 0), then (2w, 0) without a move, then (0, h) by command. Back from the last
    // has to give (2w, 0); a result of (0, 0) would mean that the page of the last command was
    // remembered instead of the view that was left.
    EXPECT_EQ(t.st.view.ViewPos, (Point{2 * page.w, 0}));
}

TEST(CommandSources, TheBackKeyAsleepChangesNothing) {
    Shell t;
    t.Boot();
    const Point initial = t.st.view.ViewPos;
    // With a move to go back from, sleep is the only ground left for refusing the back key and the
    // menu item.
    ASSERT_TRUE(t.app.commands.Run("move", {1, 0, 0, ""}, CommandSource::Companion).Done());
    const Point away = t.st.view.ViewPos;
    ChooseFromMenu(t, "mnuSleep");
    ASSERT_TRUE(t.st.SleepMode);
    PressKey(t, t.app.settings.Key_BACK);
    ChooseFromMenu(t, "mnuBack");
    EXPECT_EQ(t.st.view.ViewPos, away);
    // The same item that put the program to sleep wakes it. The page to go back to has to outlast
    // the sleep for the next key to work.
    ChooseFromMenu(t, "mnuSleep");
    PressKey(t, t.app.settings.Key_BACK);
    EXPECT_EQ(t.st.view.ViewPos, initial) << "awake, the same key goes back";
}

}  // namespace
}  // namespace orv::test
