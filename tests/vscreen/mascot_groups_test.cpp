#include "vscreen/mascot_groups.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/app.h"
#include "shell/startup.h"
#include "tests/support/sim_app.h"
#include "tracking/window_table.h"
#include "vscreen/gather.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

constexpr int32_t kScreenW = 1024;
const char kMascotExe[] = "C:\\Program Files\\ssp\\ssp.exe";

// The whole program over a sim desktop of 1024 x 768 with the default 3 x 3
// pages: the view starts on the centre page, virtual (1024, 768).
struct MascotDesk {
    test::SimApp s;
    App& app = *s.app;
    sim::SimWorld& world = s.world();

    WindowHandle Add(const std::string& className, Rect rect, uint32_t processId,
                     const std::string& exe = kMascotExe, bool visible = true) {
        const WindowHandle h = world.AddAppWindow(className, className, rect, processId, exe);
        if (!visible) world.SetVisible(h, false);
        return h;
    }
    void Start(int mikire) {
        s.sim.files.WriteFile(s.sim.files.PathOf("orvane.ini"), "Mikire=" + std::to_string(mikire) + "\r\n");
        ASSERT_TRUE(s.Start());
        ASSERT_EQ(app.settings.Mikire, mikire);
    }
    // The windows added since the start are found and the view is set again,
    // as at start-up.
    void Rescan() {
        ScanNewWindows(app);
        ScreenMove(app, app.state.view.ViewPos.x, app.state.view.ViewPos.y);
    }
    bool Shown(WindowHandle h) { return (world.Get(h).style & ws::kStyleVisible) != 0; }
    Rect RectOf(WindowHandle h) { return world.Get(h).rect; }
    Point TopLeft(WindowHandle h) { return {RectOf(h).left, RectOf(h).top}; }
    // The slot and member a window is bound to.
    std::optional<std::pair<int, int>> BindingOf(WindowHandle h) {
        for (int g = 0; g < kMascotGroupCount; ++g)
            for (int k = 0; k < kMascotMembers; ++k)
                if (app.Mascots.Slots[static_cast<size_t>(g)].Members[static_cast<size_t>(k)].Handle == h)
                    return std::make_pair(g, k);
        return std::nullopt;
    }
    const MascotMember& MemberOf(WindowHandle h) {
        const auto b = BindingOf(h);
        EXPECT_TRUE(b.has_value()) << h;
        static const MascotMember kNone;
        if (!b) return kNone;
        return app.Mascots.Slots[static_cast<size_t>(b->first)].Members[static_cast<size_t>(b->second)];
    }
    // What the user can see: a shown window lies on the screen, within the
    // five pixels a window may stick out past an edge.
    void ExpectNeverCutOff(WindowHandle h, const std::string& when) {
        if (!Shown(h)) return;
        const Rect r = RectOf(h);
        EXPECT_GE(r.left, -5) << when;
        EXPECT_LE(r.right, kScreenW + 5) << when;
    }
};

struct BindingCase {
    const char* className;
    const char* exe;
    uint32_t processId;
    bool visible;
    int member;      // -1: not grouped
    int owner = -1;  // the row of the window's owner window
};

