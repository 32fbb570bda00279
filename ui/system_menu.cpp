/*
 * Connects the system menu's items to their actions and carries those actions out. Most items go
 * through the command table, while those that arrange the icon window and the map call the Mnu
 * functions here directly. These functions share the settings, the runtime state and the check
 * marks and greying of the menu items, and each toggle must keep all of them in step. Stored
 * places and sizes are in twips. The poll timer of the icon window is stopped during sleep and
 * while the options dialog is opened.
 */
#include "input/hotkeys.h"
#include "ui/system_menu.h"

#include "core/app.h"
#include "core/scope_guards.h"
#include "input/poll_tick.h"
#include "map/lader.h"
#include "map/map_draw.h"
#include "map/map_transform.h"
#include "map/map_window.h"
#include "model/window_routines.h"
#include "tracking/window_table.h"
#include "ui/deb.h"
#include "ui/form1.h"
#include "ui/frm_caret.h"
#include "ui/frm_config.h"
#include "ui/frm_wnd_ctl.h"
#include "ui/ui_writer.h"
#include "vscreen/display_change.h"
#include "vscreen/gather.h"
#include "vscreen/mascot_groups.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"

namespace orv {

namespace {

// Items that only the menu runs.
void MnuDebug(App& app);
// Declared ahead because MnuFixMap also calls it, as MnuFloatMap does MnuResMPos.
void MnuResMSize(App& app);
void MnuResMPos(MapView& map);

void SetMapSize(App& app, int32_t width, int32_t height) {  // twips
    Lader& map = app.lader();
    map.Move(map.Left(), map.Top(), width, height);
}

}  // namespace

void WireSystemMenu(App& app, Lader& map) {
    // The actions run through the command table, as from every other source;
    // the items that arrange the program's own windows stay with the menu.
    const auto run = [&app](const char* name, const char* word = "") {
        // The closure keeps the two pointers, not copies of the text, so run may only be given
        // strings that live as long as the menu, such as literals. The app is held by reference
        // and must outlive the menu too.
        return [&app, name, word] {
            CommandArgs args;
            args.word = word;
            app.commands.Run(name, args, CommandSource::Menu);
        };
    };
    map.mnuVis.Click = run("map", "toggle");
    map.mnuDebug.Click = [&app] { MnuDebug(app); };
    map.mnuSleep.Click = run("sleep", "toggle");
    map.mnuReset.Click = run("home");
    map.mnuBack.Click = run("back");
    map.mnuGather.Click = run("gather");
    map.mnuBrkup.Click = run("distribute");
    map.mnuRegetSize.Click = run("remeasure");
    map.mnuIconFix.Click = [&app] { MnuIconFix(app.settings, app.lader()); };
    map.mnuSetFPos.Click = [&app] { MnuSetFPos(app.settings, app.lader(), app.form1()); };
    map.mnuResFPos.Click = [&app] { MnuResFPos(app.settings, app.form1(), app.mapView(), app.state); };
    map.mnuFullMap.Click = run("map", "full");
    map.mnuFixMap.Click = [&app] { MnuFixMap(app); };
    map.mnuSetMSize.Click = [&app] { MnuSetMSize(app.settings, app.lader()); };
    map.mnuResMSize.Click = [&app] { MnuResMSize(app); };
    map.mnuFloatMap.Click = [&app] { MnuFloatMap(app.state, app.lader(), app.mapView()); };
    map.mnuSetMPos.Click = [&app] { MnuSetMPos(app.settings, app.lader(), app.form1()); };
    map.mnuResMPos.Click = [&app] { MnuResMPos(app.mapView()); };
    map.mnuWndConfig.Click = run("controller");
    map.mnuConfig.Click = run("options");
    map.mnuExit.Click = run("exit");
}

void HideDebugMenuItem(Lader& map) { map.mnuDebug.visible = false; }

void OpenSystemMenu(App& app) { OpenSystemMenu(app, app.form1()); }

void OpenSystemMenu(App& app, ui::Form& owner) {
    Lader& map = app.lader();
    // Greyed while there is no page to go back to.
    map.mnuBack.enabled = app.pageHistory.Back().has_value();
    // The result is null when the popup is closed without a choice. An item without a handler is
    // skipped. The handler runs only after the popup call has returned, still inside this
    // function.
    if (ui::MenuItem* chosen = app.ui().PopupMenuAtPointer(owner, map.mnuRoot, &map.mnuVis))
        if (chosen->Click) chosen->Click();
}

// ---- Window display

void MnuVis(const RuntimeState& st, MapView& map, ui::Backend& ui) {
    if (st.map.MapVisible) {
        map.Hide();
        return;
    }
    // A map left beside a title-bar icon that has gone returns to the icon window.
    if (st.caret.CaretShown == 0 && st.map.MapAtCaret == 1) {
        // This must come before Show, so that the map appears beside the icon window and not where
        // the title-bar icon was.
        map.ReturnFromCaret();
    }
    ui.PumpMessages();
    map.Show();
}

namespace {

// Show the debug window
void MnuDebug(App& app) { ShowDebugWindow(app.deb(), app.state.DebugLogText); }

}  // namespace

void MnuSleep(App& app) {
    Lader& map = app.lader();
    ui::Timer& poll = app.form1().Timer1;
    RuntimeState& st = app.state;
    if (st.SleepMode) {
        // SleepMode changes before SyncHotkeys in both directions, since that call is given only
        // the app and has to find the new mode there. Waking restarts polling, but nothing in this
        // branch shows again a map that going to sleep has hidden.
        st.SleepMode = false;
        map.mnuSleep.checked = false;
        SyncHotkeys(app);
        poll.SetTimerEnabled(true);
        return;
    }
    st.SleepMode = true;
    map.mnuSleep.checked = true;
    SyncHotkeys(app);
    if (app.state.map.MapVisible) app.mapView().Hide();
    poll.SetTimerEnabled(false);
}

// ---- Virtual screen

void MnuReset(App& app) { JumpToInitialPos(app); }

void MnuGather(App& app) {
    GatherWindows(app);
    app.ui().PumpMessages();
    // A hidden map is shown so that the result of the gathering can be seen; a visible one only
    // needs the redraw.
    if (!app.state.map.MapVisible) app.mapView().Show();
    app.mapView().Redraw();
}

void MnuBrkup(App& app) {
    DistributeWindows(app);
    if (!app.state.map.MapVisible) app.mapView().Show();
    app.mapView().Redraw();
}

void MnuRegetSize(App& app) {
    // As when the system reports a display change: every window stays on its
    // page, nothing is gathered.
    MeasureDesktopAgain(app, "再取得");
    app.ui().PumpMessages();
}

// ---- Icon window position (twips; without the icon window the map stands in)

void MnuIconFix(Settings& settings, Lader& map) {
    // Toggles the pin. With IconFix at 0 it becomes 1, the item is checked, and the items that
    // store and restore the place are greyed, so a pinned place cannot be changed from the menu.
    const bool fix = settings.IconFix == 0;
    settings.IconFix = fix ? 1 : 0;
    map.mnuIconFix.checked = fix;
    map.mnuSetFPos.enabled = !fix;
    map.mnuResFPos.enabled = !fix;
}

void MnuSetFPos(Settings& settings, Lader& map, const Form1& iconWindow) {
    // The cast gives both branches the common type ui::Form, as the conditional needs. With
    // IconVis at 0 the map's own corner goes into IconLeft and IconTop, which MnuResFPos then
    // applies to the map again.
    const ui::Form& anchor = settings.IconVis ? static_cast<const ui::Form&>(iconWindow) : map;
    settings.IconLeft = anchor.Left();
    settings.IconTop = anchor.Top();
    // Only offered while unpinned, so this pins the icon at the stored place.
    MnuIconFix(settings, map);
}

void MnuResFPos(const Settings& s, Form1& form, MapView& map, const RuntimeState& state) {
    if (s.IconVis == 0) {
        map.MoveTo(s.IconLeft, s.IconTop);
        return;
    }
    form.Move(s.IconLeft, s.IconTop, form.Width(), form.Height());
    // The map is placed from the icon window's new position, so the icon window has to move first.
    map.PlaceBesideAnchor();
    KeepIconWindowInReach(form, map, state);
}

// ---- Map size and place

void MnuFullMap(MapView& map) { map.ToggleFull(); }

void MnuFixMap(App& app) {
    Lader& map = app.lader();
    Settings& s = app.settings;
    if (s.MapSizeFixed()) {
        // Cleared before any resizing here, and set only as the last step when fixing. Both
        // directions therefore change the size and the frame while the settings still say the size
        // is free.
        s.SetMapSizeFixed(false);
        map.mnuFixMap.checked = false;
        map.mnuSetMSize.enabled = true;
        map.mnuResMSize.enabled = true;
        SetMapSize(app, s.MapWidth, s.MapHeight);
        SetThickFrame(app.mover, map.hWnd(), ThickFrame::Add);
        app.mapView().PlaceBesideAnchor();
        // Applies the stored size once more as the last step, so that it holds whatever the new
        // frame and the placing did to the map.
        MnuResMSize(app);
        return;
    }
    map.mnuFixMap.checked = true;
    map.mnuSetMSize.enabled = false;
    map.mnuResMSize.enabled = false;
    SetMapSize(app, s.MapWidth, s.MapHeight);
    SetThickFrame(app.mover, map.hWnd(), ThickFrame::Remove);
    if (app.state.map.MapVisible) app.mapView().Show();
    app.mapView().PlaceBesideAnchor();
    s.SetMapSizeFixed(true);
}

void MnuSetMSize(Settings& settings, const Lader& map) {
    settings.MapWidth = map.Width();
    settings.MapHeight = map.Height();
}

namespace {

// Give the map its stored size
void MnuResMSize(App& app) { SetMapSize(app, app.settings.MapWidth, app.settings.MapHeight); }

}  // namespace

void MnuFloatMap(RuntimeState& st, Lader& map, MapView& view) {
    if (st.map.FloatMap) {
        // The map stops floating before MnuResMPos puts it back beside its anchor. Turning
        // floating on moves nothing: the map stays where it is until the user drags it or restores
        // a place.
        SetMapFloating(st, false);
        map.mnuFloatMap.checked = false;
        map.mnuSetMPos.enabled = false;
        map.mnuResMPos.enabled = false;
        MnuResMPos(view);
        return;
    }
    SetMapFloating(st, true);
    map.mnuFloatMap.checked = true;
    map.mnuSetMPos.enabled = true;
    map.mnuResMPos.enabled = true;
}

void MnuSetMPos(Settings& settings, const Lader& map, const Form1& iconWindow) {
    // Stores an offset, not a screen position, so it stays valid when the icon window moves. A map
    // at 3600 with the icon window at 3000 gives 600; a map to the left of it gives a negative
    // value.
    settings.MapLeft = map.Left() - iconWindow.Left();
    settings.MapTop = map.Top() - iconWindow.Top();
}

namespace {

// Put the map back beside its anchor
void MnuResMPos(MapView& map) { map.PlaceBesideAnchor(); }

}  // namespace

// ---- Dialogs and end

void MnuWndConfig(FrmWndCtl& controller, ui::Backend& ui) {
    // A controller already open is closed and opened afresh on the rule lists as they are now.
    if (controller.IsLoaded()) controller.UnloadForm();
    // Lets messages still pending from the unload be handled before the same form object is opened
    // again.
    ui.PumpMessages();
    OpenWindowController(controller);
}

void MnuConfig(App& app) {
    RuntimeState& st = app.state;
    ui::Timer& poll = app.form1().Timer1;
    poll.SetTimerEnabled(false);
    app.frmCaret().Hide();
    UiWriter::Caret(st).CaretShown = 0;
    // With an icon window the map can simply go. Without one the map stands in for it and stays on
    // screen, so it only gives up its topmost place and its picture is cleared.
    if (app.settings.IconVis) {
        app.mapView().HideAtOnce();
    } else {
        Lader& map = app.lader();
        ClearTopmost(app.mover, map.hWnd());
        ClearMapPicture(app.lader(), app.ui(), CurrentMapTransform(app.lader(), app.settings, app.state));
        map.pctLdr.Refresh();
    }
    OpenOptionsDialog(app);
    // Sleep stops polling as well, so the current SleepMode is passed along and not assumed to be
    // off.
    ResumePolling(app.iconWindow(), app.state.SleepMode);
    // Show and Redraw undo both cases above: the hidden map returns, and the cleared one gets its
    // picture back.
    app.mapView().Show();
    app.mapView().Redraw();
}

// Only reports the request; whoever handles ExitAsked does the actual shutdown.
void MnuExit(AppEvents& events) { Report(events.ExitAsked); }

}  // namespace orv
