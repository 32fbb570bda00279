// The console companion over the sim's link: its words, its exit codes, its
// status and watch lines, and clients that go away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/companion_request.h"
#include "commands/companion_server.h"
#include "commands/json.h"
#include "tests/support/activity_access.h"
#include "tests/support/monitor_layouts.h"
#include "tests/ui/shell_fixture.h"
#include "vscreen/screen_move.h"

namespace orv::test {
namespace {

TEST(CompanionWords, EachVerbTakesItsArgumentsAndNothingElse) {
    struct Case {
        std::vector<std::string> words;
        bool ok;
        const char* command;
        int32_t x, y;
        const char* word;
        // 0 stands for no monitor named, which is why the rows without "--monitor" can leave it
        // out. As a number typed by the user, 0 is refused, so the two can't be confused.
        int32_t monitor = 0;
    };
    // The option may stand before or after the verb's own words, but only once and with a number
    // from 1 up. Directions turn into steps, with y growing downward: left is x -1, down is y 1. A
    // name in the command table is not yet a word for the companion: jump is an entry there and is
    // refused here.
    const Case cases[] = {
        {{"move", "right", "--monitor", "2"}, true, "move", 1, 0, "", 2},
        {{"--monitor", "3", "page", "1", "2"}, true, "page", 1, 2, "", 3},
        {{"back", "--monitor", "1"}, true, "back", 0, 0, "", 1},
        {{"move", "right", "--monitor"}, false, "", 0, 0, ""},
        {{"move", "right", "--monitor", "0"}, false, "", 0, 0, ""},
        {{"move", "right", "--monitor", "x"}, false, "", 0, 0, ""},
        {{"move", "--monitor", "1", "right", "--monitor", "2"}, false, "", 0, 0, ""},
        {{"gather", "--monitor", "2"}, false, "", 0, 0, ""},
        {{"page", "3", "2"}, true, "page", 3, 2, ""},
        {{"send", "1", "1"}, true, "send", 1, 1, ""},
        {{"move", "left"}, true, "move", -1, 0, ""},
        {{"step", "down"}, true, "step", 0, 1, ""},
        {{"carry", "right"}, true, "carry", 1, 0, ""},
        {{"map", "toggle"}, true, "map", 0, 0, "toggle"},
        {{"sleep", "off"}, true, "sleep", 0, 0, "off"},
        {{"home"}, true, "home", 0, 0, ""},
        {{"back"}, true, "back", 0, 0, ""},
        {{"status"}, true, "status", 0, 0, ""},
        {{}, false, "", 0, 0, ""},
        {{"jump"}, false, "", 0, 0, ""},          // unknown verb
        {{"page", "0", "1"}, false, "", 0, 0, ""},  // pages count from 1
        {{"page", "2"}, false, "", 0, 0, ""},
        {{"page", "2", "x"}, false, "", 0, 0, ""},
        {{"page", "2", "2", "2"}, false, "", 0, 0, ""},
        {{"move", "sideways"}, false, "", 0, 0, ""},
        {{"map"}, false, "", 0, 0, ""},
        {{"sleep", "maybe"}, false, "", 0, 0, ""},
        {{"home", "now"}, false, "", 0, 0, ""},
    };
    for (const Case& c : cases) {
        // The words are joined into a request line and split again before they are parsed, so an
        // argument that did not survive the trip would show here as well.
        const std::string line = RequestLine(c.words);
        SCOPED_TRACE(line);
        const ParsedRequest parsed = ParseCompanionWords(SplitRequestLine(line));
        ASSERT_EQ(parsed.ok, c.ok) << parsed.error;
        if (!c.ok) {
            // A refused row has to say why. Its remaining columns are fillers, so the loop goes on
            // without comparing them.
            EXPECT_FALSE(parsed.error.empty());
            continue;
        }
        EXPECT_EQ(parsed.request.command, c.command);
        EXPECT_EQ(parsed.request.args.x, c.x);
        EXPECT_EQ(parsed.request.args.y, c.y);
        EXPECT_EQ(parsed.request.args.word, c.word);
        EXPECT_EQ(parsed.request.args.monitor, c.monitor);
    }
}

TEST(CompanionWords, ReplyLinesReadBackAsTheyWereWritten) {
    const ReplyLine out = ParseReplyLine(OutLine("{\"a\":1}"));
    EXPECT_EQ(out.kind, ReplyLine::Kind::Out);
    EXPECT_EQ(out.text, "{\"a\":1}");
    const ReplyLine end = ParseReplyLine(EndLine(3, "Orvane is in sleep mode"));
    EXPECT_EQ(end.kind, ReplyLine::Kind::End);
    EXPECT_EQ(end.code, 3);
    EXPECT_EQ(end.text, "Orvane is in sleep mode");
    // "end" without a number after it is no end line, and neither is a line that begins with some
    // other word. Both are reported as Bad and not as code 0, which would read as success.
    EXPECT_EQ(ParseReplyLine("end x").kind, ReplyLine::Kind::Bad);
    EXPECT_EQ(ParseReplyLine("hello").kind, ReplyLine::Kind::Bad);
    EXPECT_EQ(JsonString("メモ \"1\"\\\n\x01"), "\"メモ \\\"1\\\"\\\\\\n\\u0001\"");
}

// A Shell that is spoken to through the companion's link. Boot has to come before Ask, since the
// answers are made by the running program.
struct Companion : Shell {
    sim::SimCompanionLink& link() { return s.sim.companion; }
    // Sends `line` and lets the program answer; what came back.
    std::vector<std::string> Ask(const std::string& line) {
        const uint64_t client = link().Connect(line);
        Ticks();
        // A finished request has its connection closed by the program. That makes Ask unfit for
        // "watch", whose connection stays open.
        EXPECT_TRUE(link().Of(client).closed) << line;
        return link().Of(client).received;
    }
    int CodeOf(const std::vector<std::string>& replies) {
        // -1 means that there was no proper end line: no reply came, or the last one was something
        // else. It can't be taken for one of the exit codes compared in these tests, which are 0,
        // 2 and 3.
        if (replies.empty()) return -1;
        const ReplyLine end = ParseReplyLine(replies.back());
        return end.kind == ReplyLine::Kind::End ? end.code : -1;
    }
};

TEST(CompanionServer, ExitCodesSayDoneBadArgumentsOrNotAllowedNow) {
    Companion t;
    t.Boot();
    const Size page = t.st.metrics.ScreenSize;
    EXPECT_EQ(t.CodeOf(t.Ask("page 3 2")), kCompanionDone);
    EXPECT_EQ(t.st.view.ViewPos, (Point{2 * page.w, page.h}));
    // One page left of (3, 2) is (2, 2), so the view's x falls from 2 page widths to 1 while y
    // stays.
    EXPECT_EQ(t.CodeOf(t.Ask("move left")), kCompanionDone);
    EXPECT_EQ(t.st.view.ViewPos, (Point{page.w, page.h}));

    const auto outside = t.Ask("page 4 1");
    // Two kinds of mistake share the usage code 2: a well-formed request that the command itself
    // turns down, as here, and a verb that the parser does not know, as in "fly away" below.
    // Neither may move the view.
    EXPECT_EQ(t.CodeOf(outside), kCompanionUsage);
    EXPECT_EQ(outside.back(), "end 2 page outside the grid");
    EXPECT_EQ(t.CodeOf(t.Ask("fly away")), kCompanionUsage);
    EXPECT_EQ(t.st.view.ViewPos, (Point{page.w, page.h}));

    EXPECT_EQ(t.CodeOf(t.Ask("sleep on")), kCompanionDone);
    EXPECT_TRUE(t.st.SleepMode);
    const auto refused = t.Ask("move right");
    // A request that is right but not allowed now gets a code of its own, 3, so a script can tell
    // "try again later" from "written wrongly".
    EXPECT_EQ(t.CodeOf(refused), kCompanionRefused);
    EXPECT_EQ(refused.back(), "end 3 Orvane is in sleep mode");
    EXPECT_EQ(t.st.view.ViewPos, (Point{page.w, page.h}));
    EXPECT_EQ(t.CodeOf(t.Ask("sleep off")), kCompanionDone);
    EXPECT_EQ(t.CodeOf(t.Ask("move right")), kCompanionDone);
    // The refused move was not kept for later: one move after waking goes from column 2 to column
    // 3 and no further.
    EXPECT_EQ(t.st.view.ViewPos, (Point{2 * page.w, page.h}));
}

// A request that arrives while the program is busy (a page move, a rebuild)
// is run once it is idle, never answered before its move is made.
TEST(CompanionServer, ARequestWaitsWhileTheProgramIsBusy) {
    // Either state alone must hold a request back, so each is set in a run of its own.
    for (const bool pageMove : {false, true}) {
        SCOPED_TRACE(pageMove ? "a page move under way" : "busy");
        Companion t;
        t.Boot();
        const Point view = t.st.view.ViewPos;
        if (pageMove) SetScreenMoveActive(t.st.activity, 1);
        else SetBusyDepth(t.st.activity, 1);
        const uint64_t client = t.link().Connect("move right");
        // The server's turn is called directly, and twice, so it has had its chance to answer too
        // early while the state is still set.
        t.app.companion->Turn();
        t.app.companion->Turn();
        EXPECT_TRUE(t.link().Of(client).received.empty()) << "no answer yet";
        EXPECT_EQ(t.st.view.ViewPos, view);
        SetScreenMoveActive(t.st.activity, 0);
        SetBusyDepth(t.st.activity, 0);
        t.Ticks();
        // Exactly one answer, and below a shift of exactly one page: a request looked at in
        // several turns while it waited must still run once.
        ASSERT_EQ(t.link().Of(client).received.size(), 1u);
        EXPECT_EQ(t.link().Of(client).received[0], "end 0 ");
        EXPECT_EQ(t.st.view.ViewPos.x, view.x + t.st.metrics.ScreenSize.w);
    }
}

TEST(CompanionServer, SendTakesTheActiveWindowAndTheViewStays) {
    Companion t;
    t.Boot();
    const Size page = t.st.metrics.ScreenSize;
    const Point view = t.st.view.ViewPos;
    const Rect before = t.RectOf(t.notepad);
    // The request names no window, so the active one is taken, which here is the notepad.
    EXPECT_EQ(t.CodeOf(t.Ask("send 1 1")), kCompanionDone);
    EXPECT_EQ(t.st.view.ViewPos, view);
    // From the centre page (2, 2) to (1, 1): a page left and a page up.
    EXPECT_EQ(t.RectOf(t.notepad).left, before.left - page.w);
    EXPECT_EQ(t.RectOf(t.notepad).top, before.top - page.h);
}

TEST(CompanionServer, StatusNamesTheGridThePageAndEachWindowsPage) {
    Companion t;
    t.Boot();
    const auto replies = t.Ask("status");
    // One line with the whole status as JSON, then the end line.
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1], "end 0 ");
    const std::string& json = replies[0];
    // With a start position of 0, rfind can match at the very beginning and nowhere else, so this
    // tests for a prefix.
    ASSERT_EQ(json.rfind("out {", 0), 0u);
    EXPECT_NE(json.find("\"grid\":[3,3]"), std::string::npos) << json;
    // Page (2, 2) and the view agree: one page of 1024 across and one of 768 down from the
    // top-left corner.
    EXPECT_NE(json.find("\"page\":[2,2],\"view\":[1024,768]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"monitors\":[{\"area\":[0,0,1024,768]"), std::string::npos) << json;
    // The window's entry is matched as one piece of text, so a changed order of the fields fails
    // as surely as a wrong value. The handle is known only at run time and is put in here.
    const std::string notepad = "{\"handle\":" + std::to_string(t.notepad) +
                                ",\"title\":\"memo\",\"class\":\"Notepad\",\"process\":\"notepad.exe\",\"page\":[2,2]"
                                ",\"rect\":[100,100,500,400],\"stays\":false}";
    EXPECT_NE(json.find(notepad), std::string::npos) << json;
}