TEST(MascotGroups, WindowsAreGroupedByProcessExecutableAndClass) {
    const BindingCase cases[] = {
        {"Tmainform", kMascotExe, 10, true, 0},
        {"Tkeroform", kMascotExe, 10, true, 1},
        {"Tmessageform", kMascotExe, 10, false, 2, 0},  // hidden, still known; owned by the character
        {"Tmessageformu", kMascotExe, 10, true, 3},
        {"Tmainform", "C:\\Mascots\\MATERIA.EXE", 20, true, 0},  // the name in any case
        {"Tunyuuform", "C:\\Mascots\\MATERIA.EXE", 20, true, 1},
        {"Tmainform", "embryo.exe", 30, false, 0},
        {"TForm1", "embryo.exe", 30, true, -1},           // a class of no member slot
        {"tmainform", "C:\\ssp2\\ssp.exe", 40, true, -1},  // classes are compared exactly
        {"Tmainform", "C:\\Tools\\notepad.exe", 50, true, -1},
        // A mascot process without a character window gets no group.
        {"Tmessageform", "C:\\other\\ssp.exe", 60, true, -1},
        {"Tmessageformu", "C:\\other\\ssp.exe", 60, true, -1},
        // The process decides, not the owner window.
        {"Tmessageformu", "C:\\Tools\\notepad.exe", 50, true, -1, 0},
    };
    MascotDesk d;
    std::vector<WindowHandle> windows;
    for (const BindingCase& c : cases) {
        windows.push_back(d.Add(c.className, {100, 100, 200, 200}, c.processId, c.exe, c.visible));
        if (c.owner >= 0) d.world.Get(windows.back()).parent = windows[static_cast<size_t>(c.owner)];
    }
    // Open before the program starts, as mascots usually are.
    d.Start(1);
    for (size_t i = 0; i < windows.size(); ++i) {
        const BindingCase& c = cases[i];
        SCOPED_TRACE(std::string(c.className) + " of " + c.exe);
        const auto binding = d.BindingOf(windows[i]);
        EXPECT_EQ(IsInMascotGroup(d.app, windows[i]), c.member >= 0);
        if (c.member < 0) {
            EXPECT_FALSE(binding.has_value());
            continue;
        }
        ASSERT_TRUE(binding.has_value());
        EXPECT_EQ(binding->second, c.member);
        EXPECT_EQ(d.app.Mascots.Slots[static_cast<size_t>(binding->first)].ProcessId, c.processId);
    }
    int inUse = 0;
    for (const MascotGroup& g : d.app.Mascots.Slots) inUse += g.ProcessId != 0;
    EXPECT_EQ(inUse, 3) << "one group for each mascot process with a character";
}

TEST(MascotGroups, ASeventeenthProcessIsNotGroupedAndMovesLikeAnyWindow) {
    MascotDesk d;
    d.Start(1);
    std::vector<WindowHandle> characters;
    for (uint32_t p = 0; p < 17; ++p) characters.push_back(d.Add("Tmainform", {300, 300, 400, 400}, 100 + p));
    d.Rescan();
    // The table lists windows topmost first: the first one made is the last.
    const WindowHandle left = characters.front();
    EXPECT_FALSE(IsInMascotGroup(d.app, left));
    for (size_t i = 1; i < characters.size(); ++i) EXPECT_TRUE(IsInMascotGroup(d.app, characters[i])) << i;

    ScreenMove(d.app, 1024 + 50, 768 + 40);
    EXPECT_EQ(d.TopLeft(left), (Point{250, 260})) << "moved both ways, as any window";
    EXPECT_EQ(d.TopLeft(characters[1]), (Point{250, 300})) << "a grouped one moves horizontally only";
}

// One step of the view and where each window is then: a screen x, or
// nullopt for hidden.
struct MoveStep {
    Point view;  // virtual pixels
    std::optional<int32_t> character;
    std::optional<int32_t> message;
};

