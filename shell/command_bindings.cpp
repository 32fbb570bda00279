// What each command does. The sources (keys, menus, the tray icon, the
// command box, the companion) only name the command; the table decides
// whether it may run now, and the handler here does it.
#include "shell/command_bindings.h"

#include "core/app.h"
#include "core/scope_guards.h"
#include "input/carry_window.h"
#include "input/hotkeys.h"
#include "map/map_window.h"
#include "map/send_to_page.h"
#include "ui/frm_config.h"
#include "ui/system_menu.h"
#include "vscreen/monitor_pages.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"

namespace orv {

namespace {

// Shared by the commands that move the view. They are refused during sleep, while the options are
// open and while a screen move is running.
constexpr unsigned kPageMove = kRefusedAsleep | kRefusedOptionsOpen | kRefusedBusy;

// Both ends count: with hMulti 3, columns 1 to 3 pass. A 0 fails here, although MoveToPage accepts
// it as "keep this coordinate".
bool InGrid(const Settings& s, int32_t column, int32_t row) {
    return column >= 1 && row >= 1 && column <= s.hMulti && row <= s.vMulti;
}

// To the origin of page (column, row), counted from 1; 0 keeps that coordinate.
void MoveToPage(App& app, int32_t column, int32_t row, WindowHandle carried) {
    const RuntimeState& st = app.state;
    // Page origins in virtual-screen pixels.
    const int32_t x = column == 0 ? st.view.ViewPos.x : (column - 1) * st.metrics.ScreenSize.w;
    // Pages count from 1 but origins from 0, so row 3 on a screen 1080 high starts at 2 * 1080 =
    // 2160.
    const int32_t y = row == 0 ? st.view.ViewPos.y : (row - 1) * st.metrics.ScreenSize.h;
    // A copy, taken before the move, because st refers to the live state and NoteKeyMove needs the
    // position the view came from.
    const Point before = st.view.ViewPos;
    ScreenMove(app, x, y, carried);
    NoteKeyMove(app.state, app.iconWindow(), before);
    app.ui().PumpMessages();
    // Read through the live state after the messages have been handled, so a change they made to
    // the map's visibility counts.
    if (!st.map.MapVisible) app.mapView().Show();
}

// Where each monitor has its own pages, the monitor a page command acts on:
// the one asked for, else the one under the pointer. "" when it may go on.
std::string ChooseMonitor(App& app, const CommandArgs& args) {
    // With one grid for all monitors the requested number is ignored, even one that names no
    // monitor. Handlers that need this choice make it first, before they read the page step, the
    // grid or the view position.
    if (!OwnPagesPerMonitor(app.settings, app.state)) return {};
    if (args.monitor == 0) {
        ActOnKeysMonitor(app.settings, app.state, app.ws(), app.ownWindows());
        return {};
    }
    // The command gives the system's monitor number, while ActOnMonitor takes an index into the
    // monitor list, so the number is looked up first. An unknown number ends the command with a
    // text before anything has moved.
    const auto index = MonitorIndexOfNumber(MonitorsOf(app.state.metrics), args.monitor);
    if (!index) return kNoSuchMonitorText;
    ActOnMonitor(app.settings, app.state, *index);
    return {};
}

// A window is sent to a page of its own monitor's grid.
void SendOnItsMonitor(App& app, WindowHandle window) {
    Rect r;
    // A window whose rectangle cannot be read leaves the monitor choice as it was. The caller
    // still tries to send it and reports the failure from there.
    if (!OwnPagesPerMonitor(app.settings, app.state) || !app.ws().GetWindowRect(window, r)) return;
    ActOnMonitor(app.settings, app.state, HomeMonitorOf(MonitorsOf(app.state.metrics), DesktopRect(app.state.metrics), r));
}

std::string PageArgs(App& app, const CommandArgs& args) {
    if (!InGrid(app.settings, args.x, args.y)) return kOutsideGridText;
    return {};
}

// Each entry gives the command's name, the form of its arguments, the states that refuse it and
// its handler. A handler returns an empty string when it is done and otherwise the reason it did
// nothing. The handlers hold app by reference, so app must stay alive as long as they can be
// called.
void RegisterPageMoves(App& app) {
    CommandTable& table = app.commands;
    table.Register({"move", "left|right|up|down", kPageMove, [&app](const CommandArgs& a) {
                        if (std::string bad = ChooseMonitor(app, a); !bad.empty()) return bad;
                        // The direction arrives as a factor for each axis: a.x = -1 with a.y = 0
                        // moves one page step towards smaller x and leaves y alone.
                        KeyMove(app, PageStepX(app.state) * a.x, PageStepY(app.state) * a.y, a.window);
                        return std::string();
                    }});
    table.Register({"step", "left|right|up|down", kPageMove, [&app](const CommandArgs& a) {
                        if (std::string bad = ChooseMonitor(app, a); !bad.empty()) return bad;
                        // A step is four MoveUnits, so a MoveUnit of 8 gives 32. No window is
                        // passed on, even if the command named one.
                        KeyMove(app, 4 * app.state.MoveUnit * a.x, 4 * app.state.MoveUnit * a.y);
                        return std::string();
                    }});
    table.Register({"carry", "left|right|up|down", kPageMove, [&app](const CommandArgs& a) {
                        if (std::string bad = ChooseMonitor(app, a); !bad.empty()) return bad;
                        // A window named by the command wins over the one WindowToCarry finds. If
                        // neither gives one, the command ends before the view moves.
                        const WindowHandle carried = a.window != 0 ? a.window : WindowToCarry(app);
                        if (carried == 0) return std::string("no active window to carry");
                        KeyMove(app, PageStepX(app.state) * a.x, PageStepY(app.state) * a.y, carried);
                        return std::string();
                    }});
    table.Register({"page", "C R", kPageMove, [&app](const CommandArgs& a) {
                        if (std::string bad = ChooseMonitor(app, a); !bad.empty()) return bad;
                        // Both coordinates must name a real page, so the 0 that a jump key may use
                        // for "keep" is refused here.
                        if (std::string bad = PageArgs(app, a); !bad.empty()) return bad;
                        MoveToPage(app, a.x, a.y, a.window);
                        return std::string();
                    }});
    // Jump key a.x: its page, 0 keeping that coordinate.
    table.Register({"jump", "N", kPageMove, [&app](const CommandArgs& a) {
                        if (std::string bad = ChooseMonitor(app, a); !bad.empty()) return bad;
                        const Settings& s = app.settings;
                        // The index counts from 0 and must be checked before the arrays are read;
                        // a negative one is caught before the conversion to an unsigned type.
                        if (a.x < 0 || static_cast<size_t>(a.x) >= s.JumpKeyX.size()) return std::string("no such jump key");
                        const size_t i = static_cast<size_t>(a.x);
                        // Two zeros would keep both coordinates and move nothing, so the user gets
                        // a reason instead. One zero is fine: 3,0 goes to column 3 and keeps the
                        // current y.
                        if (s.JumpKeyX[i] == 0 && s.JumpKeyY[i] == 0) return std::string("the jump key leads nowhere");
                        MoveToPage(app, s.JumpKeyX[i], s.JumpKeyY[i], a.window);
                        return std::string();
                    }});
    table.Register({"home", "", kPageMove, [&app](const CommandArgs&) {
                        MnuReset(app);
                        return std::string();
                    }});
    table.Register({"back", "", kPageMove, [&app](const CommandArgs& a) {
                        if (std::string bad = ChooseMonitor(app, a); !bad.empty()) return bad;
                        // An empty history gives no point, and the view then stays where it is.
                        const std::optional<Point> back = app.pageHistory.Back();
                        if (!back) return std::string("no page move to go back from");
                        const Point before = app.state.view.ViewPos;
                        // The history holds a view position, not a page number, so it goes
                        // straight to ScreenMove. MoveToPage would take the coordinates for a
                        // column and a row.
                        ScreenMove(app, back->x, back->y);
                        NoteKeyMove(app.state, app.iconWindow(), before);
                        if (!app.state.map.MapVisible) app.mapView().Show();
                        return std::string();
                    }});
    // The map's scroll bars as the command box asks for them: one coordinate
    // of the view (virtual pixels).
    table.Register({"view-x", "X", kPageMove, [&app](const CommandArgs& a) {
                        if (std::string bad = ChooseMonitor(app, a); !bad.empty()) return bad;
                        ScreenMoveX(app, a.x);
                        return std::string();
                    }});
    table.Register({"view-y", "Y", kPageMove, [&app](const CommandArgs& a) {
                        if (std::string bad = ChooseMonitor(app, a); !bad.empty()) return bad;
                        ScreenMoveY(app, a.y);
                        return std::string();
                    }});
    // The view stays: a window sent away asleep is still the map's to show.
    table.Register({"send", "C R", kRefusedOptionsOpen | kRefusedBusy, [&app](const CommandArgs& a) {
                        if (std::string bad = PageArgs(app, a); !bad.empty()) return bad;
                        const WindowHandle window = a.window != 0 ? a.window : WindowToCarry(app);
                        if (window == 0) return std::string("no active window to send");
                        // Has to come before the send, so that the page is taken in the grid of
                        // the window's own monitor and not in that of the monitor last acted on.
                        SendOnItsMonitor(app, window);
                        // The command counts pages from 1 and SendWindowToPage from 0: "2 1"
                        // becomes {1, 0}.
                        if (!SendWindowToPage(app, window, {a.x - 1, a.y - 1})) return std::string("the window has gone");
                        return std::string();
                    }});
}

// None of these is refused during sleep, unlike the page moves. Most pass straight to the menu's
// own procedure, so a command and its menu item have the same effect.
void RegisterOthers(App& app) {
    CommandTable& table = app.commands;
    table.Register({"gather", "", kRefusedOptionsOpen | kRefusedBusy, [&app](const CommandArgs&) {
                        MnuGather(app);
                        return std::string();
                    }});
    table.Register({"distribute", "", kRefusedOptionsOpen | kRefusedBusy, [&app](const CommandArgs&) {
                        MnuBrkup(app);
                        return std::string();
                    }});
    // Shown or hidden even asleep: the map is how the user finds the program.
    table.Register({"map", "show|hide|toggle|full", kRefusedOptionsOpen, [&app](const CommandArgs& a) {
                        const bool shown = app.state.map.MapVisible != 0;
                        // MnuVis switches between shown and hidden, so it is called only when the
                        // map is not yet in the state asked for. A "show" with the map already
                        // visible does nothing and still succeeds; without the test it would hide
                        // the map.
                        if (a.word == "full") MnuFullMap(app.mapView());
                        else if (a.word == "toggle" || (a.word == "show" && !shown) || (a.word == "hide" && shown)) MnuVis(app.state, app.mapView(), app.ui());
                        return std::string();
                    }});
    // Must stay allowed during sleep, or "off" and "toggle" could not end it.
    table.Register({"sleep", "on|off|toggle", kRefusedOptionsOpen, [&app](const CommandArgs& a) {
                        const bool asleep = app.state.SleepMode;
                        // MnuSleep toggles as well, so "on" while asleep must not reach it: it
                        // would wake the program.
                        if (a.word == "toggle" || (a.word == "on" && !asleep) || (a.word == "off" && asleep)) MnuSleep(app);
                        return std::string();
                    }});
    table.Register({"remeasure", "", kRefusedOptionsOpen | kRefusedBusy, [&app](const CommandArgs&) {
                        MnuRegetSize(app);
                        return std::string();
                    }});
    // Refused while the options are open, so a second request does not reach MnuConfig.
    table.Register({"options", "", kRefusedOptionsOpen, [&app](const CommandArgs&) {
                        MnuConfig(app);
                        return std::string();
                    }});
    table.Register({"controller", "", kRefusedOptionsOpen, [&app](const CommandArgs&) {
                        MnuWndConfig(app.frmWndCtl(), app.ui());
                        return std::string();
                    }});
    table.Register({"exit", "", kRefusedOptionsOpen, [&app](const CommandArgs&) {
                        MnuExit(app.events);
                        return std::string();
                    }});
}

}  // namespace

// Fills the table and tells it how to learn the program's state. The conditions are the part every
// refusal flag above depends on.
void RegisterCommands(App& app) {
    RegisterPageMoves(app);
    RegisterOthers(app);
    // Given as a function and not as values, so the state is read when the table asks, not when
    // the commands are registered. The three values go by position: asleep, options window loaded,
    // screen move running. Changing their order would make commands refuse for the wrong reason
    // without a compile error.
    app.commands.SetConditions([&app] {
        return CommandConditions{app.state.SleepMode, app.frmConfig().IsLoaded(),
                                 app.state.activity.ScreenMoveActive() != 0};
    });
}

}  // namespace orv