// One name per page of the grid, row by row, and "" for a page without one.
TEST(CompanionServer, StatusNamesEveryPage) {
    Companion t;
    // Four pages but three names: the empty one between the bars and the missing fourth both come
    // out as "". The doubled backslash in the setting stands for one, which JSON then doubles
    // again. The settings are planted before Boot so that the start reads them.
    t.PlantSettings({"hMulti=2", "vMulti=2", "PageNames=Mail||say \"hi\"\\\\"});
    t.Boot();
    const auto replies = t.Ask("status");
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_NE(replies[0].find(",\"names\":[\"Mail\",\"\",\"say \\\"hi\\\"\\\\\",\"\"],"), std::string::npos)
        << replies[0];
    EXPECT_NE(replies[0].find("\"page\":[1,1],\"view\":[0,0]"), std::string::npos) << "the fields before stay";
}

// With each monitor its own pages, "--monitor 2" moves the second monitor
// alone, and status tells each monitor's page and each window's page of its
// own monitor's grid; a held monitor's window stays.
TEST(CompanionServer, AMonitorNamedByNumberAndEachMonitorsPageInStatus) {
    Companion t;
    // The monitors and the setting have to be in place before Boot, so the program starts with two
    // monitors that have pages of their own.
    t.world.monitors = {test::kPrimary, test::kRightSmall};
    t.PlantSettings({"MonitorPages=1"});
    t.Boot();
    const WindowHandle second = t.world.AddAppWindow("Second", "two", {1200, 100, 1400, 300}, 4000, "two.exe");
    t.Ticks(60);  // the table's next rebuild
    const Rect notepadBefore = t.world.Get(t.notepad).rect;
    EXPECT_EQ(t.Ask("move right --monitor 2").back(), "end 0 ");
    // Moving the view right carries the windows left: from 1200 by 1824 to -624. The notepad on
    // the first monitor must keep its whole rectangle.
    EXPECT_EQ(t.world.Get(second).rect.left, 1200 - 1824);
    EXPECT_EQ(t.world.Get(t.notepad).rect, notepadBefore);
    const std::string json = t.Ask("status")[0];
    // The first monitor is still on the centre page, while the second has gone from column 2 to
    // column 3.
    EXPECT_NE(json.find("\"primary\":true,\"number\":1,\"held\":false,\"page\":[2,2]}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"primary\":false,\"number\":2,\"held\":false,\"page\":[3,2]}"), std::string::npos) << json;
    // On the second monitor's grid it is still on the page it was on.
    EXPECT_NE(json.find("\"class\":\"Second\",\"process\":\"two.exe\",\"page\":[2,2]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"class\":\"Notepad\",\"process\":\"notepad.exe\",\"page\":[2,2]"), std::string::npos) << json;
    // 5 is a valid number, so the words parse; it fails against the two monitors present and ends
    // with the usage code.
    EXPECT_EQ(t.Ask("move right --monitor 5").back(), "end 2 no such monitor");
}