// A character 100 wide at screen x 900 and its message window 150 wide at
// 700. A window is hidden when the move would take it more than 5 pixels past
// an edge, and shown again where its tracked place fits on the screen.
TEST(MascotGroups, CharacterAndMessageWindowNeverShowCutOffOverPageMoves) {
    const MoveStep steps[] = {
        {{0, 768}, std::nullopt, std::nullopt},  // one page left: both would cross the right edge
        {{1024, 768}, 900, 700},                 // and back, both where they were
        {{1124, 768}, 800, 600},                 // a short move: both fit
        {{1124, 1536}, 800, 600},                // a page down: no vertical move
        {{2048, 1536}, std::nullopt, std::nullopt},  // -924: past the left edge
        // +1100 at once: the character's tracked place is now cut off by the
        // right edge, so it stays hidden; the message window fits.
        {{948, 1536}, std::nullopt, 776},
        {{1124, 1536}, 800, 600},
    };
    MascotDesk d;
    d.Start(1);
    const WindowHandle character = d.Add("Tmainform", {900, 300, 1000, 420}, 10);
    const WindowHandle message = d.Add("Tmessageform", {700, 250, 850, 310}, 10);
    const WindowHandle plain = d.Add("Notepad", {100, 100, 400, 300}, 99, "notepad.exe");
    d.Rescan();
    ASSERT_EQ(d.BindingOf(character)->second, 0);
    ASSERT_EQ(d.BindingOf(message)->second, 2);

    Point view = d.app.state.view.ViewPos;
    Point plainAt = d.TopLeft(plain);
    for (const MoveStep& step : steps) {
        const std::string when = "view " + std::to_string(step.view.x) + "," + std::to_string(step.view.y);
        SCOPED_TRACE(when);
        ScreenMove(d.app, step.view.x, step.view.y);
        plainAt = {plainAt.x + view.x - step.view.x, plainAt.y + view.y - step.view.y};
        view = step.view;
        EXPECT_EQ(d.TopLeft(plain), plainAt) << "an ordinary window moves with the view";
        for (auto [h, want, top] : {std::tuple{character, step.character, 300}, std::tuple{message, step.message, 250}}) {
            d.ExpectNeverCutOff(h, when);
            EXPECT_EQ(d.Shown(h), want.has_value()) << h;
            if (want) {
                EXPECT_EQ(d.TopLeft(h), (Point{*want, top})) << h;
            }
            EXPECT_EQ(d.MemberOf(h).ParkState != 0, !want.has_value()) << h;
        }
    }
    EXPECT_NE(d.app.state.DebugLogText.find("mt: no800"), std::string::npos);
}

TEST(MascotGroups, ParkingTracksTheLeftEdgeAndTheFiveSlackPixels) {
    struct Case {
        int32_t left;
        int32_t dx;
        int16_t parkState;
        int32_t parkedX;
    };
    const Case cases[] = {
        {900, 1024, 1, 1924},  // right edge 2024: past 1029
        {0, -10, -1, -10},
        {0, -5, 0, -5},        // may stick out 5 pixels
        {929, 0, 0, 929},      // right edge 1029
        {930, 0, 1, 930},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("left " + std::to_string(c.left) + " dx " + std::to_string(c.dx));
        MascotDesk d;
        d.Start(1);
        const WindowHandle character = d.Add("Tmainform", {c.left, 300, c.left + 100, 400}, 10);
        d.Rescan();
        ScreenMove(d.app, d.app.state.view.ViewPos.x - c.dx, d.app.state.view.ViewPos.y);
        const MascotMember& m = d.MemberOf(character);
        EXPECT_EQ(m.ParkState, c.parkState);
        EXPECT_EQ(m.ParkedX, c.parkedX);
        EXPECT_EQ(d.Shown(character), c.parkState == 0);
        if (c.parkState == 0) {
            EXPECT_EQ(d.TopLeft(character), (Point{c.parkedX, 300}));
            EXPECT_NE(d.app.state.DebugLogText.find("mt: no" + std::to_string(c.parkedX)), std::string::npos);
        }
    }
}

TEST(MascotGroups, TheSettingDecidesWhetherMascotWindowsMove) {
    struct Case {
        int mikire;
        Point after;  // of a character at (900, 300), the view moved by (-1024, -768)
        bool shown;
    };
    const Case cases[] = {
        {0, {1924, 1068}, true},  // like any window
        {1, {900, 300}, false},   // would cross the right edge: hidden where it stands
        {2, {900, 300}, true},    // left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Mikire " + std::to_string(c.mikire));
        MascotDesk d;
        d.Start(c.mikire);
        const WindowHandle character = d.Add("Tmainform", {900, 300, 1000, 400}, 10);
        const WindowHandle message = d.Add("Tmessageform", {700, 250, 850, 310}, 10);
        d.Rescan();
        ScreenMove(d.app, 0, 0);
        EXPECT_EQ(d.TopLeft(character), c.after);
        EXPECT_EQ(d.Shown(character), c.shown);
        EXPECT_EQ(d.TopLeft(message).x - d.TopLeft(character).x, -200) << "the group moves as one";
        ScreenMove(d.app, 1024, 768);
        EXPECT_EQ(d.TopLeft(character), (Point{900, 300})) << "and comes back";
        EXPECT_TRUE(d.Shown(character));
    }
}

