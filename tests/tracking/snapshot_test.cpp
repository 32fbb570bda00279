/*
 * Runs the window snapshot, the table scan built on it and the small process, title and icon
 * helpers against a simulated desktop. The usual path is to put windows into a simulated world,
 * take a snapshot or scan, and compare handles, order, flags and texts with what was put in.
 * Windows added later lie higher, so results come back in the reverse order of creation. Two
 * replacement window systems change the desktop while it is being read, using the title query as
 * the moment to strike.
 */
#include "tracking/snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "tests/support/sim_app.h"
#include "tests/tracking/contract_cases.h"
#include "tracking/window_table.h"

namespace orv {
namespace {

// Shared by the owner and the case windows, so one process id can be expected throughout.
constexpr uint32_t kHelperPid = 4242;

// Looks at the first `count` entries only. The pointer leads into `list` itself, so it holds only
// until the list is next changed; null means the window was not taken.
const WindowEntry* FindEntry(const WindowList& list, int count, WindowHandle h) {
    for (int i = 0; i < count; ++i)
        if (list[static_cast<size_t>(i)].Handle == h) return &list[static_cast<size_t>(i)];
    return nullptr;
}

// Both strings are taken by value because they are lowered in place. The size test comes first, as
// the subtraction would wrap for a text shorter than the tail. For "C:\tools\orvtest.exe" it is 20
// - 11, so the comparison starts at character 9.
bool EndsWithNoCase(std::string text, std::string tail) {
    auto lower = [](std::string& s) {
        // Without the cast to unsigned char, a byte above 127 could reach tolower as a negative
        // number, which is undefined.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    lower(text);
    lower(tail);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(Snapshot, ContractCasesOnTheSim) {
    test::SimApp s;
    // The program is not started here, so the mode is set by hand. With mode 0 the executable
    // names checked below would be empty.
    s.app->state.ProcessApiMode = 2;
    const WindowHandle owner = s.world().AddAppWindow("OrvCtOwner", "owner", {0, 0, 100, 100}, kHelperPid,
                                                      "C:\\tools\\orvtest.exe");
    std::vector<WindowHandle> handles;
    for (const contract::SnapshotCase& c : contract::SnapshotCases()) {
        sim::SimWindow w;
        w.className = c.className;
        w.title = c.title;
        w.style = c.style;
        w.exStyle = c.exStyle;
        w.parent = c.owned ? owner : 0;
        w.processId = kHelperPid;
        w.exeName = "C:\\tools\\orvtest.exe";
        // Handles are kept in the order of the cases, so index i below names the same case in both
        // lists.
        handles.push_back(s.world().AddWindow(w));
    }
    // The scan is used rather than the bare snapshot because the snapshot leaves ExeName empty.
    ScanNewWindows(*s.app);
    for (size_t i = 0; i < handles.size(); ++i) {
        const contract::SnapshotCase& c = contract::SnapshotCases()[i];
        SCOPED_TRACE(c.name);
        const WindowEntry* e = FindEntry(s.app->WindowTable, s.app->WindowCount, handles[i]);
        // Checks both directions: an expected window must be there and a hidden one must not. A
        // case that is rightly absent has no entry to compare, hence the `continue`.
        ASSERT_EQ(e != nullptr, c.inSnapshot);
        if (!e) continue;
        EXPECT_EQ(e->ClassName, c.className);
        EXPECT_EQ(e->Title, c.expectedTitle);
        EXPECT_EQ(e->Flags, c.expectedFlags);
        EXPECT_EQ(e->ProcessId, kHelperPid);
        EXPECT_TRUE(EndsWithNoCase(e->ExeName, contract::kHelperExe)) << e->ExeName;
    }
}

TEST(Snapshot, ZOrderAndIncludeHidden) {
    test::SimApp s;
    const WindowHandle bottom = s.world().AddAppWindow("A", "a", {0, 0, 10, 10});
    sim::SimWindow hidden;
    hidden.className = "Hidden";
    hidden.style = ws::kStyleCaption;
    // Added between the other two, so once hidden windows are included it must turn up at index 1.
    const WindowHandle hid = s.world().AddWindow(hidden);
    const WindowHandle top = s.world().AddAppWindow("B", "b", {0, 0, 10, 10});

    auto list = std::make_unique<WindowList>();
    ASSERT_EQ(TakeWindowSnapshot(s.app->ws(), s.app->ui(), *list, 0), 2);
    EXPECT_EQ((*list)[0].Handle, top);
    EXPECT_EQ((*list)[1].Handle, bottom);
    // The snapshot leaves these to the table rebuild.
    EXPECT_FALSE((*list)[0].FirstSeen.has_value());
    EXPECT_EQ((*list)[0].ExeName, "");

    ASSERT_EQ(TakeWindowSnapshot(s.app->ws(), s.app->ui(), *list, 1), 3);
    EXPECT_EQ((*list)[1].Handle, hid);
    EXPECT_EQ((*list)[1].Flags & FlagVisible, 0);
}

TEST(Snapshot, AShorterWalkLeavesNothingBehindTheCount) {
    test::SimApp s;
    std::vector<WindowHandle> handles;
    for (int i = 0; i < 5; ++i) handles.push_back(s.world().AddAppWindow("C" + std::to_string(i), "t", {0, 0, 1, 1}));
    auto list = std::make_unique<WindowList>();
    ASSERT_EQ(TakeWindowSnapshot(s.app->ws(), s.app->ui(), *list, 0), 5);
    (*list)[3].ExeName = "left over.exe";
    (*list)[3].FirstSeen = 77;
    // The three lowest windows go. The entry marked above, index 3, is handles[1], so it is among
    // them and lies past the new count of 2.
    for (int i = 0; i < 3; ++i) s.world().DestroyWindow(handles[static_cast<size_t>(i)]);
    ASSERT_EQ(TakeWindowSnapshot(s.app->ws(), s.app->ui(), *list, 0), 2);
    // Nothing of the longer walk is left behind the count.
    ASSERT_EQ(list->size(), 2u);
    for (const WindowEntry& e : *list) EXPECT_NE(e.ExeName, "left over.exe");
}

// More windows than any fixed table of old held (1025): every one is taken,
// in z-order, topmost first.
TEST(Snapshot, TakesEveryWindowHoweverMany) {
    test::SimApp s;
    std::vector<WindowHandle> handles;
    for (int i = 0; i < 2100; ++i) handles.push_back(s.world().AddAppWindow("W", "w", {0, 0, 1, 1}));
    auto list = std::make_unique<WindowList>();
    ASSERT_EQ(TakeWindowSnapshot(s.app->ws(), s.app->ui(), *list, 0), 2100);
    ASSERT_EQ(list->size(), 2100u);
    // The newest window is on top: entry 0 is handles[2099] and entry 2099 is handles[0].
    for (size_t i = 0; i < handles.size(); ++i) ASSERT_EQ((*list)[i].Handle, handles[handles.size() - 1 - i]) << i;
}

// Destroys one window as soon as its title is asked for, as a window that
// closes in the middle of the walk.
class VanishingWindowSystem : public sim::SimWindowSystem {
public:
    explicit VanishingWindowSystem(sim::SimWorld& w) : SimWindowSystem(w), world(w) {}
    // The window is destroyed before the base class is asked, so the title query itself already
    // meets a dead handle.
    std::string GetWindowText(WindowHandle window) override {
        if (window == victim) world.DestroyWindow(window);
        return SimWindowSystem::GetWindowText(window);
    }
    sim::SimWorld& world;
    // Stays 0 until the test has created its window.
    WindowHandle victim = 0;
};

TEST(Snapshot, WindowVanishingMidWalkGivesEmptyValuesAndTheWalkGoesOn) {
    sim::SimWorld world;
    VanishingWindowSystem vws(world);
    sim::SimClock clock(world);
    sim::SimFileSystem files;
    // The app is put together by hand so that the replacement window system can be passed in. The
    // parts are declared before `app` and so outlive it.
    sim::SimToolkit toolkit(world, files);
    App app(Platform{vws, toolkit, clock, files});

    const WindowHandle below = world.AddAppWindow("Below", "below", {0, 0, 1, 1});
    vws.victim = world.AddAppWindow("Victim", "victim", {0, 0, 1, 1}, 77);
    const WindowHandle above = world.AddAppWindow("Above", "above", {0, 0, 1, 1});

    auto list = std::make_unique<WindowList>();
    // The vanished window still counts, so the result is 3 and not 2.
    ASSERT_EQ(TakeWindowSnapshot(app.ws(), app.ui(), *list, 0), 3);
    EXPECT_EQ((*list)[0].Handle, above);
    const WindowEntry& gone = (*list)[1];
    EXPECT_EQ(gone.Handle, vws.victim);
    // The class was read before the title and survives. The process id, 77 at creation, is asked
    // for afterwards and comes back as 0.
    EXPECT_EQ(gone.ClassName, "Victim");
    EXPECT_EQ(gone.Title, "");
    EXPECT_EQ(gone.ProcessId, 0u);
    // The style was read before the window went; visibility was not.
    EXPECT_EQ(gone.Flags & FlagVisible, 0);
    // The windows beneath the one that went are still there.
    EXPECT_EQ((*list)[2].Handle, below);
}

// Another program restacks its windows while the snapshot reads them one by
// one: when the title of `trigger` is asked for, the windows of `raise` go to
// the top of the z-order, in that order (the last one ends on top).
class RestackingWindowSystem : public sim::SimWindowSystem {
public:
    explicit RestackingWindowSystem(sim::SimWorld& w) : SimWindowSystem(w), world(w) {}
    std::string GetWindowText(WindowHandle window) override {
        if (window == trigger && !done) {
            // Set before the raising, so a second read of the same title does not restack again.
            done = true;
            for (WindowHandle h : raise) world.RaiseToTop(h);
        }
        return SimWindowSystem::GetWindowText(window);
    }
    sim::SimWorld& world;
    WindowHandle trigger = 0;
    std::vector<WindowHandle> raise;
    bool done = false;
};

struct Restack {
    const char* name;
    int trigger;             // index into the windows, bottom first
    std::vector<int> raise;  // indexes raised to the top, in order
};

TEST(Snapshot, EachWindowOnceWhileAnotherProgramRestacksItsWindows) {
    const Restack cases[] = {
        // The window being read is raised: a walk from it starts again at the top.
        {"the window read raised", 5, {5}},
        // The windows beneath it are raised: a walk from it ends at once.
        {"the windows beneath raised", 5, {0, 1, 2, 3, 4}},
        {"one window beneath raised", 7, {2}},
    };
    for (const Restack& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimWorld world;
        RestackingWindowSystem rws(world);
        sim::SimClock clock(world);
        sim::SimFileSystem files;
        sim::SimToolkit toolkit(world, files);
        App app(Platform{rws, toolkit, clock, files});
        std::vector<WindowHandle> windows;
        for (int i = 0; i < 10; ++i)
            windows.push_back(world.AddAppWindow("W", "w" + std::to_string(i), {0, 0, 10, 10}, 500));
        // Reading from the top gives 9, 8, 7, 6, 5. If 0 to 4 are then raised, nothing lies
        // beneath 5 and a step-by-step walk would miss five windows. If 5 itself is raised, the
        // window beneath it is 9 again.
        rws.trigger = windows[static_cast<size_t>(c.trigger)];
        for (int i : c.raise) rws.raise.push_back(windows[static_cast<size_t>(i)]);

        ScanNewWindows(app);
        // Without this the case could pass with no restacking having happened.
        ASSERT_TRUE(rws.done);
        std::vector<WindowHandle> seen;
        for (int i = 0; i < app.WindowCount; ++i) seen.push_back(app.WindowTable[static_cast<size_t>(i)].Handle);
        for (WindowHandle h : windows)
            EXPECT_EQ(std::count(seen.begin(), seen.end(), h), 1) << "window " << h;
        // With ten windows found once each, a total of 10 also rules out foreign entries.
        EXPECT_EQ(app.WindowCount, 10);
    }
}

TEST(Snapshot, YieldsToTheMessagePumpBeforeWritingTheDestination) {
    test::SimApp s;
    s.world().AddAppWindow("A", "a", {0, 0, 1, 1});
    auto list = std::make_unique<WindowList>();
    bool ranWhileDestinationUnchanged = false;
    // The flag stays false if the posted call does not run during the snapshot, and also if it
    // finds the list already filled, so one check covers both.
    s.sim.ui.Post([&] { ranWhileDestinationUnchanged = list->empty(); });
    ASSERT_EQ(TakeWindowSnapshot(s.app->ws(), s.app->ui(), *list, 0), 1);
    EXPECT_TRUE(ranWhileDestinationUnchanged);
}

// The cut comes before the trim: "  pad \0x" becomes "  pad " and then "pad". Trimmed first, it
// would keep the blank before the NUL. Inputs holding a NUL give their length, since a plain
// literal would end there.
TEST(TrimApiString, CutsAtNulAndTrimsBlanks) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Notepad", "Notepad"},
        {"  both sides  ", "both sides"},
        {"inner  blanks", "inner  blanks"},
        {std::string("title\0garbage  ", 15), "title"},
        {std::string("  pad \0x", 8), "pad"},
        {std::string("\0abc", 4), ""},
        {"     ", ""},
        {"", ""},
        {"\ttab\t", "\ttab\t"},  // only blanks are trimmed
    };
    for (const auto& c : cases) EXPECT_EQ(TrimApiString(c.in), c.out) << c.in;
}

// PSAPI wins when both interfaces are offered, Toolhelp is used when it stands alone, and with
// neither the name is empty even for a running process.
TEST(ProcessApi, ModeFollowsWhatTheSystemOffers) {
    const struct {
        bool psapi, toolhelp;
        int16_t mode;
        std::string exe;
    } cases[] = {
        {true, true, 2, "C:\\Program Files\\Editor\\EDIT.EXE"},
        {true, false, 2, "C:\\Program Files\\Editor\\EDIT.EXE"},
        {false, true, 1, "C:\\Program Files\\Editor\\EDIT.EXE"},
        {false, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        test::SimApp s;
        s.world().psapi = c.psapi;
        s.world().toolhelp = c.toolhelp;
        s.world().AddAppWindow("Edit", "e", {0, 0, 1, 1}, 900, "C:\\Program Files\\Editor\\EDIT.EXE");
        s.app->state.ProcessApiMode = DetectProcessApi(s.app->ws());
        EXPECT_EQ(s.app->state.ProcessApiMode, c.mode);
        EXPECT_EQ(s.app->state.ProcessApiMode, c.mode);
        EXPECT_EQ(GetProcessExeName(s.app->ws(), s.app->state.ProcessApiMode, 900), c.exe);
        EXPECT_EQ(GetProcessExeName(s.app->ws(), s.app->state.ProcessApiMode, 901), "");  // no such process
    }
}

TEST(ProcessApi, ClassIconComesFromTheWindowClass) {
    test::SimApp s;
    sim::SimWindow w;
    w.classIcon = 0x1234;
    const WindowHandle h = s.world().AddWindow(w);
    EXPECT_EQ(GetClassIcon(s.app->ws(), h), 0x1234u);
    s.world().DestroyWindow(h);
    // A window that is gone yields 0, the same as no icon.
    EXPECT_EQ(GetClassIcon(s.app->ws(), h), 0u);
}

}  // namespace
}  // namespace orv
