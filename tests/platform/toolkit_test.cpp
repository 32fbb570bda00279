// The toolkit's event rules, which several behaviours of the program rely on,
// and the simulated backend that stands for the real one in tests.
#include "platform/toolkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim_toolkit.h"

namespace orv {
namespace {

// A form holding the controls these tests drive. The members are built after the ui::Form base, so
// the form each control receives through *this already has its base in place. The two option
// buttons share the name "optA" and differ only by index, 0 and 1.
struct TestForm : ui::Form {
    explicit TestForm(ui::Backend& b) : ui::Form(b, "frmTest") {}
    ui::CheckBox chk{*this, "chkA"};
    ui::OptionButton opt0{*this, "optA", 0};
    ui::OptionButton opt1{*this, "optA", 1};
    ui::TextBox txt{*this, "txtA"};
    ui::ScrollBar scr{*this, "scrA", ui::ScrollBar::Orientation::Horizontal};
    ui::Button cmd{*this, "cmdOK"};
    ui::Timer tmr{*this, "Timer1"};
};

// Handlers append to one log, so a test can compare both the events raised and their order. The
// platform is declared before the form because the form is built on sim.ui and must be destroyed
// first.
struct ToolkitTest : ::testing::Test {
    sim::SimPlatform sim;
    TestForm form{sim.ui};
    std::vector<std::string> events;
    void SetUp() override {
        // Each handler reads the control at the moment of the event, so an entry such as "chk:1"
        // also shows that the new value is stored before the handler runs.
        form.chk.Click = [this] { events.push_back("chk:" + std::to_string(form.chk.Value())); };
        form.opt0.Click = [this] { events.push_back("opt0"); };
        form.opt1.Click = [this] { events.push_back("opt1"); };
        form.txt.Change = [this] { events.push_back("txt:" + form.txt.Text()); };
        form.scr.Change = [this] { events.push_back("scr:" + std::to_string(form.scr.Value())); };
        form.scr.Scroll = [this] { events.push_back("scroll:" + std::to_string(form.scr.Value())); };
    }
};

TEST_F(ToolkitTest, SettingValuesFromCodeRaisesTheirEventsOncePerChange) {
    form.LoadForm();
    // The second SetValue(1) logs nothing because the value is unchanged. UserClick then toggles
    // the box back to 0 and logs "chk:0".
    form.chk.SetValue(1);
    form.chk.SetValue(1);
    form.chk.UserClick();
    form.txt.SetText("a");
    form.txt.SetText("a");
    form.txt.SetText("");
    form.scr.SetRange(0, 2048);
    form.scr.SetValue(1024);
    form.scr.SetValue(5000);  // clamped to the maximum
    form.scr.SetValue(2048);
    // A user's scroll raises Scroll and not Change, so the log ends with "scroll:100" and has no
    // "scr:100".
    form.scr.UserScroll(100);
    EXPECT_EQ(events, (std::vector<std::string>{"chk:1", "chk:0", "txt:a", "txt:", "scr:1024", "scr:2048", "scroll:100"}));
}

TEST_F(ToolkitTest, OptionButtonsOfAGroupExcludeEachOther) {
    form.opt0.SetValue(true);
    // The click clears opt0 as a side effect without raising its Click, which is why the log has
    // two entries and not three.
    form.opt1.UserClick();
    EXPECT_FALSE(form.opt0.Value());
    EXPECT_TRUE(form.opt1.Value());
    EXPECT_EQ(events, (std::vector<std::string>{"opt0", "opt1"}));
}

TEST_F(ToolkitTest, ShrinkingTheRangePullsTheValueInAndRaisesChange) {
    form.scr.SetRange(0, 2048);
    form.scr.SetValue(2048);
    // Setting 2048 has already logged a Change, which must not count towards the one under test.
    events.clear();
    form.scr.SetRange(0, 1024);
    EXPECT_EQ(form.scr.Value(), 1024);
    EXPECT_EQ(events, (std::vector<std::string>{"scr:1024"}));
}

TEST_F(ToolkitTest, ModalShowReturnsWhenTheDialogIsHiddenOrUnloaded) {
    bool unloaded = false;
    form.cmd.Click = [&] { form.Hide(); };
    // Drivers are found by form name and act as the user while ShowModal is running. Pressing the
    // button runs Click, which hides the form and so lets ShowModal return.
    sim.ui.modalDrivers["frmTest"] = [&](ui::Form& f) {
        EXPECT_TRUE(f.Visible());
        EXPECT_TRUE(f.IsModal());
        static_cast<TestForm&>(f).cmd.Press();
    };
    form.ShowModal();
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.IsModal());