struct PlaceCase {
    int32_t w0, parked0, w1, parked1;
    int32_t x0, x1;
};

// Restoring puts the two characters symmetric about the middle of the
// screen, their centres as far apart as tracked, on the top row.
TEST(MascotGroups, RestorePlacesTheCharactersSymmetricAboutTheMiddle) {
    const PlaceCase cases[] = {
        // d = (50 + 1000) - (40 + 960) = 50: (1024 + 50 - 100) / 2, (1024 - 50 - 80) / 2
        {100, 1000, 80, 960, 487, 447},
        // d = 1: 462.5 and 461.5 round to the even 462
        {100, 1, 100, 0, 462, 462},
        // d = 3: 463.5 -> 464, 460.5 -> 460
        {100, 3, 100, 0, 464, 460},
        // d = 2000 would put both off the screen: each is kept wholly on it
        {100, 2000, 100, 0, 924, 0},
        // a lone character goes to the middle
        {100, 1500, 0, 0, 462, 0},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.parked0) + "," + std::to_string(c.parked1));
        MascotDesk d;
        d.Start(1);
        const WindowHandle first = d.Add("Tmainform", {600, 400, 600 + c.w0, 500}, 10);
        const WindowHandle second = c.w1 ? d.Add("Tkeroform", {200, 420, 200 + c.w1, 500}, 10) : 0;
        d.Rescan();
        MascotGroup& g = d.app.Mascots.Slots[static_cast<size_t>(d.BindingOf(first)->first)];
        g.Members[0].ParkedX = c.parked0;
        g.Members[1].ParkedX = c.parked1;
        RestoreMascotGroup(d.app, d.BindingOf(first)->first);
        EXPECT_EQ(d.TopLeft(first), (Point{c.x0, 0}));
        if (second) {
            EXPECT_EQ(d.TopLeft(second), (Point{c.x1, 0}));
        }
    }
}

