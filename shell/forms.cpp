// The program's windows: made once, in start-up order, and wired to the
// logic. The forms only raise their events; what each event means is said
// here.
#include <memory>

#include "commands/companion_server.h"
#include "core/app.h"
#include "input/command_channel.h"
#include "input/hotkeys.h"
#include "input/poll_tick.h"
#include "map/lader.h"
#include "map/map_view.h"
#include "map/map_window.h"
#include "model/window_routines.h"
#include "shell/command_bindings.h"
#include "shell/companion_status.h"
#include "shell/journal_keeper.h"
#include "shell/journal_writer.h"
#include "shell/language_apply.h"
#include "shell/settings_file.h"
#include "shell/startup.h"
#include "ui/deb.h"
#include "ui/form1.h"
#include "ui/frm_caret.h"
#include "ui/frm_color_dlg.h"
#include "ui/frm_config.h"
#include "ui/frm_wnd_ctl.h"
#include "ui/page_notice.h"
#include "ui/system_menu.h"
#include "ui/tray_icon.h"
#include "ui/ui_views.h"
#include "vscreen/display_change.h"
#include "vscreen/screen_move.h"

namespace orv {

App::App(Platform p) : platform(p) { CreateForms(); }

// The native windows go while every form and control is still whole; the
// models are then destroyed before the platform they live on.
App::~App() { ReleaseForms(); }

namespace {

template <class F>
F& Make(std::unique_ptr<F>& slot, std::vector<ui::Form*>& forms, App& app) {
    slot = std::make_unique<F>(app);
    forms.push_back(slot.get());
    return *slot;
}

void WireForm1(App& app, Form1& form) {
    form.Load = [&app] { StartUp(app); };
    form.Activate = [&app] { IconWindowActivated(app); };
    form.Unload = [&app](bool&) { ShutDownAndExit(app); };
    form.Timer1.Tick = [&app] { PollTick(app); };
    form.tmrJournal.SetInterval(kJournalDelayMs);
    form.tmrJournal.Tick = [&app] { WriteJournalAfterMove(app); };
    form.txtInt.Change = [&app, &form] {
        // A copy: the commands pump messages, and a nested change may rewrite the box.
        const std::string command = form.txtInt.Text();
        RunCommandBoxText(app, command);
        form.txtInt.SetText("");
    };
    form.tmrKeys.SetInterval(kKeyWatchMs);
    form.tmrKeys.Tick = [&app] { KeyWatchTick(app); };
    form.Hotkey = [&app](int id) { HotkeyPressed(app, id); };
    form.pctMain.KeyDown = [&app](int key, int shift) { KeyPressed(app, key, shift); };
    form.pctMain.KeyUp = [&app](int key, int) { KeyReleased(app.settings, app.state, key); };
    form.TrayMouse = [&app](int message) { TrayIconMouse(app, message); };
    form.ShellRestarted = [&app] { TrayShellRestarted(app.form1(), app.ui(), app.settings, app.state); };
    form.DisplayChanged = [&app] { orv::DisplayChanged(app); };
    // The work areas come from the same measurement; the pages keep their size.
    form.WorkAreaChanged = [&app] { orv::DisplayChanged(app); };
    // The end of the session is a user's exit: every window gathered and
    // the settings saved before the system ends the process.
    app.ui().SetSessionEndHandler([&app] { ShutDownAndExit(app); });
}

void WireWindowController(App& app, FrmWndCtl& dialog) {
    dialog.RulesStored = [&app] {
        // An open options dialog writes the file itself on OK, from its own
        // copies; writing now would store settings it is about to replace.
        if (!app.frmConfig().IsLoaded()) SaveSettings(app);
    };
}

// Wine's virtual desktop paints a window activated by a click, a page move
// or a new program over the program's topmost windows and gives it their
// clicks, though the system's z-order keeps them above: each is raised again
// in its band, in the order start-up leaves them (the icon window, the map
// over it, the title-bar icon on its host's title bar, the page notice last).
// On Windows this changes nothing.
void RaiseOwnWindows(App& app) {
    const RuntimeState& st = app.state;
    const WindowHandle map = app.lader().hWnd(), icon = app.form1().hWnd();
    if (app.settings.TopMost) {
        if (app.ws().IsWindowVisible(icon)) SetTopmost(app.mover, icon);
        if (st.map.MapVisible && app.ws().IsWindowVisible(map)) SetTopmost(app.mover, map);
    }
    if (st.caret.CaretShown) SetTopmost(app.mover, app.frmCaret().hWnd());
    if (app.frmPageNotice().Visible()) SetTopmost(app.mover, app.frmPageNotice().hWnd());
}

void WireEvents(App& app) {
    // A page move was made: the program's topmost windows are raised once
    // more at the next idle tick, over whatever window took the keyboard
    // after it. Only these two handlers know of it.
    auto raiseOwnWindowsDue = std::make_shared<bool>(false);
    app.events.WindowsMoved = [&app] { NoteWindowsMoved(app); };
    // The map's show or hide animation ends at once: the view is about to change.
    app.events.ScreenMoveAsked = [&app] { AbortMapAnimation(app.state); };
    app.events.ViewChosen = [&app](Point view) { FollowView(app.lader(), view); };
    app.events.ViewRangeSet = [&app](Size range) {
        FollowViewRange(app.lader(), range);
        // The pages or their shape changed: the map keeps their proportions.
        app.mapView().FitToPages();
    };
    app.events.ViewMoved = [&app, raiseOwnWindowsDue] {
        app.pageHistory.Moved(app.state.view.ViewPos);
        if (app.companion) app.companion->Broadcast(CompanionWatchJson(app.state, app.commands));
        app.mapView().RedrawAfterMove();
        NoticePageChange(app.frmPageNotice(), app.settings, app.state);
        // At the next tick: after the move's hand-over of the keyboard, which
        // raises the window that takes it.
        *raiseOwnWindowsDue = true;
    };
    app.events.IdleTick = [&app, raiseOwnWindowsDue] {
        if (*raiseOwnWindowsDue) {
            *raiseOwnWindowsDue = false;
            RaiseOwnWindows(app);
        }
        // The view also changes without a move of the windows (gathering,
        // a new display size, pages restored).
        app.pageHistory.Seen(app.state.view.ViewPos);
        // The page in the tray icon is told here, after a move too, not within
        // it: the shell answers on its own time, and right after a move of many
        // windows it is busy with what they uncovered.
        ShowPageInTray(app.form1(), app.ui(), app.settings, app.state);
        JournalTick(app);
    };
    app.events.ForeignWindowActivated = [&app] { RaiseOwnWindows(app); };
    app.events.MapWanted = [&app] { app.mapView().Show(); };
    // The map shows such windows on every page at its next redraw.
    app.events.ImmovableFound = [&app] {
        // The journal must stop holding them as moved.
        JournalWriter::Journal(app).dirty = true;
        ShowImmovableNotice(app.form1(), app.ui(), app.language);
    };
    app.events.TaskGroupPopupAppeared = [&app] { NoteTaskGroupPopup(app.state); };
    // A page move asked for in one of the rebuild's yields was kept until now.
    app.events.TableRebuilt = [&app] { MakeDeferredKeyMove(app); };
    app.events.ExitAsked = [&app] {
        EndProc(app);
        app.ui().ExitProcess(0);
    };
}

}  // namespace

// A new window of the program is one more line here. Only the models are
// made: each native window appears when its form is loaded or shown.
void App::CreateForms() {
    WireForm1(*this, Make(form1_, forms_, *this));
    WireSystemMenu(*this, Make(lader_, forms_, *this));
    Make(frmCaret_, forms_, *this);
    Make(deb_, forms_, *this);
    WireWindowController(*this, Make(frmWndCtl_, forms_, *this));
    FrmConfig& options = Make(frmConfig_, forms_, *this);
    options.LanguageChanged = [this] { LanguageSettingChanged(*this); };
    options.SettingsStored = [this] { SaveSettings(*this); };
    Make(frmColorDlg_, forms_, *this);
    Make(frmPageNotice_, forms_, *this);
    mapView_ = MapViewOf(*this, *lader_);
    iconWindow_ = IconWindowViewOf(*this, *form1_);
    caretView_ = CaretViewOf(*this, *frmCaret_);
    debugView_ = DebugViewOf(*this);
    ownWindows_.Add(*form1_);
    ownWindows_.Add(form1_->pctMain);
    ownWindows_.Add(*lader_);
    ownWindows_.Add(*frmCaret_);
    // Shown over whatever page is in view: never moved with the pages.
    ownWindows_.Add(*frmPageNotice_);
    WireEvents(*this);
    RegisterCommands(*this);
}

void App::ReleaseForms() {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) (*it)->ReleaseWindow();
}

}  // namespace orv
