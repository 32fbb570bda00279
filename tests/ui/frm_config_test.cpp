/*
 * Drives the options dialog from the user's side against the simulated system: a test starts the
 * program in a test::Options, sets up settings or windows, and hands Open a lambda that works the
 * controls and ends with OK or Cancel. After Open returns, it looks at the settings, the ini text,
 * the number of writes, the recorded window calls or the windows' rectangles. Settings changed
 * after Start are what the dialog shows when it opens, so the order Start, settings, Open matters.
 * Together the tests hold what OK takes, when it gathers the windows and in which order it saves,
 * and what Cancel puts back.
 */
#include "ui/frm_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/lader.h"
#include "tests/ui/config_fixture.h"
#include "ui/form1.h"
#include "ui/frm_color_dlg.h"
#include "ui/frm_wnd_ctl.h"
#include "vscreen/screen_move.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

using sim::SimCall;

// Stops the test with the box's name when no control has that name or it is of another kind: the
// cast gives null in both cases, and a null must not become a reference.
ui::CheckBox& Check(FrmConfig& f, const char* name) {
    auto* c = dynamic_cast<ui::CheckBox*>(f.FindControl(name));
    if (!c) throw std::runtime_error(std::string("no check box ") + name);
    return *c;
}

// Every check box of the dialog and the flag it edits.
struct Binding {
    const char* box;
    // A pointer to the member, not a value, so that one loop can read and write the same flag in
    // the live settings and in a copy taken earlier.
    int16_t Settings::*setting;
};
const Binding kBindings[] = {
    {"chkActWin", &Settings::AutoMove},      {"chkStalkBar", &Settings::TaskBarSense},
    {"chkStalkSnap", &Settings::AutoMoveSnap}, {"chkMapSnap", &Settings::MapMoveSnap},
    {"chkDblClk", &Settings::JumpOnDClk},    {"chkVpS", &Settings::VpS},
    {"chkMapAnim", &Settings::MapAnimation}, {"chkAutoPos", &Settings::AutoPos},
    {"chkPageFrm", &Settings::SplitEnabled}, {"chkMButtons", &Settings::MapButtons},
    {"chkMainVis", &Settings::IconVis},      {"chkTopMost", &Settings::TopMost},
    {"chkTray", &Settings::TrayIcon},        {"chkCaret", &Settings::Caret},
    {"chkYRB", &Settings::CaretSpacing},     {"chkCaretTake", &Settings::TakeSticked},
    {"chkCol", &Settings::ColorMode},        {"chkPFCol", &Settings::SplitMode},
    {"chkGrad", &Settings::FrameGradient},   {"chkOutWin", &Settings::OutWindow},
    {"chkXPFolder", &Settings::XPFolderWnd}, {"chkVMode", &Settings::VDispMode},
    {"chkKME", &Settings::KeyEnabled},       {"chkMME", &Settings::MoveEnabled},
    {"chkMMT", &Settings::DragWindow},       {"chkRestorePages", &Settings::RestorePages},
    {"chkTrayPage", &Settings::TrayPage},
};

TEST(FrmConfig, ShowsEveryFlagAndOkTakesEveryCheckBoxBack) {
    // Two runs, so that each flag is stored once as 0 and once as 1. With a single run a box that
    // always showed 0 would pass for every flag stored as 0.
    for (int pattern = 0; pattern < 2; ++pattern) {
        test::Options o;
        o.world.version = {2, 5, 1};  // Windows XP: the folder box is enabled
        ASSERT_TRUE(o.Start());
        Settings& s = o.app.settings;
        // Alternate the flags, each run with the other phase.
        for (size_t i = 0; i < std::size(kBindings); ++i) s.*kBindings[i].setting = static_cast<int16_t>((i + pattern) % 2);
        // The hotkeys cannot be on without a modifier; keep one so chkKME shows what is stored.
        s.KeyMask = 2;
        const Settings before = s;
        o.Open([&](FrmConfig& f) {
            for (size_t i = 0; i < std::size(kBindings); ++i)
                EXPECT_EQ(Check(f, kBindings[i].box).Value(), before.*kBindings[i].setting) << kBindings[i].box;
            for (const Binding& b : kBindings) {
                ui::CheckBox& c = Check(f, b.box);
                c.SetValue(c.Value() == 1 ? 0 : 1);
            }
            f.cmdOK->Press();
        });
        for (const Binding& b : kBindings)
            EXPECT_EQ(s.*b.setting, before.*b.setting == 1 ? 0 : 1) << b.box << " pattern " << pattern;
        EXPECT_EQ(o.writes, 1);
        EXPECT_TRUE(o.IniHas("AutoMove=" + std::to_string(s.AutoMove)));
    }
}