// Windows hidden by the rule, with every way the program can stop applying it.
TEST(MascotGroups, EveryParkedWindowIsShownOnTheScreenWhenTheRuleStops) {
    struct Case {
        const char* name;
        void (*act)(App&);
    };
    const Case cases[] = {
        {"shutdown", [](App& app) { EndProc(app); }},
        {"shutdown after the setting was changed to 2", [](App& app) {
             app.settings.Mikire = 2;
             EndProc(app);
         }},
        {"gathering", [](App& app) { GatherWindows(app); }},
        {"the options dialog changing the setting to 0", [](App& app) { ApplyMikireChange(app, 0); }},
        {"the options dialog changing the setting to 2", [](App& app) { ApplyMikireChange(app, 2); }},
        {"the restore button", [](App& app) { RestoreAllMascotGroups(app); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MascotDesk d;
        d.Start(1);
        // Each already past the right edge, so the start-up move hides them
        // and no move back to the initial view shows them again.
        const WindowHandle first = d.Add("Tmainform", {1000, 400, 1100, 500}, 10);
        const WindowHandle second = d.Add("Tkeroform", {960, 420, 1040, 500}, 10);
        const WindowHandle message = d.Add("Tmessageform", {1010, 300, 1160, 360}, 10);
        const WindowHandle other = d.Add("Tmainform", {1020, 100, 1120, 200}, 11, "C:\\embryo\\embryo.exe");
        d.Rescan();
        for (WindowHandle h : {first, second, message, other}) ASSERT_FALSE(d.Shown(h)) << h;
        c.act(d.app);
        for (WindowHandle h : {first, second, message, other}) {
            EXPECT_TRUE(d.Shown(h)) << h;
            const Rect r = d.RectOf(h);
            EXPECT_GE(r.left, 0) << h;
            EXPECT_LE(r.right, kScreenW) << h;
            EXPECT_EQ(d.MemberOf(h).ParkState, 0) << h;
        }
        // d = (50 + 1000) - (40 + 960) = 50
        EXPECT_EQ(d.TopLeft(first), (Point{487, 0}));
        EXPECT_EQ(d.TopLeft(second), (Point{447, 0}));
        EXPECT_EQ(d.TopLeft(message), (Point{1024 - 150, 300}));
    }
}

TEST(MascotGroups, AGroupItsProgramHidWhileACharacterIsParkedComesBackHidden) {
    MascotDesk d;
    d.Start(1);
    const WindowHandle first = d.Add("Tmainform", {1000, 400, 1100, 500}, 10);  // parked at start
    const WindowHandle second = d.Add("Tkeroform", {300, 420, 380, 500}, 10);
    const WindowHandle message = d.Add("Tmessageform", {400, 300, 550, 360}, 10);
    d.Rescan();
    ASSERT_EQ(d.MemberOf(first).ParkState, 1);
    // The mascot program hides its other windows itself.
    d.world.SetVisible(second, false);
    d.world.SetVisible(message, false);
    EXPECT_TRUE(UpdateMascotGroups(d.app));
    // d = (50 + 1000) - (40 + 300) = 710: (1024 + 710 - 100) / 2, (1024 - 710 - 80) / 2
    EXPECT_EQ(d.TopLeft(first), (Point{817, 0}));
    EXPECT_EQ(d.TopLeft(second), (Point{117, 0}));
    for (WindowHandle h : {first, second, message}) {
        EXPECT_FALSE(d.Shown(h)) << h;
        EXPECT_EQ(d.MemberOf(h).ParkState, 0) << h;
    }
}

// Message windows come and go as their program has something to say; one
// hidden that way while we park the character is no sign that the program
// hid the group.
TEST(MascotGroups, ACharacterParkedBesideAnIdleMessageWindowComesBack) {
    MascotDesk d;
    d.Start(1);
    const WindowHandle character = d.Add("Tmainform", {900, 300, 1000, 420}, 10);
    const WindowHandle message = d.Add("Tmessageform", {400, 250, 550, 310}, 10, kMascotExe, false);
    d.Rescan();
    const Point view = d.app.state.view.ViewPos;
    ScreenMove(d.app, view.x - 50, view.y);  // the character's right edge would be at 1050
    ASSERT_FALSE(d.Shown(character));
    ASSERT_EQ(d.MemberOf(message).ParkState, 0);
    ScreenMove(d.app, view.x, view.y);
    EXPECT_TRUE(d.Shown(character));
    EXPECT_EQ(d.TopLeft(character), (Point{900, 300}));
    EXPECT_FALSE(d.Shown(message)) << "its program's to show";
}

// We show again only what we hid: a message window its program had hidden
// comes back to its tracked place but stays hidden.
TEST(MascotGroups, AMessageWindowItsProgramHidStaysHiddenWhenTheViewComesBack) {
    MascotDesk d;
    d.Start(1);
    const WindowHandle character = d.Add("Tmainform", {900, 300, 1000, 420}, 10);
    const WindowHandle message = d.Add("Tmessageform", {700, 250, 850, 310}, 10, kMascotExe, false);
    d.Rescan();
    ScreenMove(d.app, 0, 768);  // one page left: both parked
    ASSERT_NE(d.MemberOf(message).ParkState, 0);
    ScreenMove(d.app, 1024, 768);
    EXPECT_TRUE(d.Shown(character));
    EXPECT_FALSE(d.Shown(message));
    EXPECT_EQ(d.MemberOf(message).ParkState, 0);
    EndProc(d.app);
    EXPECT_FALSE(d.Shown(message)) << "nor at shutdown";
    EXPECT_TRUE(d.Shown(character));
}

// A show queued to a busy program is applied when it answers again: until
// the window is seen shown it counts as shown by us, so parking it meanwhile
// does not take it for hidden by its program. One its program hides after it
// was seen shown is the program's.
TEST(MascotGroups, AQueuedShowCountsAsOursUntilTheWindowIsSeen) {
    struct Case {
        const char* name;
        bool busy;           // the show is held while the page goes and comes
        bool hiddenByOwner;  // its program hides it after the show was seen
        bool shownAtEnd;
    };
    const Case cases[] = {
        {"shown while its program was busy", true, false, true},
        {"hidden by its program after it was seen shown", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MascotDesk d;
        d.Start(1);
        const WindowHandle character = d.Add("Tmainform", {900, 300, 1000, 420}, 10);
        d.Rescan();
        ScreenMove(d.app, 0, 768);  // parked and hidden
        ASSERT_FALSE(d.Shown(character));
        d.world.Get(character).sleeping = c.busy;
        ScreenMove(d.app, 1024, 768);  // back: the show is queued
        ASSERT_EQ(d.Shown(character), !c.busy);
        if (c.hiddenByOwner) {
            ScreenMove(d.app, 1024, 768);  // a move that sees it shown
            d.world.SetVisible(character, false);
        }
        ScreenMove(d.app, 0, 768);  // parked again
        EXPECT_TRUE(d.world.waits.empty()) << "nothing waits for the busy program";
        d.world.Resume(character);
        ScreenMove(d.app, 1024, 768);
        EXPECT_EQ(d.Shown(character), c.shownAtEnd);
        EXPECT_EQ(d.TopLeft(character), (Point{900, 300}));
    }
}

TEST(MascotGroups, ReacquiringBindsAReplacedCharacterWindow) {
    MascotDesk d;
    d.Start(1);
    const WindowHandle old = d.Add("Tmainform", {300, 300, 400, 400}, 10);
    d.Rescan();
    d.world.DestroyWindow(old);
    const WindowHandle replacement = d.Add("Tmainform", {500, 300, 600, 400}, 10);
    d.s.sim.ui.Advance(11000);  // a table rebuild sees it
    UpdateMascotGroups(d.app);
    EXPECT_EQ(d.BindingOf(old), (std::pair{0, 0})) << "a bound window stays until the group is cleared";
    EXPECT_FALSE(IsInMascotGroup(d.app, replacement));
    ReacquireMascotClasses(d.app);
    EXPECT_FALSE(IsInMascotGroup(d.app, old));
    ASSERT_TRUE(d.BindingOf(replacement).has_value());
    EXPECT_EQ(d.BindingOf(replacement)->second, 0);
    EXPECT_EQ(d.MemberOf(replacement).ParkedX, 500);
}

TEST(MascotGroups, ReacquiringShowsTheWindowsItForgets) {
    MascotDesk d;
    d.Start(1);
    const WindowHandle character = d.Add("Tmainform", {1000, 300, 1100, 420}, 10);  // past the right edge
    d.Rescan();
    ASSERT_FALSE(d.Shown(character));
    ReacquireMascotClasses(d.app);
    EXPECT_TRUE(d.Shown(character));
    EXPECT_EQ(d.TopLeft(character), (Point{1024 - 100, 300}));
    EXPECT_EQ(d.MemberOf(character).ParkState, 0);
}

// A bound window that has gone leaves its handle in the slot; the system may
// give that handle to a window of another program, which is then an ordinary
// window.
TEST(MascotGroups, AHandleNowNamingAnotherProgramsWindowIsLeftAlone) {
    MascotDesk d;
    d.Start(1);
    const WindowHandle character = d.Add("Tmainform", {600, 300, 700, 400}, 10);
    d.Add("Tkeroform", {300, 300, 380, 400}, 10);
    d.Rescan();
    ASSERT_TRUE(IsInMascotGroup(d.app, character));
    sim::SimWindow& reused = d.world.Get(character);
    reused.processId = 77;
    reused.threadId = 77;
    reused.className = "Notepad";
    reused.exeName = "notepad.exe";
    d.s.sim.ui.Advance(11000);  // a table rebuild
    EXPECT_FALSE(IsInMascotGroup(d.app, character));
    ScreenMove(d.app, 1024 + 200, 768 + 100);
    EXPECT_EQ(d.TopLeft(character), (Point{400, 200})) << "moved both ways, as any window";
    EXPECT_TRUE(d.Shown(character));
    RestoreAllMascotGroups(d.app);
    EXPECT_EQ(d.TopLeft(character), (Point{400, 200})) << "not placed as a character";
}

}  // namespace
}  // namespace orv