    form.Unload = [&](bool&) { unloaded = true; };
    // This replaces the first driver. Unloading ends the modal show just as hiding does, and also
    // runs the Unload handler.
    sim.ui.modalDrivers["frmTest"] = [](ui::Form& f) { f.UnloadForm(); };
    form.ShowModal();
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(form.IsLoaded());
}

TEST_F(ToolkitTest, FormsAreWindowsOfTheWorldAndFollowTheirModels) {
    form.SetCaption("Orvane ウィンドウコントローラ");
    // Left, top, width and height in twips: 1500 / 15 = 100 and 750 / 15 = 50, then 200 by 100
    // pixels, which puts the right edge at 300 and the bottom at 150.
    form.Move(1500, 750, 3000, 1500);
    form.Show();
    const sim::SimWindow& w = sim.world.Get(form.hWnd());
    EXPECT_EQ(w.title, "Orvane ウィンドウコントローラ");
    EXPECT_EQ(w.rect, (Rect{100, 50, 300, 150})) << "twips become pixels at 15 per pixel";
    EXPECT_TRUE(sim.ws.IsWindowVisible(form.hWnd()));
    EXPECT_EQ(sim.ws.GetParent(form.txt.hWnd()), form.hWnd());
    EXPECT_EQ(sim.world.foreground, form.hWnd()) << "showing a form activates it";

    // A move made through the window system reaches the model.
    sim.ws.SetWindowPos(form.hWnd(), 0, 10, 20, 0, 0, ws::kSwpNoSize | ws::kSwpNoZOrder);
    // Back from pixels to twips: 10 x 15 = 150 and 20 x 15 = 300.
    EXPECT_EQ(form.Left(), 150);
    EXPECT_EQ(form.Top(), 300);

    form.Hide();
    EXPECT_FALSE(sim.ws.IsWindowVisible(form.hWnd()));
    EXPECT_FALSE(sim.ws.IsWindowVisible(form.txt.hWnd())) << "children of a hidden form are hidden";
}

TEST_F(ToolkitTest, TimersFireOnTheVirtualClockAndStopWhenDisabled) {
    int ticks = 0;
    form.tmr.Tick = [&] { ++ticks; };
    form.tmr.SetInterval(200);
    form.LoadForm();
    sim.ui.Advance(1000);
    EXPECT_EQ(ticks, 0) << "a timer runs only once enabled";
    form.tmr.SetTimerEnabled(true);
    sim.ui.Advance(1000);
    // 1000 / 200 gives five ticks; the 1000 that passed before enabling are not made up for.
    EXPECT_EQ(ticks, 5);
    form.tmr.SetTimerEnabled(false);
    sim.ui.Advance(1000);
    EXPECT_EQ(ticks, 5);
}

TEST_F(ToolkitTest, PumpMessagesRunsQueuedEventsAndDueTimers) {
    int ticks = 0;
    form.tmr.Tick = [&] { ++ticks; };
    form.tmr.SetInterval(1);
    form.LoadForm();
    form.tmr.SetTimerEnabled(true);
    bool ran = false;
    sim.ui.Post([&] { ran = true; });
    // Advance is not called here: a single pump runs the posted function and fires the timer
    // exactly once.
    sim.ui.PumpMessages();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ticks, 1);
}

TEST(SimMessageBox, RecordsAndAnswersInOrderThenWithTheFirstButton) {
    sim::SimPlatform sim;
    // One answer for three boxes: the first box uses it up, and the others fall back to their
    // first button, Yes and then OK.
    sim.ui.messageBoxAnswers = {ui::mb::kIdNo};
    EXPECT_EQ(ui::MsgBox(sim.ui, "q1", ui::mb::kYesNo, "Orvane"), ui::mb::kIdNo);
    EXPECT_EQ(ui::MsgBox(sim.ui, "q2", ui::mb::kYesNo, "Orvane"), ui::mb::kIdYes);
    EXPECT_EQ(ui::MsgBox(sim.ui, "m", ui::mb::kOk, "Orvane"), ui::mb::kIdOk);
    ASSERT_EQ(sim.ui.messageBoxes.size(), 3u);
    EXPECT_EQ(sim.ui.messageBoxes[0].title, "Orvane");
}

TEST(SimPopupMenu, ReturnsTheChosenEnabledItem) {
    sim::SimPlatform sim;
    TestForm form{sim.ui};
    // The items are linked by plain pointers, so they must outlive the PopupMenu calls. mnuB lies
    // inside mnuSub, so choosing it also shows that submenus are searched.
    ui::MenuItem root{"mnuRoot"}, a{"mnuA"}, sub{"mnuSub"}, b{"mnuB"};
    sub.children = {&b};
    root.children = {&a, &sub};
    // Each PopupMenu call takes the next choice, so the order here matches the order of the calls
    // below.
    sim.ui.popupChoices = {"mnuB", "", "mnuA"};
    a.enabled = false;
    EXPECT_EQ(sim.ui.PopupMenu(form, root, {0, 0}, &a), &b);
    EXPECT_EQ(sim.ui.PopupMenu(form, root, {0, 0}, &a), nullptr);
    EXPECT_EQ(sim.ui.PopupMenu(form, root, {0, 0}, &a), nullptr) << "a disabled item cannot be chosen";
    EXPECT_EQ(sim.ui.popups[0].defaultItem, "mnuA");
}

}  // namespace
}  // namespace orv