TEST(FrmConfig, ThePageInTheTrayIconFollowsItsBoxAtOk) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    ASSERT_TRUE(o.ui.trayIcon.has_value());
    ASSERT_TRUE(o.ui.trayIcon->ownPicture);
    o.Open([&](FrmConfig& f) {
        EXPECT_TRUE(Check(f, "chkTrayPage").Enabled());
        Check(f, "chkTray").SetValue(0);
        EXPECT_FALSE(Check(f, "chkTrayPage").Enabled()) << "no page without the icon";
        Check(f, "chkTray").SetValue(1);
        EXPECT_TRUE(Check(f, "chkTrayPage").Enabled());
        Check(f, "chkTrayPage").SetValue(0);
        f.cmdOK->Press();
    });
    ASSERT_TRUE(o.ui.trayIcon.has_value());
    EXPECT_EQ(o.ui.trayIcon->tip, "Orvane");
    EXPECT_FALSE(o.ui.trayIcon->ownPicture);
    EXPECT_TRUE(o.IniHas("TrayPage=0"));
    o.Open([&](FrmConfig& f) {
        Check(f, "chkTrayPage").SetValue(1);
        f.cmdOK->Press();
    });
    // The tip names the page in view: the view starts at 1024, 768 on a 3 x 3 grid, which is the
    // second page across and the second down.
    EXPECT_EQ(o.ui.trayIcon->tip, "Orvane — 2, 2");
    EXPECT_TRUE(o.ui.trayIcon->ownPicture);
}

TEST(FrmConfig, OkTakesListsOptionsTextsAndTheOpacity) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    Settings& s = o.app.settings;
    o.Open([&](FrmConfig& f) {
        EXPECT_EQ(f.cboPull->Item(f.cboPull->ListIndex()), "16") << "PullUnits 2 is 16 pixels";
        EXPECT_EQ(f.cboInt->Item(f.cboInt->ListIndex()), "200");
        EXPECT_TRUE(f.optIVPos[0]->Value());
        EXPECT_TRUE(f.optMTM[2]->Value());
        EXPECT_EQ(f.txtVpA->Text(), "5");
        EXPECT_EQ(f.txtVpD->Text(), "20");
        EXPECT_EQ(f.txtHMulti->Text(), "3");
        EXPECT_EQ(f.scrTrans->Value(), 100);
        // The list is in pixels while PullUnits counts steps of 8: 16 is stored as 2 and 32 as 4.
        f.cboPull->SetListIndex(2);   // 32
        f.cboInt->SetListIndex(1);    // 1000
        f.txtVpA->SetText("7.5");     // halves to even
        f.txtVpD->SetText("40");
        f.cboAnim->SetListIndex(1);
        f.optMTM[1]->UserClick();
        f.optLaderType[2]->UserClick();
        f.scrTrans->SetValue(60);
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.state.PullUnits, 4);
    EXPECT_EQ(s.Interval, 1000);
    EXPECT_EQ(o.app.form1().Timer1.Interval(), 1000u) << "the poll timer restarts with the new interval";
    EXPECT_EQ(s.VpA, 8);
    EXPECT_EQ(s.VpD, 40);
    EXPECT_EQ(s.AnimationType, 1);
    EXPECT_EQ(s.Mikire, 1);
    EXPECT_EQ(s.WindowFrames, 2);
    EXPECT_EQ(s.Transparency, 60);
    EXPECT_TRUE(o.IniHas("Pull=32"));
    EXPECT_TRUE(o.IniHas("Interval=1000"));
}