TEST(CompanionServer, WatchersHearEveryPageMoveUntilTheyGo) {
    Companion t;
    t.Boot();
    // Connected by hand and not with Ask, since a watcher's connection stays open and there is no
    // end line, nor any other line, until a page moves.
    const uint64_t watcher = t.link().Connect("watch");
    t.Ticks();
    EXPECT_TRUE(t.link().Of(watcher).received.empty());
    EXPECT_FALSE(t.link().Of(watcher).closed);
    // The line is there right after the run, with no ticks between, and it names the source of the
    // command as its cause. Page 3 is the view at 2 * 1024 = 2048.
    t.app.commands.Run("move", {1, 0, 0, ""}, CommandSource::Key);
    ASSERT_EQ(t.link().Of(watcher).received.size(), 1u);
    EXPECT_EQ(t.link().Of(watcher).received[0],
              "out {\"page\":[3,2],\"view\":[2048,768],\"cause\":\"key\",\"command\":\"move\"}");
    // A move made without a command has no source to name, so its cause is "other".
    ScreenMove(t.app, 0, 0);
    ASSERT_EQ(t.link().Of(watcher).received.size(), 2u);
    EXPECT_NE(t.link().Of(watcher).received[1].find("\"cause\":\"other\""), std::string::npos);
    t.link().HangUp(watcher);
    // Another move after the watcher hung up gives the server a line to send to someone who is
    // gone; after that it must hold no watcher.
    t.app.commands.Run("move", {1, 0, 0, ""}, CommandSource::Key);
    EXPECT_EQ(t.app.companion->Watchers(), 0u) << "a watcher that left is dropped";
}

TEST(CompanionServer, AClientThatLeavesBeforeItsAnswerIsDropped) {
    Companion t;
    t.Boot();
    const uint64_t gone = t.link().Connect("status");
    // The client hangs up before a single tick has passed, so its request is sent but not yet
    // answered when the server gets to it.
    t.link().HangUp(gone);
    t.Ticks();
    EXPECT_TRUE(t.link().Of(gone).received.empty());
    EXPECT_EQ(t.CodeOf(t.Ask("home")), kCompanionDone) << "the next one is answered";
}

}  // namespace
}  // namespace orv::test
