// The simulated window system must behave like the real one where the
// program relies on it; these cases keep it honest.
#include "platform/sim/sim_world.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_toolkit.h"

namespace orv {
namespace {

// A window added later goes in front of earlier ones, but not past a topmost one: B lands ahead of
// A and behind T. Activating A then lifts it past B only, so the order goes from top, b, a to top,
// a, b.
TEST(SimWorld, ZOrderKeepsTopmostWindowsAboveAndActivationRaises) {
    sim::SimPlatform sim;
    const WindowHandle a = sim.world.AddAppWindow("A", "a", {0, 0, 10, 10});
    sim::SimWindow t;
    t.className = "T";
    t.exStyle = ws::kExStyleTopmost;
    const WindowHandle top = sim.world.AddWindow(t);
    const WindowHandle b = sim.world.AddAppWindow("B", "b", {0, 0, 10, 10});
    EXPECT_EQ(sim.world.ZOrder(), (std::vector<WindowHandle>{top, b, a}));
    sim.ws.SetForegroundWindow(a);
    EXPECT_EQ(sim.world.ZOrder(), (std::vector<WindowHandle>{top, a, b}));
    // The walk the program makes.
    std::vector<WindowHandle> walk;
    for (WindowHandle h = sim.ws.GetTopWindow(); h; h = sim.ws.GetNextWindow(h)) walk.push_back(h);
    EXPECT_EQ(walk, sim.world.ZOrder());
}

TEST(SimWorld, MovesAreRecordedAndAppliedWithTheirFlags) {
    sim::SimPlatform sim;
    const WindowHandle a = sim.world.AddAppWindow("A", "a", {10, 20, 110, 220});
    // kSwpNoSize makes the two zero extents irrelevant, so the window stays 100 by 200 and its
    // right edge comes out at -1014 + 100 = -914.
    sim.ws.SetWindowPos(a, 0, -1014, 20, 0, 0, ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoRedraw);
    Rect r;
    ASSERT_TRUE(sim.ws.GetWindowRect(a, r));
    EXPECT_EQ(r, (Rect{-1014, 20, -914, 220}));
    ASSERT_EQ(sim.world.MovesOf(a).size(), 1u);
    EXPECT_TRUE(sim.world.MovesOf(a)[0].flags & ws::kSwpNoRedraw);
}

// The system keeps a window's corner within the signed 16-bit range; the same
// moves are checked against the real system in the backend contract.
TEST(SimWorld, AMovePastTheCoordinateRangeEndsAtItsEnd) {
    sim::SimPlatform sim;
    const WindowHandle a = sim.world.AddAppWindow("A", "a", {10, 20, 110, 220});
    // The corner stops at the end of the range and does not wrap: as a signed 16-bit value 33000
    // would turn into -32536, and -33024 into 32512. The middle case sits exactly on both ends and
    // must pass unchanged.
    const struct {
        Point to, at;
    } cases[] = {
        {{33000, -40000}, {32767, -32768}},
        {{-32768, 32767}, {-32768, 32767}},
        {{-33024, 100}, {-32768, 100}},
    };
    for (const auto& c : cases) {
        sim.ws.SetWindowPos(a, 0, c.to.x, c.to.y, 0, 0, ws::kSwpNoSize | ws::kSwpNoZOrder);
        Rect r;
        ASSERT_TRUE(sim.ws.GetWindowRect(a, r));
        EXPECT_EQ(r, (Rect{c.at.x, c.at.y, c.at.x + 100, c.at.y + 200})) << c.to.x << "," << c.to.y;
    }
}

TEST(SimWorld, FaultsOfForeignWindows) {
    sim::SimPlatform sim;
    const WindowHandle refusing = sim.world.AddAppWindow("R", "r", {0, 0, 10, 10});
    const WindowHandle hung = sim.world.AddAppWindow("H", "h", {0, 0, 10, 10});
    const WindowHandle vanishing = sim.world.AddAppWindow("V", "v", {0, 0, 10, 10});
    sim.world.Get(refusing).refuseMove = true;
    sim.world.Get(hung).hung = true;
    sim.world.Get(vanishing).vanishOnMove = true;
    const uint32_t move = ws::kSwpNoSize | ws::kSwpNoZOrder;
    Rect r;

    EXPECT_FALSE(sim.ws.SetWindowPos(refusing, 0, 50, 50, 0, 0, move));
    sim.ws.GetWindowRect(refusing, r);
    EXPECT_EQ(r.left, 0);

    EXPECT_TRUE(sim.ws.IsHungAppWindow(hung));
    EXPECT_FALSE(sim.ws.SetWindowPos(hung, 0, 50, 50, 0, 0, move)) << "a synchronous move of a hung window fails";
    // True here means that the request was accepted, not that the window moved; a caller reading
    // the rectangle straight afterwards still gets the old one.
    EXPECT_TRUE(sim.ws.SetWindowPos(hung, 0, 60, 60, 0, 0, move | ws::kSwpAsyncWindowPos));
    sim.ws.GetWindowRect(hung, r);
    EXPECT_EQ(r.left, 0) << "an asynchronous move waits for the window";
    // Resuming carries out only the accepted request: left becomes 60, and the failed move to 50
    // leaves no trace.
    sim.world.Resume(hung);
    sim.ws.GetWindowRect(hung, r);
    EXPECT_EQ(r.left, 60);

    // The handle is good until this call and dead after it, so a caller has to expect a window to
    // go in the middle of a move.
    EXPECT_FALSE(sim.ws.SetWindowPos(vanishing, 0, 50, 50, 0, 0, move));
    EXPECT_FALSE(sim.ws.IsWindow(vanishing));
    EXPECT_FALSE(sim.ws.GetWindowRect(vanishing, r));
    EXPECT_EQ(sim.ws.GetStyle(vanishing), 0u) << "a gone window reads as zeros";
}

TEST(SimWorld, KeysAndAltGr) {
    sim::SimPlatform sim;
    sim.world.SetKey(ws::kVkLControl, true);
    EXPECT_TRUE(sim.ws.GetKeyState(ws::kVkControl) & 0x8000);
    // Left Ctrl has to be up before AltGr goes down, or the Ctrl check below would pass on account
    // of the left key.
    sim.world.SetKey(ws::kVkLControl, false);
    sim.world.SetAltGr(true);
    EXPECT_TRUE(sim.ws.IsAltGrHeld());
    EXPECT_TRUE(sim.ws.GetKeyState(ws::kVkControl) & 0x8000) << "the system reports AltGr as Ctrl+Alt";
    EXPECT_TRUE(sim.ws.GetKeyState(ws::kVkMenu) & 0x8000);
    sim.world.SetAltGr(false);
    EXPECT_FALSE(sim.ws.GetKeyState(ws::kVkControl) & 0x8000);
}

TEST(SimWorld, AnsiCodePageRoundTripAndWidths) {
    sim::SimPlatform sim;
    // Relies on the sim starting in code page 932, where the first three characters take two bytes
    // each: 3 * 2 + 4 = 10.
    const std::string ansi = sim.ws.Utf8ToAnsi("メモ帳 - a");
    EXPECT_EQ(ansi.size(), 10u) << "three double-byte characters and four single bytes";
    EXPECT_EQ(sim.ws.AnsiToUtf8(ansi), "メモ帳 - a");
    EXPECT_EQ(sim.ws.AnsiCharWidth(U'メ'), 2);
    EXPECT_EQ(sim.ws.AnsiCharWidth(U'a'), 1);
    EXPECT_EQ(sim.ws.AnsiCharWidth(U'ｱ'), 1) << "half-width katakana is one byte in 932";
    // Conversions follow the code page as it is at the time of the call, so changing it on a
    // running sim is enough.
    sim.world.codePage = 1252;
    EXPECT_EQ(sim.ws.Utf8ToAnsi("é"), "\xE9");
}

TEST(SimFiles, ReplaceFileLeavesTheOldFileWhenTheWriteFails) {
    sim::SimFileSystem fs;
    const std::string path = fs.PathOf("orvane.ini");
    ASSERT_TRUE(fs.WriteFile(path, "old contents"));
    // Set after the first write, which has to go through whole. The failed replacement does not
    // use the allowance up: the plain write after it still gets three bytes out, which is why the
    // file ends as "new".
    fs.failWritesAfter = 3;
    EXPECT_FALSE(fs.ReplaceFile(path, "new contents"));
    std::string bytes;
    ASSERT_TRUE(fs.ReadFile(path, bytes));
    EXPECT_EQ(bytes, "old contents");
    EXPECT_FALSE(fs.WriteFile(path, "new contents")) << "a plain write is cut short";
    fs.ReadFile(path, bytes);
    EXPECT_EQ(bytes, "new");
}


// The monitor whose DPI a window takes: the one it overlaps most, else the
// nearest; a per-monitor aware window rescales from its top-left corner, an
// unaware one reads the system's DPI and never changes.
TEST(SimWorld, WindowsTakeTheDpiOfTheMonitorTheyLieOnMostOrNearest) {
    sim::SimPlatform sim;
    sim.world.monitors = {MonitorInfo{{0, 0, 1000, 800}, {0, 0, 1000, 760}, true, {96, 96}},
                          MonitorInfo{{1000, 0, 2000, 800}, {1000, 0, 2000, 800}, false, {144, 144}}};
    struct Case {
        Rect rect;
        int32_t dpi;
    };
    // The rectangle from 900 to 1300 has 100 of its width on the first monitor and 300 on the
    // second; 700 to 1100 is the reverse. Off both monitors distance decides: 2300 lies 300 past
    // the second's right edge but 1300 past the first's.
    const Case cases[] = {
        {{900, 10, 1300, 100}, 144},     // more on the second
        {{700, 10, 1100, 100}, 96},      // more on the first
        {{-900, 10, -500, 100}, 96},     // on none, nearest the first
        {{2300, 900, 2400, 950}, 144},   // on none, nearest the second
    };
    for (const Case& c : cases) EXPECT_EQ(sim.world.MonitorOfRect(c.rect).dpi.w, c.dpi) << c.rect.left;

    sim::SimWindow aware;
    // Odd extents make the rounding visible: 401 * 1.5 = 601.5 and 201 * 1.5 = 301.5, expected
    // below as 602 and 302.
    aware.rect = {100, 100, 501, 301};  // 401 x 201
    aware.perMonitorDpiAware = true;
    const WindowHandle h = sim.world.AddWindow(aware);
    sim::SimWindow plain = aware;
    plain.perMonitorDpiAware = false;
    const WindowHandle p = sim.world.AddWindow(plain);
    EXPECT_EQ(sim.ws.GetWindowDpi(h), 96u);
    const uint32_t moveOnly = ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate;
    // kSwpNoSize does not hold back the DPI rescale: the aware window still grows when it arrives
    // on the 144 monitor, while the same move leaves the other at 401 by 201.
    sim.ws.SetWindowPos(h, 0, 1100, 100, 0, 0, moveOnly);
    sim.ws.SetWindowPos(p, 0, 1100, 100, 0, 0, moveOnly);
    EXPECT_EQ(sim.ws.GetWindowDpi(h), 144u);
    EXPECT_EQ(sim.world.Get(h).rect, (Rect{1100, 100, 1100 + 602, 100 + 302}));  // by 1.5, halves up
    EXPECT_EQ(sim.world.Get(p).rect, (Rect{1100, 100, 1501, 301}));
    EXPECT_EQ(sim.ws.GetWindowDpi(p), 96u);
}

}  // namespace
}  // namespace orv