TEST(FrmConfig, OkGathersBeforeTheNewGridAndSavesBeforeTheMapComesBack) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    // Two pages right and two down of the view: a page a 1 x 1 grid does not have.
    const WindowHandle far = o.AddWindow("Far", {2148, 1636, 2448, 1836});
    // With the view at 0, 0 the window's place on the screen is also its place on the whole
    // desktop: 2148 = 2 x 1024 + 100 and 1636 = 2 x 768 + 100, the third page each way.
    ViewWriter::View(o.app.state).ViewPos = ViewWriter::View(o.app.state).InitialViewPos = {0, 0};
    // Not on top: the grid's set-up leaves the map window alone, and the
    // steps after the save are the first to touch it.
    o.app.settings.TopMost = 0;
    o.world.ClearCalls();
    size_t callsAtSave = 0;
    int16_t gridAtSave = 0;
    // The length of the call log at the save splits it in two: with 5 calls logged by then, calls
    // 0 to 4 came before the save and call 5 onwards after it. Each write overwrites both values,
    // so the last one counts.
    o.s.sim.files.onWrite = [&](const std::string&) {
        callsAtSave = o.world.calls.size();
        gridAtSave = o.app.settings.hMulti;
    };
    o.Open([&](FrmConfig& f) {
        f.txtHMulti->SetText("1");
        f.txtVMulti->SetText("abc");  // no number: one page
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.settings.hMulti, 1);
    EXPECT_EQ(o.app.settings.vMulti, 1);
    EXPECT_EQ(gridAtSave, 1) << "the new grid is saved";
    const Rect r = o.world.Get(far).rect;
    EXPECT_TRUE(r.left >= 0 && r.right <= 1024 && r.top >= 0 && r.bottom <= 768) << r.left << "," << r.top;
    // The gather's move of the far window comes before the save; the map is
    // set up again (placed, kept on top) after it.
    size_t firstMove = SIZE_MAX, firstMapCall = SIZE_MAX;
    for (size_t i = 0; i < o.world.calls.size(); ++i) {
        const SimCall& c = o.world.calls[i];
        if (c.kind != SimCall::Kind::SetWindowPos) continue;
        if (c.window == far && firstMove == SIZE_MAX) firstMove = i;
        // The new grid's set-up shows the map again, unrolling it (sizes only).
        const bool unrolling = (c.flags & ws::kSwpNoMove) && (c.flags & ws::kSwpNoZOrder) && !(c.flags & ws::kSwpNoSize);
        if (c.window == o.app.lader().hWnd() && !unrolling && firstMapCall == SIZE_MAX) firstMapCall = i;
    }
    // SIZE_MAX stands for a call that was not found. It has to be ruled out first, as it would
    // meet the last comparison by itself.
    ASSERT_NE(firstMove, SIZE_MAX) << "the window was gathered";
    EXPECT_LT(firstMove, callsAtSave);
    ASSERT_NE(firstMapCall, SIZE_MAX) << "the map was set up again";
    EXPECT_GE(firstMapCall, callsAtSave);
}

// Screen 1024 x 768, 3 x 3 pages, the view on the centre page. Each window
// (virtual pixels) lies inside one page; gathered onto the page in view it
// keeps its place within that page, wherever between pages the view stood.
TEST(FrmConfig, ANewGridGathersEveryWindowToItsPlaceWithinItsPage) {
    struct Case {
        const char* what;
        Point viewStep;  // from the initial view before the dialog opens
    };
    const Case cases[] = {
        {"view on a page", {0, 0}},
        {"view 32 pixels right of a page", {32, 0}},
        {"view 32 pixels left of and above a page", {-32, -48}},
    };
    // Virtual top-left corners: the centre page, the page right of it, the
    // page below-left, the top-left page.
    const std::vector<Point> virtualAt = {{1124, 868}, {2148, 868}, {40, 1636}, {100, 100}};
    // Their places within their pages.
    const std::vector<Point> expected = {{100, 100}, {100, 100}, {40, 100}, {100, 100}};
    for (const Case& c : cases) {
        test::Options o;
        ASSERT_TRUE(o.Start());
        const Point view = o.app.state.view.ViewPos;
        ASSERT_EQ(view, (Point{1024, 768}));
        std::vector<WindowHandle> windows;
        // The screen shows the desktop from the view on, so a window's place on the screen is its
        // virtual place less the view: 1124 - 1024 = 100, and for the page to the left 40 - 1024 =
        // -984.
        for (const Point p : virtualAt)
            windows.push_back(o.AddWindow("W" + std::to_string(windows.size()),
                                          {p.x - view.x, p.y - view.y, p.x - view.x + 300, p.y - view.y + 200}));
        // The windows travel with the view, so their virtual places stay the same; only how they
        // lie on the screen differs, by up to 48 pixels here.
        ScreenMove(o.app, view.x + c.viewStep.x, view.y + c.viewStep.y);
        o.Open([&](FrmConfig& f) {
            f.txtHMulti->SetText("2");
            f.txtVMulti->SetText("2");
            f.cmdOK->Press();
        });
        EXPECT_EQ(o.app.state.view.ViewPos, (Point{0, 0})) << c.what;
        for (size_t i = 0; i < windows.size(); ++i) {
            const Rect r = o.world.Get(windows[i]).rect;
            // The expected place is the virtual one modulo the page: 2148 mod 1024 = 100 and 1636
            // mod 768 = 100. A gather reckoned from the screen instead would be 32 or 48 pixels
            // off in the last two cases.
            EXPECT_EQ((Point{r.left, r.top}), expected[i]) << c.what << ", window " << i;
        }
    }
}

