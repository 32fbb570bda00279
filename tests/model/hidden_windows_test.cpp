// What the program hid, it shows again however it ends: a clean exit, a
// kill with the guardian, a kill with the next start alone.
#include <gtest/gtest.h>

#include <functional>

#include "core/scope_guards.h"
#include "map/lader.h"
#include "map/map_writer.h"
#include "model/in_sight.h"
#include "shell/startup.h"
#include "tests/core/journal_fixture.h"
#include "ui/frm_wnd_ctl.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

using test::JournalRun;

struct Ending {
    const char* name;
    std::function<void(JournalRun&)> end;
};

const Ending kEndings[] = {
    {"exit", [](JournalRun& r) { EndProc(r.app()); }},
    {"kill, then the guardian", [](JournalRun& r) {
         r.Kill();
         r.Guardian();
     }},
    {"kill, then the next start", [](JournalRun& r) {
         r.Kill();
         ASSERT_TRUE(r.s.Start());
     }},
    {"kill, the guardian, then the next start", [](JournalRun& r) {
         r.Kill();
         r.Guardian();
         ASSERT_TRUE(r.s.Start());
     }},
};

bool Shown(JournalRun& r, WindowHandle h) { return (r.world.Get(h).style & ws::kStyleVisible) != 0; }

bool InSight(JournalRun& r, WindowHandle h) {
    const SightArea area{r.world.screen, r.world.workArea};
    return IsInSight(r.world.Get(h).rect, area, Maximized::No);
}

// "非表示" on the map's window menu, as a right-click opens it.
void HideThroughTheMenu(JournalRun& r, WindowHandle h) {
    App& app = r.app();
    for (int i = 0; i < app.WindowCount; ++i)
        if (app.WindowTable[static_cast<size_t>(i)].Handle == h) MapWriter::Map(app.state).SelectedWindowIndex = i;
    const BusyScope menuOpen(app.state);
    app.lader().mnuHide.Click();
}

// "隠す" in the window controller, the window selected in its list.
void HideThroughTheController(JournalRun& r, WindowHandle h) {
    App& app = r.app();
    OpenWindowController(app.frmWndCtl());
    FrmWndCtl& dialog = app.frmWndCtl();
    dialog.cboVisWnd.SetListIndex(Shown(r, h) ? 0 : 1);
    for (int row = 0; row < dialog.lstWin.Count(); ++row)
        if (dialog.TableEntry(dialog.lstWin.ItemData(row)).Handle == h) dialog.lstWin.SetListIndex(row);
    ASSERT_EQ(dialog.TableEntry(dialog.SelectedWindow()).Handle, h);
    dialog.cmdHide.Press();
    dialog.cmdOK.Press();
}

struct HideWay {
    const char* name;
    std::function<void(JournalRun&, WindowHandle)> hide;
};

const HideWay kHideWays[] = {
    {"the map's menu", HideThroughTheMenu},
    {"the window controller", HideThroughTheController},
};

TEST(HiddenWindows, AWindowHiddenByTheProgramIsShownAgainInSight) {
    for (const HideWay& way : kHideWays)
        for (const Ending& ending : kEndings) {
            SCOPED_TRACE(std::string(way.name) + ", " + ending.name);
            JournalRun r;
            // On the page right of the centre one, hidden while the view shows it.
            const auto helpers = r.Open({{1124, 100}, {300, 300}});
            const WindowHandle clock = helpers[0];
            ASSERT_TRUE(r.s.Start());
            ScreenMove(r.app(), 2048, 768);
            way.hide(r, clock);
            ASSERT_FALSE(Shown(r, clock));
            ScreenMove(r.app(), 1024, 768);  // back: the hidden window stays where it was
            r.s.sim.ui.Advance(1000);
            ending.end(r);
            EXPECT_TRUE(Shown(r, clock));
            EXPECT_TRUE(InSight(r, clock)) << r.world.Get(clock).rect.left << "," << r.world.Get(clock).rect.top;
            EXPECT_NE(r.world.foreground, clock) << "shown without taking the focus";
        }
}

// Shown again through the controller, the window is its program's: a later
// hide by that program is not undone at the end.
TEST(HiddenWindows, AWindowShownAgainFromTheControllerIsLeftToItsProgram) {
    JournalRun r;
    const auto helpers = r.Open({{100, 100}});
    ASSERT_TRUE(r.s.Start());
    HideThroughTheController(r, helpers[0]);
    ASSERT_FALSE(Shown(r, helpers[0]));
    HideThroughTheController(r, helpers[0]);  // the same button shows it
    ASSERT_TRUE(Shown(r, helpers[0]));
    r.world.SetVisible(helpers[0], false);
    r.s.sim.ui.Advance(11000);
    EndProc(r.app());
    EXPECT_FALSE(Shown(r, helpers[0]));
}

TEST(HiddenWindows, AWindowShownAgainFromTheMenuIsLeftToItsProgram) {
    JournalRun r;
    const auto helpers = r.Open({{100, 100}});
    ASSERT_TRUE(r.s.Start());
    HideThroughTheMenu(r, helpers[0]);
    r.app().lader().RebuildHiddenWindowMenu();
    r.app().lader().mnuHW(1)->Click();
    r.s.sim.ui.Advance(1000);
    // Its own program hides it later: nothing of ours to undo.
    r.world.SetVisible(helpers[0], false);
    r.s.sim.ui.Advance(11000);
    r.Kill();
    r.Guardian();
    EXPECT_FALSE(Shown(r, helpers[0]));
}

// A character parked (hidden) by a page move with Mikire 1.
TEST(HiddenWindows, AParkedMascotCharacterIsShownAgainInSight) {
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        JournalRun r;
        r.UseSetting("Mikire", "1");
        const WindowHandle character =
            r.world.AddAppWindow("Tmainform", "character", {600, 400, 700, 500}, 1800, "C:\\ssp\\ssp.exe");
        const WindowHandle partner =
            r.world.AddAppWindow("Tkeroform", "partner", {800, 420, 880, 500}, 1800, "C:\\ssp\\ssp.exe");
        ASSERT_TRUE(r.s.Start());
        ScreenMove(r.app(), 2048, 768);  // 1024 to the left: both cross the left edge
        r.s.sim.ui.Advance(1000);
        ASSERT_FALSE(Shown(r, character));
        ASSERT_FALSE(Shown(r, partner));
        ending.end(r);
        for (const WindowHandle h : {character, partner}) {
            EXPECT_TRUE(Shown(r, h)) << h;
            EXPECT_TRUE(InSight(r, h)) << r.world.Get(h).rect.left << "," << r.world.Get(h).rect.top;
        }
    }
}

}  // namespace
}  // namespace orv
