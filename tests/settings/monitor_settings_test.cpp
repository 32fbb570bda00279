// How the monitors share pages: MonitorPages and HeldMonitors in [Action].

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/settings/settings_fixture.h"

namespace orv {
namespace {

using test::Model;

std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(ORV_SOURCE_DIR "/tests/settings/") + name, std::ios::binary);
    if (!in) throw std::runtime_error(std::string(name) + " is missing");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Everything after the first line, which names the program's version.
std::string AfterHeader(const std::string& text) { return text.substr(text.find("\r\n")); }

int32_t Monitors(std::initializer_list<int> numbers) {
    int32_t set = 0;
    for (const int n : numbers) set |= int32_t{1} << n;
    return set;
}

// A file written before the keys existed reads as today's program read it,
// and the first save keeps every line it had, in its order, with the two
// new keys after the last of [Action].
TEST(MonitorSettings, FileWithoutTheKeysKeepsItsLinesAndGainsThemAfter) {
    const std::string before = ReadFixture("before_monitor_keys.ini");
    Model m;
    m.settings.MonitorPages = 2;  // what the defaults would have to undo
    m.settings.HeldMonitors = Monitors({2});
    SetTableDefaults(m.settings, 0, 0);
    const ReadResult r = m.Read(before);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_TRUE(r.corrections.empty());
    EXPECT_EQ(m.settings.MonitorPages, 0);
    EXPECT_EQ(m.settings.HeldMonitors, 0);
    EXPECT_FALSE(m.settings.PagesPerMonitor());
    EXPECT_FALSE(m.settings.MonitorHeld(2));
    EXPECT_EQ(m.settings.hMulti, 4);

    std::string expected = before;
    const std::string last = "RestorePages=1\r\n";
    expected.insert(expected.find(last) + last.size(), "MonitorPages=0\r\nHeldMonitors=\r\nMonitorByActive=0\r\n");
    // A key newer than the fixture is gained too.
    const std::string tray = "TrayPage=1\r\n";
    expected.insert(expected.find(tray) + tray.size(), "Language=\r\nPageNotice=0\r\nPageNames=\r\n");
    const std::string menu = "Key_MENU=121\r\n";
    expected.insert(expected.find(menu) + menu.size(), "Key_BACK=66\r\n");
    EXPECT_EQ(AfterHeader(m.Write()), AfterHeader(expected));
}

TEST(MonitorSettings, ListsReadAndWrite) {
    struct Case {
        const char* line;
        int16_t pages;
        int32_t held;
        const char* written;  // the two lines the next save writes
        const char* logged;   // the key of the one log line, or "" for none
    };
    const Case cases[] = {
        {"MonitorPages=1\r\nHeldMonitors=2,3", 1, Monitors({2, 3}), "MonitorPages=1\r\nHeldMonitors=2,3", ""},
        {"MonitorPages=2\r\nHeldMonitors= 3 , 1", 2, Monitors({1, 3}), "MonitorPages=2\r\nHeldMonitors=1,3", ""},
        {"MonitorPages=2\r\nHeldMonitors=30,2,2", 2, Monitors({2, 30}), "MonitorPages=2\r\nHeldMonitors=2,30", ""},
        {"MonitorPages=2\r\nHeldMonitors=", 2, 0, "MonitorPages=2\r\nHeldMonitors=", ""},
        {"MonitorPages=3", 0, 0, "MonitorPages=0\r\nHeldMonitors=", "MonitorPages"},
        {"MonitorPages=-1", 0, 0, "MonitorPages=0\r\nHeldMonitors=", "MonitorPages"},
        {"MonitorPages=99999", 0, 0, "MonitorPages=0\r\nHeldMonitors=", "MonitorPages"},
        {"HeldMonitors=2,x", 0, 0, "MonitorPages=0\r\nHeldMonitors=", "HeldMonitors"},
        {"HeldMonitors=0", 0, 0, "MonitorPages=0\r\nHeldMonitors=", "HeldMonitors"},
        {"HeldMonitors=31", 0, 0, "MonitorPages=0\r\nHeldMonitors=", "HeldMonitors"},
        {"HeldMonitors=2,,3", 0, 0, "MonitorPages=0\r\nHeldMonitors=", "HeldMonitors"},
        {"HeldMonitors=-2", 0, 0, "MonitorPages=0\r\nHeldMonitors=", "HeldMonitors"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Model m;
        const ReadResult r = m.Read(std::string("vMulti=5\r\n") + c.line + "\r\nVpA=9\r\n");
        ASSERT_TRUE(r.ok) << r.reason;
        EXPECT_EQ(m.settings.MonitorPages, c.pages);
        EXPECT_EQ(m.settings.HeldMonitors, c.held);
        EXPECT_EQ(m.settings.vMulti, 5);
        EXPECT_EQ(m.settings.VpA, 9);
        if (*c.logged == 0) {
            EXPECT_TRUE(r.corrections.empty());
        } else {
            ASSERT_EQ(r.corrections.size(), 1u);
            EXPECT_EQ(r.corrections[0].rfind(std::string("settings: ") + c.logged + "=", 0), 0u) << r.corrections[0];
        }
        EXPECT_NE(m.Write().find(std::string("\r\nRestorePages=1\r\n") + c.written + "\r\nMonitorByActive=0\r\n\r\n[Visual Settings]"),
                  std::string::npos);
    }
}

// Held monitors count only when the setting asks for them.
TEST(MonitorSettings, HeldOnlyInTheirMode) {
    Settings s;
    s.HeldMonitors = Monitors({2});
    for (const int16_t mode : {0, 1, 2}) {
        s.MonitorPages = mode;
        EXPECT_EQ(s.MonitorHeld(2), mode == 2) << mode;
        EXPECT_FALSE(s.MonitorHeld(1)) << mode;
        EXPECT_EQ(s.PagesPerMonitor(), mode == 1) << mode;
    }
}

}  // namespace
}  // namespace orv