TEST(FrmConfig, GridSizesAreLimitedToOneToTen) {
    struct Case {
        const char* across;
        int16_t expected;
    };
    // Text without a number and 0 end at the lower limit, 15 at the upper. The last case shows
    // that a leading blank does no harm and that a half is not simply rounded up: 2.5 gives 2, not
    // 3.
    for (const Case& c : {Case{"0", 1}, Case{"abc", 1}, Case{"15", 10}, Case{"4", 4}, Case{" 2.5", 2}}) {
        test::Options o;
        ASSERT_TRUE(o.Start());
        o.Open([&](FrmConfig& f) {
            f.txtHMulti->SetText(c.across);
            f.cmdOK->Press();
        });
        EXPECT_EQ(o.app.settings.hMulti, c.expected) << c.across;
    }
}

// On a desktop 3840 pixels wide, 7 pages across reach 26880 pixels and 8
// would reach 30720, beyond the coordinates the system keeps (less a margin
// for its minimised place); 2160 high, 13 pages down fit, so the dialog's 10.
TEST(FrmConfig, GridBeyondTheCoordinateRangeIsRefused) {
    struct Case {
        const char* across;
        const char* down;
        bool taken;
    };
    // The second case would reach 38400 pixels even when cut to the dialog's 10 pages. The third
    // stands just inside: 7 x 3840 = 26880 across and 10 x 2160 = 21600 down.
    for (const Case& c : {Case{"8", "3", false}, Case{"15", "3", false}, Case{"7", "10", true}}) {
        SCOPED_TRACE(c.across);
        test::Options o;
        o.world.screen = {3840, 2160};
        o.world.workArea = {0, 0, 3840, 2120};
        ASSERT_TRUE(o.Start());
        bool openAfterOk = false;
        o.Open([&](FrmConfig& f) {
            f.txtHMulti->SetText(c.across);
            f.txtVMulti->SetText(c.down);
            f.cmdOK->Press();
            // A refused OK leaves the dialog open, so its state is read right after the press and
            // it is then cancelled. After a taken OK the form is gone and there is nothing left to
            // cancel.
            openAfterOk = f.IsLoaded() && f.Visible();
            if (openAfterOk) f.cmdCan->Press();
        });
        if (c.taken) {
            EXPECT_FALSE(openAfterOk);
            EXPECT_EQ(o.app.settings.hMulti, 7);
            EXPECT_EQ(o.app.settings.vMulti, 10);
            EXPECT_TRUE(o.ui.messageBoxes.empty());
            continue;
        }
        EXPECT_TRUE(openAfterOk) << "the dialog stays open for a grid that fits";
        ASSERT_EQ(o.ui.messageBoxes.size(), 1u);
        EXPECT_EQ(o.ui.messageBoxes[0].title, "Orvane");
        // The message names the largest grid that would fit: 7 pages across by the coordinate
        // range, 10 down by the dialog's own limit.
        EXPECT_NE(o.ui.messageBoxes[0].text.find("横 7 画面 × 縦 10 画面"), std::string::npos) << o.ui.messageBoxes[0].text;
        EXPECT_EQ(o.app.settings.hMulti, 3);
        EXPECT_EQ(o.writes, 0) << "nothing saved";
    }
}

TEST(FrmConfig, OnlyAColourChangedGathersNothingAndTheMapTakesTheColour) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    o.app.settings.ColorMode = 1;
    // Off the screen to the right, so a gather would have to move it; with the log emptied next,
    // any move found later comes from the dialog.
    const WindowHandle far = o.AddWindow("Far", {2148, 100, 2448, 300});
    o.world.ClearCalls();
    // The colour dialog opens on top of the options when the button is pressed, so what the user
    // does in it has to be laid down before.
    o.ui.modalDrivers["frmColorDlg"] = [](ui::Form& f) {
        auto& dlg = static_cast<FrmColorDlg&>(f);
        if (dlg.pctPal[8]->Click) dlg.pctPal[8]->Click();  // pure red
        dlg.cmdOK->Press();
    };
    o.Open([&](FrmConfig& f) {
        f.SelectPage(FrmConfig::kColors);
        f.cmdCS[0]->Press();
        // Red sits in the lowest byte of a Color, so pure red is 0x0000FF and not 0xFF0000; the
        // file writes the same six digits.
        EXPECT_EQ(f.lblCD[0]->BackColor(), 0x0000FFu);
        f.cmdOK->Press();
    });
    EXPECT_TRUE(o.world.MovesOf(far).empty()) << "nothing was gathered";
    EXPECT_EQ(o.app.settings.DeskColor, 0x0000FFu);
    EXPECT_EQ(o.app.lader().pctLdr.BackColor(), 0x0000FFu);
    EXPECT_TRUE(o.IniHas("DeskColor=0000FF"));
    EXPECT_EQ(o.app.settings.hMulti, 3);
}

