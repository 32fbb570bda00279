/*
 * Drives the icon window's txtInt box as a command channel: a test sets its text and then looks at
 * what that alone set off, with no tick run in between. The letters a and b move the view to where
 * the map's bars stand, c lets queued events run, and d hands the keyboard to the icon window.
 * What d does depends on the keys held and the window in front, so those have to be arranged
 * before the text is set.
 */
#include "input/command_channel.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/hotkeys.h"
#include "input/input_writer.h"
#include "tests/input/tick_fixture.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

class CommandChannel : public test::TickFixture {
protected:
    void SetUp() override {
        BootRunning();
        // The furthest view on the 3 x 3 grid of 1024 x 768 pages, 2 * 1024 and 2 * 768, so the
        // bars have room for the 2048 and 768 set below.
        app.lader().HSlide.SetRange(0, 2048);
        app.lader().VSlide.SetRange(0, 1536);
    }
};

TEST_F(CommandChannel, OneLetterCommandsAndTheBoxIsAlwaysEmptied) {
    struct Case {
        const char* text;
        Point view;
    };
    // The view starts at {40, 100}, so that result means no move. Commands match exactly: a
    // capital, a second letter or a trailing space makes the text no command, yet it is still
    // emptied.
    const Case cases[] = {
        {"a", {2048, 100}},  // the map's horizontal bar, y kept
        {"b", {40, 768}},    // the vertical bar, x kept
        {"c", {40, 100}},
        {"A", {40, 100}},
        {"ab", {40, 100}},
        {"a ", {40, 100}},
        {"", {40, 100}},
    };
    for (const Case& c : cases) {
        // A move makes the bars follow the view, so they are set again each time.
        app.lader().HSlide.SetValue(2048);
        app.lader().VSlide.SetValue(768);
        ViewWriter::View(st).ViewPos = {40, 100};
        app.form1().txtInt.SetText("x");  // itself no command
        ASSERT_EQ(app.form1().txtInt.Text(), "");
        app.form1().txtInt.SetText(c.text);
        EXPECT_EQ(st.view.ViewPos, c.view) << '"' << c.text << '"';
        EXPECT_EQ(app.form1().txtInt.Text(), "") << '"' << c.text << '"';
    }
}

TEST_F(CommandChannel, CLetsPendingEventsRun) {
    bool ran = false;
    // Only queued here. No tick follows, so `ran` can become true only while the text "c" is being
    // handled.
    s.sim.ui.Post([&] { ran = true; });
    app.form1().txtInt.SetText("c");
    EXPECT_TRUE(ran);
}

TEST_F(CommandChannel, DBringsTheIconWindowForwardOnlyWithTheModifiersHeld) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        bool activates;
    };
    const Case cases[] = {
        {"nothing held", {}, false},
        {"ctrl alone", {ws::kVkLControl}, false},
        {"ctrl+alt", {ws::kVkLControl, ws::kVkLMenu}, true},
        {"ctrl+alt+shift (with the page mask)", {ws::kVkLControl, ws::kVkLMenu, ws::kVkLShift}, true},
    };
    for (const Case& c : cases) {
        // A target already set is kept, as the next test shows, so one left by the case before
        // would hide whether this one sets it.
        InputWriter::Keys(st).HotkeyTarget = 0;
        world.SetForeground(notepad);
        ClearLog();
        for (int vk : c.keys) world.SetKey(vk, true);
        app.form1().txtInt.SetText("d");
        for (int vk : c.keys) world.SetKey(vk, false);
        EXPECT_EQ(st.keys.HotkeyTarget, c.activates ? notepad : 0u) << c.name;
        EXPECT_EQ(LogCount("HotKey - Form Activated"), c.activates ? 1u : 0u) << c.name;
        EXPECT_EQ(app.form1().txtInt.Text(), "");
    }
}

TEST_F(CommandChannel, DKeepsAnEarlierTargetButStillTakesTheFocus) {
    HoldKeys({ws::kVkLControl, ws::kVkLMenu});
    // With a target already there, d neither replaces it with the window in front nor logs an
    // activation; only the focus moves, to pctMain.
    InputWriter::Keys(st).HotkeyTarget = editor;
    app.form1().txtInt.SetText("d");
    EXPECT_EQ(st.keys.HotkeyTarget, editor);
    EXPECT_EQ(LogCount("HotKey - Form Activated"), 0u);
    EXPECT_EQ(s.sim.ui.FocusedControl(), &app.form1().pctMain);
}

TEST_F(CommandChannel, DShowsAHiddenIconWindowOffScreen) {
    app.settings.IconVis = 0;
    app.form1().Hide();
    world.SetForeground(notepad);
    HoldKeys({ws::kVkLControl, ws::kVkLMenu});
    app.form1().txtInt.SetText("d");
    EXPECT_TRUE(app.form1().Visible());
    EXPECT_EQ(app.form1().Left(), -720);
    EXPECT_EQ(st.keys.HotkeyTarget, notepad) << "the window in front before the icon window showed";
}

}  // namespace
}  // namespace orv
