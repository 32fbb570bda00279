#include "input/poll_tick.h"

#include <algorithm>
#include <string>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/scope_guards.h"
#include "input/edge_scroll.h"
#include "input/hotkeys.h"
#include "input/icon_reach.h"
#include "input/input_writer.h"
#include "input/later_steps.h"
#include "input/tick_writer.h"
#include "tracking/snapshot.h"
#include "tracking/window_table.h"
#include "vscreen/display_change.h"
#include "vscreen/gather.h"
#include "vscreen/rule_enforcement.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/stalk.h"

namespace orv {

namespace {

constexpr int16_t kPeriodicScanMs = 10000;
// How long an activation waits for a rebuild that still shows as running. A
// rebuild started inside this tick has ended by the time its call returns, so
// a flag still set is most likely one left by an abandoned rebuild: waiting
// for it without end would freeze the program.
constexpr uint32_t kScanWaitLimitMs = kOperationWaitLimitMs;

// The foreground is ours, or a window ours own (a menu, a message box).
bool OursOrOwnedByOurs(App& app, WindowHandle fg) {
    return app.ownWindows().Contains(fg) || (fg != 0 && app.ownWindows().Contains(app.ws().GetParent(fg)));
}

void FocusColourStep(App& app, WindowHandle fg) {
    const bool ours = app.ownWindows().Contains(fg);
    int16_t& shown = TickWriter::Tick(app).FocusColourShown;
    if (ours && shown == 0) {
        app.iconWindow().ShowKeyboardOwned(true);
        shown = 1;
    } else if (!ours && shown == 1) {
        app.iconWindow().ShowKeyboardOwned(false);
        shown = 0;
    }
}

void HideCaret(App& app) {
    app.caretView().Hide();
    if (app.state.map.MapAtCaret) app.mapView().PlaceBesideAnchor();
}

void OwnWindowBranch(App& app, WindowHandle fg) {
    RuntimeState& st = app.state;
    if (!app.tick.OwnWindowSeen) {
        TickWriter::Tick(app).OwnWindowSeen = true;
        if (st.activity.BusyDepth() == 0) ScanNewWindows(app);
    }
    // The map is redrawn, where it changed, at the end of the tick: asked
    // here as well, every window's place would be read twice a tick.
    // The title-bar icon stays while the user works with it or with the map.
    if (st.caret.CaretShown && (!app.ws().IsWindowVisible(st.foreground.LastActiveWindow) || app.settings.IconVis == 1) &&
        fg != app.mapView().Handle() && !(fg == app.caretView().Handle() && st.caret.CaretClicked))
        HideCaret(app);
    InputWriter::Foreground(st).LastForeground = fg;
}

void WaitForRunningScan(App& app) {
    if (app.state.activity.ScanActive() != 1 || app.tick.WaitingForScan) return;
    // Not busy while waiting: a tick due meanwhile runs the rebuild that can
    // clear the flag (and only that, so waits never nest), and the wait ends
    // as soon as it is clear.
    const FlagScope waiting(TickWriter::Tick(app).WaitingForScan);
    const uint32_t start = app.clock().TickCount();
    while (app.state.activity.ScanActive() == 1 && app.clock().TickCount() - start < kScanWaitLimitMs) app.ui().PumpMessages();
}

void HandleActivation(App& app, WindowHandle fg, int16_t visible) {
    RuntimeState& st = app.state;
    const std::string className = TrimApiString(app.ws().GetClassName(fg));
    app.log.Add("activated:" + std::to_string(static_cast<int32_t>(fg)) + "/" + className);
    Report(app.events.ForeignWindowActivated);
    if (st.activity.BusyDepth() == 0) {
        ScanNewWindows(app);
        app.ui().PumpMessages();
        // Following needs the complete table.
        WaitForRunningScan(app);
    }
    if (className == "Shell_TrayWnd" && st.foreground.TaskGroupState == 1) {
        InputWriter::Foreground(st).TaskGroupState = 2;
        app.log.Add("<TaskGroup showed>");
    }
    StalkWindow(app, fg);
    InputWriter::Foreground(st).LastActiveVisible = visible;
    InputWriter::Foreground(st).LastActiveWindow = fg;
    InputWriter::Foreground(st).LastForeground = fg;
    if (className != "Shell_TrayWnd" && className != "BaseBar") InputWriter::Foreground(st).TaskGroupState = 0;
}

void ForeignWindowBranch(App& app, WindowHandle fg) {
    RuntimeState& st = app.state;
    InputWriter::Keys(st).HotkeyTarget = 0;
    app.iconWindow().ShowKeyboardOwned(false);
    if (fg != st.foreground.LastActiveWindow) app.caretView().ForgetClick();
    app.caretView().FollowForeground(fg);
    const int16_t visible = app.ws().IsWindowVisible(fg) ? 1 : 0;
    // The same window seen again, or seen again after one of ours, is a new
    // activation only once it changed or its visibility did.
    if (fg != st.foreground.LastForeground || visible != st.foreground.LastActiveVisible) HandleActivation(app, fg, visible);
}

void MapAtCaretUpkeep(App& app) {
    RuntimeState& st = app.state;
    if (st.map.MapAtCaret != 1) return;
    if (st.caret.CaretShown || app.settings.IconVis != 1) {
        app.mapView().PlaceAtCaret();
    } else {
        app.mapView().ReturnFromCaret();
    }
}

// Keeps the icon window (or, without it, the map) at its stored place, and at
// least kIconReach pixels of the icon window on the screen. Places are twips.
void PinIconWindow(App& app) {
    const Settings& s = app.settings;
    RuntimeState& st = app.state;
    const TwipsScale p = st.metrics.TwipsPerPixel;
    const bool pin = s.IconFix != 0 && IconPlaceInReach(s.IconLeft, s.IconTop, DesktopRect(st.metrics), p);

    if (s.IconVis == 0) {
        MapView& map = app.mapView();
        const FormPlace at = map.Place();
        if (pin && (at.left != s.IconLeft || at.top != s.IconTop) && !st.map.MapWindowDragging && !st.map.MapAtCaret)
            map.MoveTo(s.IconLeft, s.IconTop);
        return;
    }
    IconWindowView& icon = app.iconWindow();
    const FormPlace at = icon.Place();
    if (pin && (at.left != s.IconLeft || at.top != s.IconTop)) {
        icon.MoveTo(s.IconLeft, s.IconTop);
        if (!st.map.MapAtCaret) app.mapView().PlaceBesideAnchor();
    }
    icon.KeepInReach();
}

}  // namespace

PollPause::PollPause(IconWindowView& icon, const bool& sleepMode) : icon_(icon), sleepMode_(sleepMode) {
    icon_.SetPolling(false);
}

PollPause::~PollPause() { ResumePolling(icon_, sleepMode_); }

void ResumePolling(IconWindowView& icon, bool sleepMode) { icon.SetPolling(!sleepMode); }

void PollTick(App& app) {
    RuntimeState& st = app.state;
    TickState& tick = TickWriter::Tick(app);
    const Settings& s = app.settings;
    if (st.activity.BusyDepth() != 0) return;
    if (st.moves.DisplayChangePending) DisplayChanged(app);
    Report(app.events.IdleTick);
    if (tick.WaitingForScan) {
        ScanNewWindows(app);
        return;
    }

    const uint32_t interval = app.iconWindow().PollIntervalMs();
    const double intervalSeconds = interval / 1000.0;
    if (tick.WarmupSeconds < 1.0f) {
        tick.WarmupSeconds = static_cast<float>(tick.WarmupSeconds + intervalSeconds);
        return;
    }

    tick.ScanTimer = static_cast<int16_t>(tick.ScanTimer + static_cast<int32_t>(interval));
    if (tick.ScanTimer > kPeriodicScanMs && st.activity.BusyDepth() == 0) {
        ScanNewWindows(app);
        tick.ScanTimer = 0;
    }

    WindowSystem& ws = app.ws();
    const WindowHandle fg = ws.GetForegroundWindow();
    FocusColourStep(app, fg);
    if (OursOrOwnedByOurs(app, fg)) OwnWindowBranch(app, fg);
    else ForeignWindowBranch(app, fg);
    MapAtCaretUpkeep(app);

    const int modifiers = ModifierState(app.ws());
    const Point pointer = ws.GetCursorPos();
    Rect fgRect;
    ws.GetWindowRect(fg, fgRect);
    PendingKeyMoveStep(app);
    EdgeAndKeyMoveStep(app, modifiers, pointer, fg, fgRect);
    InputWriter::Keys(st).KeyRepeatDelay = std::max(0.0f, static_cast<float>(InputWriter::Keys(st).KeyRepeatDelay - intervalSeconds));
    HotkeyStep(app, modifiers, fg);
    KeyReleaseStep(app.settings, app.state, app.ws());
    InputWriter::Foreground(st).TitleDragWindow = 0;

    if (!st.icon.IconDragging) PinIconWindow(app);
    if (s.VpS && (s.IconVis || s.TrayIcon)) MapAutoShowHideStep(app);
    if (s.OutWindow)
        for (int i = 0; i < app.WindowCount; ++i) EscapeTaskbar(app, i);
    ApplyStartPositions(app);
    ApplyWindowRules(app);
    if (s.XPFolderWnd == 1) PreventFolderFullScreen(app);
    if (st.map.MapVisible) app.mapView().RedrawIfChanged();
}

void NoteTaskGroupPopup(RuntimeState& state) { InputWriter::Foreground(state).TaskGroupState = 1; }

}  // namespace orv