TEST(FrmConfig, CancelKeepsEverythingWritesNothingAndUndoesThePreview) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    const Settings before = o.app.settings;
    const int16_t pullBefore = o.app.state.PullUnits;
    o.Open([&](FrmConfig& f) {
        f.txtHMulti->SetText("5");
        f.cboInt->SetListIndex(0);
        Check(f, "chkTray").SetValue(0);
        f.optIVPos[1]->UserClick();
        f.cboPull->SetListIndex(0);
        // The scroll bar shows its effect on the map at once, before OK: 40 percent gives an alpha
        // of 40 * 255 / 100 = 102. Cancel has to bring that back to 255.
        f.scrTrans->UserScroll(40);
        EXPECT_EQ(f.lblTrans->Caption(), "不透明度:40%");
        EXPECT_EQ(o.s.sim.ws.layeredAlpha[o.app.lader().hWnd()], 40 * 255 / 100);
        f.cmdCan->Press();
    });
    EXPECT_EQ(o.app.settings, before);
    EXPECT_EQ(o.app.state.PullUnits, pullBefore);
    EXPECT_EQ(o.writes, 0);
    EXPECT_EQ(o.s.sim.ws.layeredAlpha[o.app.lader().hWnd()], 255);
    EXPECT_EQ(o.s.sim.ws.layeredAlpha[o.app.form1().hWnd()], 255);
    EXPECT_FALSE(o.app.frmConfig().IsLoaded());
}

// Stored values that no control can show survive an OK that did not touch them.
TEST(FrmConfig, ValuesTheControlsCannotShowAreKept) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    Settings& s = o.app.settings;
    // The interval 300 is not in its list, so the list opens with index -1, and OK has to read
    // that as no choice rather than as an item. The same holds for the pull, 3 units of 8 = 24
    // pixels.
    s.Interval = 300;
    o.app.state.PullUnits = 3;
    s.InitPos = 5;
    s.Mikire = 7;
    s.WindowFrames = 9;
    s.AnimationType = 4;
    s.JumpOnDClk = 3;
    s.JumpKeyX[0] = 12;
    s.JumpKeyY[4] = 11;
    s.VpA = 9;
    // A window out of sight tells whether a gather ran: had OK taken the unshown initial position
    // for a changed one, this window would have been moved.
    const WindowHandle far = o.AddWindow("Far", {2148, 100, 2448, 300});
    o.world.ClearCalls();
    o.Open([&](FrmConfig& f) {
        EXPECT_EQ(f.cboInt->ListIndex(), -1);
        EXPECT_EQ(f.cboPull->ListIndex(), -1);
        EXPECT_EQ(f.cboJmpX->ListIndex(), -1);
        f.txtVpA->SetText("");
        f.cmdOK->Press();
    });
    EXPECT_EQ(s.Interval, 300);
    EXPECT_EQ(o.app.state.PullUnits, 3);
    EXPECT_EQ(s.InitPos, 5);
    EXPECT_TRUE(o.world.MovesOf(far).empty()) << "an unchanged initial position gathers nothing";
    EXPECT_EQ(s.Mikire, 7);
    EXPECT_EQ(s.WindowFrames, 9);
    EXPECT_EQ(s.AnimationType, 4);
    EXPECT_EQ(s.JumpOnDClk, 3);
    EXPECT_EQ(s.JumpKeyX[0], 12);
    EXPECT_EQ(s.JumpKeyY[4], 11);
    EXPECT_EQ(s.VpA, 9) << "an emptied box is no value";
    EXPECT_TRUE(o.IniHas("Interval=300"));
}

