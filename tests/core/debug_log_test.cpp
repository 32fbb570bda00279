/*
 * Checks the debug log's text and the window that shows and saves it. Each added message becomes a
 * time-stamped line at the end of `DebugLogText`, which gives up its oldest characters once it
 * passes 2048. The window holds its own copy of that text: opening it or pressing `cmdRef` takes a
 * fresh copy, and `cmdSaveLog` writes whatever the text box holds, user edits included, to
 * debug.log.
 */
#include "core/debug_log.h"

#include <gtest/gtest.h>

#include "ui/deb.h"
#include "tests/support/sim_app.h"

namespace orv {
namespace {

TEST(DebugLog, LineIsTimeBlankMessageCrLf) {
    test::SimApp s;
    s.world().startTime = {2026, 12, 20, 9, 5, 7, 0};
    s.app->log.Add("screenmove:0,0 -> 8,0 :-8,0\\");
    EXPECT_EQ(s.app->state.DebugLogText, "09:05:07 screenmove:0,0 -> 8,0 :-8,0\\\r\n");
}

TEST(DebugLog, KeepsTheLast2048CharactersCutMidLine) {
    test::SimApp s;
    s.app->state.DebugLogText = std::string(2040, 'a');
    s.app->log.Add("activated:123/Notepad");
    const std::string& log = s.app->state.DebugLogText;
    ASSERT_EQ(log.size(), 2048u);
    // The new line is 32 characters, so 2040 + 32 = 2072 and the oldest 24 go, leaving 2016 of the
    // a's.
    const std::string line = "12:00:00 activated:123/Notepad\r\n";
    EXPECT_EQ(log.substr(2048 - line.size()), line);
    EXPECT_EQ(log.substr(0, 2048 - line.size()), std::string(2048 - line.size(), 'a'));
}

TEST(DebugLog, OverlongMessageLeavesOnlyItsTail) {
    test::SimApp s;
    s.app->log.Add("first");
    // With time, blank and CRLF this line is 3014 characters, so even its own time stamp is cut
    // off.
    s.app->log.Add(std::string(3000, 'x') + "END");
    const std::string& log = s.app->state.DebugLogText;
    ASSERT_EQ(log.size(), 2048u);
    EXPECT_EQ(log.find("first"), std::string::npos);
    EXPECT_EQ(log.substr(log.size() - 5), "END\r\n");
}

TEST(DebugLog, CapCountsCharactersNotBytes) {
    test::SimApp s;
    // Two-byte and three-byte characters must never be split.
    for (int i = 0; i < 300; ++i) s.app->log.Add("NewWindow メモ帳");
    const std::string& log = s.app->state.DebugLogText;
    size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts each character once,
    // so メ, three bytes long, adds one.
    for (unsigned char c : log) characters += (c & 0xC0) != 0x80;
    EXPECT_EQ(characters, 2048u);
    EXPECT_NE(static_cast<unsigned char>(log[0]) & 0xC0, 0x80);
}

TEST(DebugWindow, RefreshShowsTheLogAndSaveWritesTheFile) {
    test::SimApp s;
    s.world().startTime = {2026, 3, 4, 23, 59, 1, 0};
    s.app->log.Add("one");
    ShowDebugWindow(*s.app);
    Deb& deb = s.app->deb();
    EXPECT_EQ(deb.Caption(), "orvaneinternal");
    EXPECT_EQ(deb.txtDeb.Text(), s.app->state.DebugLogText);

    s.app->log.Add("two");
    EXPECT_EQ(deb.txtDeb.Text().find("two"), std::string::npos) << "the window does not follow the log by itself";
    deb.cmdRef.Press();
    EXPECT_EQ(deb.txtDeb.Text(), s.app->state.DebugLogText);

    deb.txtDeb.SetText("edited by the user メモ");
    deb.cmdSaveLog.Press();
    // The file is in the ANSI code page (932 here).
    const std::string expected = "Debug Infomation of Orvane version 2.2.1 step 55\r\n"
                                 "Saved in 03-04-2026 23:59:01\r\n"
                                 "edited by the user メモ\r\n";
    // The expected text goes through the same code page conversion, as the file's bytes are not
    // UTF-8.
    EXPECT_EQ(s.FileText("debug.log"), s.sim.ws.Utf8ToAnsi(expected));

    deb.txtDeb.SetText("second");
    deb.cmdSaveLog.Press();
    EXPECT_NE(s.FileText("debug.log").find("\r\nsecond\r\n"), std::string::npos);
    EXPECT_EQ(s.FileText("debug.log").find("edited"), std::string::npos) << "saving again replaces the file";
}

TEST(DebugWindow, FailedSaveIsSilent) {
    test::SimApp s;
    // A failed write must leave neither a message box nor a file behind.
    s.sim.files.failAllWrites = true;
    ShowDebugWindow(*s.app);
    s.app->deb().cmdSaveLog.Press();
    EXPECT_TRUE(s.sim.ui.messageBoxes.empty());
    EXPECT_FALSE(s.sim.files.Exists(s.sim.files.PathOf("debug.log")));
}

}  // namespace
}  // namespace orv
