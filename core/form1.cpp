/*
 * Sets up the main window and routes its events: timers, hotkeys, keys and tray messages go to
 * free functions of other modules, while the mouse on the tile is handled here. A left press
 * stores an anchor in the shared runtime state, moving shifts the window by the distance from it,
 * and a release ends the drag. Each drag step or correction into reach is followed by PlaceMap, so
 * the map is placed anew.
 */
#include "core/form1.h"

#include "core/app.h"
#include "core/journal_keeper.h"
#include "core/program.h"
#include "core/scope_guards.h"
#include "core/startup.h"
#include "input/command_channel.h"
#include "input/hotkeys.h"
#include "input/poll_tick.h"
#include "map/lader.h"
#include "map/map_window.h"
#include "ui/system_menu.h"
#include "ui/tray_icon.h"
#include "vscreen/display_change.h"

namespace orv {

namespace {

constexpr int32_t kIconReach = 16;  // pixels

}  // namespace

Form1::Form1(App& app) : ui::Form(app.ui(), "Form1"), app_(app) {
    SetCaption(kProgramTitle);
    borderStyle = ui::BorderStyle::FixedDialog;
    hasCaption = false;
    controlBox = false;
    showInTaskbar = false;
    Move(0, 0, 570, 570);
    pctMain.Move(0, 0, 495, 495);
    pctMain.SetBackColor(kIdleColour);
    // The built-in picture, the program's own icon, stays until a settings
    // file is read (which may bring "form.ico" instead). Its transparent
    // parts show the tile's colour, so the focus colour can be seen.
    pctMain.Picture() = app.ui().ApplicationIcon();
    pctUra.SetVisible(false);
    txtInt.SetVisible(false);

    Load = [this] { Form1Load(app_); };
    Activate = [this] { Form1Activate(app_); };
    // The flag is left untouched, so this handler never holds back an unload.
    Unload = [this](bool&) { Form1Unload(app_); };
    Timer1.Tick = [this] { Timer1Tick(app_); };
    tmrJournal.SetInterval(kJournalDelayMs);
    tmrJournal.Tick = [this] { JournalTimerTick(app_); };
    txtInt.Change = [this] { TxtIntChange(app_); };
    tmrKeys.SetInterval(kKeyWatchMs);
    tmrKeys.Tick = [this] { KeyWatchTick(app_); };
    Hotkey = [this](int id) { HotkeyPressed(app_, id); };
    pctMain.KeyDown = [this](int key, int shift) { PctMainKeyDown(app_, key, shift); };
    pctMain.KeyUp = [this](int key, int) { PctMainKeyUp(app_, key); };
    pctMain.MouseDown = [this](int button, int, int32_t x, int32_t y) { pctMain_MouseDown(button, x, y); };
    pctMain.MouseMove = [this](int, int, int32_t x, int32_t y) { pctMain_MouseMove(x, y); };
    pctMain.MouseUp = [this](int button, int, int32_t, int32_t) { pctMain_MouseUp(button); };
    pctMain.DblClick = [this] { pctMain_DblClick(); };
    TrayMouse = [this](int message) { TrayIconMouse(app_, message); };
    ShellRestarted = [this] { TrayShellRestarted(app_); };
    // The qualifier is needed: inside the class the bare name finds the form's own event member,
    // not the free function.
    DisplayChanged = [this] { orv::DisplayChanged(app_); };
    // The end of the session is a user's exit: every window gathered and
    // the settings saved before the system ends the process.
    app.ui().SetSessionEndHandler([this] { Form1Unload(app_); });
}

void Form1::pctMain_MouseDown(int button, int32_t x, int32_t y) {
    if (button != ui::kLeftButton) return;
    RuntimeState& st = app_.state;
    st.IconDragging = 1;
    st.DragAnchorX = x;
    st.DragAnchorY = y;
}

// With the anchor at 100 and the pointer at 130, Left grows by 30, after which the same pointer
// position reads 100 again. The anchor therefore stays fixed for the whole drag.
void Form1::pctMain_MouseMove(int32_t x, int32_t y) {
    RuntimeState& st = app_.state;
    if (!st.IconDragging) return;
    // The press point stays under the pointer, so the tile follows it.
    Move(Left() - (st.DragAnchorX - x), Top() - (st.DragAnchorY - y), Width(), Height());
    PlaceMap(app_);
}

// Releasing any button ends the drag, whichever started it. The busy level is held until
// OpenSystemMenu returns.
void Form1::pctMain_MouseUp(int button) {
    app_.state.IconDragging = 0;
    if (button != ui::kRightButton) return;
    const BusyScope busy(app_.state);
    OpenSystemMenu(app_, *this);
}

void Form1::pctMain_DblClick() {
    if (app_.lader().mnuSleep.checked) return;
    MnuVis(app_);
}

void KeepIconWindowInReach(App& app) {
    const TwipsScale p = app.state.metrics.TwipsPerPixel;
    const Size screen = app.state.metrics.ScreenSize;
    Form1& form = app.form1();
    // On a screen 1920 pixels wide at 15 twips per pixel, a Left above 28560 is set back to 28560,
    // so 16 pixels of screen remain right of the tile's left edge.
    if (form.Left() + kIconReach * p.x > screen.w * p.x) {
        form.SetLeft((screen.w - kIconReach) * p.x);
        PlaceMap(app);
    }
    if (form.Top() + kIconReach * p.y > screen.h * p.y) {
        form.SetTop((screen.h - kIconReach) * p.y);
        PlaceMap(app);
    }
    // On this side the tile may hang out by at most 16 pixels: at 15 twips per pixel a Left of
    // -300 becomes -240.
    if (form.Left() < -kIconReach * p.x) {
        form.SetLeft(-kIconReach * p.x);
        PlaceMap(app);
    }
    if (form.Top() < -kIconReach * p.y) {
        form.SetTop(-kIconReach * p.y);
        PlaceMap(app);
    }
}

}  // namespace orv