TEST(FrmConfig, LeavingTheCutOffGuardShowsTheMascotsItParked) {
    test::Options o;
    // Written before Start, which reads it, so that the guard is already on when the window
    // appears.
    o.s.sim.files.WriteFile(o.s.sim.files.PathOf("orvane.ini"), "Mikire=1\r\n");
    ASSERT_TRUE(o.Start());
    // Past the right edge: the guard hides it rather than show it cut off.
    const WindowHandle character =
        o.world.AddAppWindow("Tmainform", "character", {1000, 400, 1100, 500}, 10, "C:\\ssp\\ssp.exe");
    ScanNewWindows(o.app);
    // A move to where the view already stands travels nowhere, but it goes over the windows and
    // lets the guard hide this one.
    ScreenMove(o.app, o.app.state.view.ViewPos.x, o.app.state.view.ViewPos.y);
    ASSERT_EQ(o.world.Get(character).style & ws::kStyleVisible, 0u);
    o.Open([](FrmConfig& f) {
        f.optMTM[0]->UserClick();
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.settings.Mikire, 0);
    EXPECT_NE(o.world.Get(character).style & ws::kStyleVisible, 0u) << "no later page move would show it again";
    // Showing is not enough: its right edge was at 1100 on a screen 1024 wide, so it has to be
    // brought in as well.
    const Rect r = o.world.Get(character).rect;
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, 1024);
}

TEST(FrmConfig, ChangingOnlyTheInitialPositionGathersAndRebuilds) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    const WindowHandle far = o.AddWindow("Far", {2148, 100, 2448, 300});
    o.world.ClearCalls();
    o.Open([&](FrmConfig& f) {
        f.optIVPos[1]->UserClick();
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.settings.InitPos, 1);
    // The grid's size is the same as before, so the initial position alone has to set off the
    // gather; the view's home goes from 1024, 768 to the first page.
    EXPECT_FALSE(o.world.MovesOf(far).empty());
    EXPECT_EQ(o.app.state.view.InitialViewPos, (Point{0, 0})) << "top left";
}

TEST(FrmConfig, RelativeModeDisablesTheInitialPositionAndOkJumpsHomeFirst) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    const Point home = o.app.state.view.InitialViewPos;
    const WindowHandle w = o.AddWindow("Here", {100, 100, 400, 300});
    ScreenMove(o.app, home.x + 1024, home.y);
    // One page to the right of home, 100 becomes 100 - 1024 = -924; asserted, so that the way back
    // is a real move.
    ASSERT_EQ(o.world.Get(w).rect.left, 100 - 1024);
    // An earlier gather left the way travelled apart from the view; relative
    // mode would go back that way instead of home.
    ViewWriter::View(o.app.state).ViewOffset.x += 2048;
    o.Open([&](FrmConfig& f) {
        f.chkVMode->UserClick();
        EXPECT_FALSE(f.optIVPos[0]->Enabled());
        EXPECT_FALSE(f.optIVPos[1]->Enabled());
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.settings.VDispMode, 1);
    EXPECT_EQ(o.world.Get(w).rect.left, 100) << "the view went home before relative mode began";
}

TEST(FrmConfig, JumpColumnsAreLimitedByTheGridBeforeThisOk) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    o.Open([&](FrmConfig& f) {
        f.cboJmp->SetListIndex(2);
        f.cboJmpX->SetListIndex(8);
        f.txtHMulti->SetText("8");
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.settings.hMulti, 8);
    // Column 8 is held against the 3 columns in force when the dialog opened, giving 3, although
    // the same OK makes the grid 8 wide.
    EXPECT_EQ(o.app.settings.JumpKeyX[2], 3);
}

// One button sets jump keys 1 to 9 to pages 1 to 9, row by row: on a grid of
// 4 x 2 pages key 5 leads to the second row's first page, key 9 nowhere.
TEST(FrmConfig, TheJumpKeyButtonNumbersThePagesRowByRow) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    o.app.settings.hMulti = 4;
    o.app.settings.vMulti = 2;
    o.app.settings.JumpKeyCode[0] = 65;  // "A", left alone
    o.app.settings.JumpKeyX[0] = 2;
    o.Open([&](FrmConfig& f) {
        // Key 6 is on display while the button is pressed, so its fields have to follow: on 4
        // columns page 6 is column (6 - 1) % 4 + 1 = 2 and row (6 - 1) / 4 + 1 = 2.
        f.cboJmp->SetListIndex(6);
        f.cmdJmpPages->Press();
        EXPECT_EQ(f.txtJmp->Text(), "6");
        EXPECT_EQ(f.cboJmpX->ListIndex(), 2);
        EXPECT_EQ(f.cboJmpY->ListIndex(), 2);
        f.cmdOK->Press();
    });
    const Settings& s = o.app.settings;
    EXPECT_EQ(s.JumpKeyCode[0], 65);
    EXPECT_EQ(s.JumpKeyX[0], 2);
    for (int n = 1; n <= 9; ++n) {
        const auto i = static_cast<size_t>(n);
        EXPECT_EQ(s.JumpKeyCode[i], 48 + n) << n;
        // The grid has 4 x 2 = 8 pages, so key 9 has none and gets column and row 0.
        const int column = n <= 8 ? (n - 1) % 4 + 1 : 0, row = n <= 8 ? (n - 1) / 4 + 1 : 0;
        EXPECT_EQ(s.JumpKeyX[i], column) << n;
        EXPECT_EQ(s.JumpKeyY[i], row) << n;
    }
}

TEST(FrmConfig, ReactionsHoldFromTheStart) {
    for (int16_t on : {0, 1}) {
        test::Options o;
        ASSERT_TRUE(o.Start());
        o.app.settings.Caret = on;
        o.app.settings.VDispMode = on;
        o.Open([&](FrmConfig& f) {
            // What depends on a box has to be right on opening too, before any click has run the
            // box's handler. The click then turns it round, so each start is checked both ways.
            EXPECT_EQ(f.chkYRB->Enabled(), on == 1);
            EXPECT_EQ(f.chkCaretTake->Enabled(), on == 1);
            EXPECT_EQ(f.optIVPos[0]->Enabled(), on == 0);
            EXPECT_EQ(f.optIVPos[1]->Enabled(), on == 0);
            Check(f, "chkCaret").UserClick();
            EXPECT_EQ(f.chkYRB->Enabled(), on == 0);
            f.cmdCan->Press();
        });
    }
}

TEST(FrmConfig, TheControllerButtonOpensTheWindowControllerAfreshOverTheDialog) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    ui::Form& controller = o.app.frmWndCtl();
    // Already open without being modal: the button has to close this one before it can show the
    // controller over the dialog.
    controller.Show();
    int unloads = 0;
    const auto unload = controller.Unload;
    controller.Unload = [&](bool& cancel) {
        ++unloads;
        if (unload) unload(cancel);
    };
    bool shownModal = false;
    o.ui.modalDrivers["frmWndCtl"] = [&](ui::Form& f) {
        shownModal = f.IsModal() && f.Visible();
        static_cast<ui::Button*>(f.FindControl("cmdCan"))->Press();
    };
    o.Open([&](FrmConfig& f) {
        f.cmdPW->Press();
        EXPECT_TRUE(shownModal);
        EXPECT_EQ(unloads, 2) << "the open one first, then the cancelled one";
        f.cmdCan->Press();
    });
}

TEST(FrmConfig, OpeningBringsTheStoredOpacityIntoRange) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    o.app.settings.Transparency = 10;
    o.Open([&](FrmConfig& f) {
        EXPECT_EQ(f.scrTrans->Value(), 25);
        f.cmdCan->Press();
    });
    // Cancel was pressed, yet 25 stays: the value is corrected when the dialog opens, not by OK.
    EXPECT_EQ(o.app.settings.Transparency, 25);
}

TEST(FrmConfig, WithoutTrayAndIconWindowTheMapTakesTheIconsPlace) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    Form1& icon = o.app.form1();
    // At 15 twips to the pixel this is 200, 100: a place of its own, so the map can only have it
    // from the icon.
    icon.Move(3000, 1500, icon.Width(), icon.Height());
    o.Open([&](FrmConfig& f) {
        Check(f, "chkTray").UserClick();
        Check(f, "chkMainVis").UserClick();
        f.cmdOK->Press();
    });
    EXPECT_FALSE(icon.Visible());
    EXPECT_EQ(o.app.lader().Left(), 3000);
    EXPECT_EQ(o.app.lader().Top(), 1500);
    EXPECT_FALSE(o.app.lader().mnuVis.enabled);
    EXPECT_FALSE(o.app.lader().mnuFloatMap.enabled);
}

// Off and on again: the map stood in for the icon window at its place, so the
// icon window comes back there, and the map beside it as before; also when
// the dialog was reached through the hotkey hand-over, which shows the icon
// window 48 pixels beyond the left edge while the keys are held.
TEST(FrmConfig, TheIconWindowSwitchedOnAgainComesBackWhereTheMapStoodForIt) {
    for (const bool handOver : {false, true}) {
        SCOPED_TRACE(handOver ? "shown by the hand-over" : "hidden");
        test::Options o;
        ASSERT_TRUE(o.Start());
        o.app.settings.AutoPos = 1;
        Form1& icon = o.app.form1();
        Lader& map = o.app.lader();
        icon.Move(3000, 1500, icon.Width(), icon.Height());
        // Each call opens the dialog afresh and turns the one box over: the first switches the
        // icon window off, the second on again.
        const auto toggleIconWindow = [&] {
            o.Open([&](FrmConfig& f) {
                Check(f, "chkMainVis").UserClick();
                f.cmdOK->Press();
            });
        };
        toggleIconWindow();
        ASSERT_FALSE(icon.Visible());
        ASSERT_EQ(map.Left(), 3000);
        if (handOver) {
            // With 15 twips to the pixel this is -720, the place the icon window must not come
            // back to; 3000 is the map's, which stood in for it.
            icon.Move(-48 * o.app.state.metrics.TwipsPerPixel.x, icon.Top(), icon.Width(), icon.Height());
            icon.Show();
        }
        toggleIconWindow();
        EXPECT_TRUE(icon.Visible());
        EXPECT_EQ(icon.Left(), 3000);
        EXPECT_EQ(icon.Top(), 1500);
        // Left of the screen's middle: the map on the right of the tile, tops level.
        EXPECT_EQ(map.Left(), 3000 + icon.Width());
        EXPECT_EQ(map.Top(), 1500);
    }
}

TEST(FrmConfig, WithoutLayeredWindowsOpacityAndFadeAreOff) {
    test::Options o;
    o.world.layered = false;
    ASSERT_TRUE(o.Start());
    o.app.settings.Transparency = 70;
    o.Open([&](FrmConfig& f) {
        EXPECT_FALSE(f.scrTrans->Enabled());
        EXPECT_FALSE(f.cboAnim->Enabled());
        // Code can still set a disabled scroll bar, so OK has to leave the opacity alone by itself
        // and not count on the value being untouched.
        f.scrTrans->SetValue(30);
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.settings.Transparency, 70);
}

TEST(FrmConfig, PagesShowOneAtATimeWithTheSelectedLabelDark) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    o.Open([&](FrmConfig& f) {
        EXPECT_EQ(f.SelectedPage(), FrmConfig::kGeneral);
        f.lblPage[FrmConfig::kKeys]->Press();
        for (int p = 0; p < FrmConfig::kPageCount; ++p) {
            for (ui::Control* c : f.PageControls(p)) {
                // This box does not follow its page, so it is left out here and checked after the
                // loop.
                if (c == f.chkDblClk) continue;
                EXPECT_EQ(c->Visible(), p == FrmConfig::kKeys) << c->Name() << " page " << p;
            }
            EXPECT_EQ(f.lblPage[static_cast<size_t>(p)]->BackColor(),
                      p == FrmConfig::kKeys ? Color{0x404040} : ui::SystemColorOf(15));
        }
        EXPECT_FALSE(f.chkDblClk->Visible());
        EXPECT_EQ(o.ui.FocusedControl(), f.chkKME) << "the keyboard is on the page shown";
        // Ctrl+Tab walks the labels left to right: keys, then other, page
        // names, then round to general.
        o.world.SetKey(ws::kVkControl, true);
        o.ui.PressKey(9);
        EXPECT_EQ(f.SelectedPage(), FrmConfig::kOther);
        o.ui.PressKey(9);
        EXPECT_EQ(f.SelectedPage(), FrmConfig::kNames);
        o.ui.PressKey(9);
        EXPECT_EQ(f.SelectedPage(), FrmConfig::kGeneral);
        o.ui.PressKey(33);  // Ctrl+PageUp: back round to page names
        EXPECT_EQ(f.SelectedPage(), FrmConfig::kNames);
        // With Shift held too, Tab walks the other way: page names, other, keys.
        o.world.SetKey(ws::kVkShift, true);
        o.ui.PressKey(9);
        EXPECT_EQ(f.SelectedPage(), FrmConfig::kOther);
        o.ui.PressKey(9);
        EXPECT_EQ(f.SelectedPage(), FrmConfig::kKeys);
        o.world.SetKey(ws::kVkShift, false);
        o.world.SetKey(ws::kVkControl, false);
        o.ui.PressKey(9);
        EXPECT_EQ(f.SelectedPage(), FrmConfig::kKeys) << "Tab alone moves between controls";
        f.cmdCan->Press();
    });
}

}  // namespace
}  // namespace orv
