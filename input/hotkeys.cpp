#include "input/hotkeys.h"

#include <string>

#include "core/app.h"
#include "core/scope_guards.h"
#include "core/deb.h"
#include "core/debug_log.h"
#include "core/form1.h"
#include "map/lader.h"
#include "map/map_window.h"
#include "tracking/snapshot.h"
#include "ui/frm_caret.h"
#include "ui/system_menu.h"
#include "vscreen/screen_move.h"
#include "vscreen/window_routines.h"

namespace orv {

namespace {

enum ActionKey { kUp = 0, kDown, kLeft, kRight, kInit, kDisp, kFull, kExit, kMenu };

constexpr int kDigitZero = 48, kDigitNine = 57;
constexpr int kPadZero = 96, kPadNine = 105;
constexpr int kPadOffset = kPadZero - kDigitZero;
constexpr int kKeyD = 68;

bool Held(App& app, int vk) { return (app.ws().GetKeyState(vk) & 0x8000) != 0; }

// A jump key given as a digit also answers to the same digit on the keypad,
// and the other way round.
bool JumpKeyMatches(int jumpKey, int keyCode) {
    if (keyCode == jumpKey) return true;
    if (jumpKey >= kDigitZero && jumpKey <= kDigitNine) return keyCode == jumpKey + kPadOffset;
    if (jumpKey >= kPadZero && jumpKey <= kPadNine) return keyCode == jumpKey - kPadOffset;
    return false;
}

bool EveryBitHeld(int modifierState, int mask) { return (modifierState | mask) == modifierState; }

// The icon window (or its picture), which takes the keyboard in a hand-over.
bool IsIconWindow(App& app, WindowHandle h) {
    const Form1& form = app.form1();
    return h != 0 && (h == form.hWnd() || h == form.pctMain.hWnd());
}

// One of the program's own windows or their controls: never a window to hand
// the keyboard back to.
bool IsProgramWindow(App& app, WindowHandle h) {
    if (h == 0) return false;
    const WindowHandle ours[] = {app.form1().hWnd(), app.lader().hWnd(), app.frmCaret().hWnd()};
    const WindowHandle parent = app.ws().GetParent(h);
    for (WindowHandle w : ours)
        if (w != 0 && (h == w || parent == w)) return true;
    return false;
}

// Start menu, taskbar and their hosts: with Win alone as the hotkey, the Win
// key opens them, and stealing the foreground from them would close them.
bool IsShellKeyHost(const std::string& className) {
    return className == "FastHotkeyHost" || className == "Shell_TrayWnd" || className == "DV2ControlHost";
}

void RunJumpKeys(App& app, int keyCode) {
    const Settings& s = app.settings;
    for (size_t i = 0; i < s.JumpKeyCode.size(); ++i) {
        if (!JumpKeyMatches(s.JumpKeyCode[i], keyCode) || BusyBeyondRebuild(app.state)) continue;
        const int column = s.JumpKeyX[i], row = s.JumpKeyY[i];
        if (column == 0 && row == 0) continue;
        // Page origins in virtual-screen pixels; 0 keeps that coordinate.
        const int32_t x = column == 0 ? app.state.ViewPos.x : (column - 1) * app.state.ScreenSize.w;
        const int32_t y = row == 0 ? app.state.ViewPos.y : (row - 1) * app.state.ScreenSize.h;
        ScreenMove(app, x, y);
        PumpMessages(app);
        if (!app.state.MapVisible) ShowMap(app);
    }
}

}  // namespace

int ModifierState(App& app) {
    WindowSystem& ws = app.ws();
    // With AltGr the system holds right Alt and a synthesised left Ctrl; only
    // a right Ctrl or a left Alt held beside it are the user's own modifiers.
    const bool altGr = ws.IsAltGrHeld();
    const bool ctrl = Held(app, ws::kVkRControl) || (!altGr && Held(app, ws::kVkLControl));
    const bool alt = Held(app, ws::kVkLMenu) || (!altGr && Held(app, ws::kVkRMenu));
    int state = 0;
    if (Held(app, ws::kVkShift)) state |= 1;
    if (ctrl) state |= 2;
    if (alt) state |= 4;
    if (Held(app, ws::kVkLWin) || Held(app, ws::kVkRWin)) state |= 8;
    return state;
}

bool HotkeyModifiersHeld(App& app, int modifierState) {
    const Settings& s = app.settings;
    return s.KeyEnabled != 0 && (modifierState == s.KeyMask || modifierState == (s.KeyMask | s.PageMask));
}

int32_t PageStepX(App& app) {
    const int32_t unit = app.state.MoveUnit;
    return app.state.ScreenSize.w / unit * unit;
}

int32_t PageStepY(App& app) {
    const int32_t unit = app.state.MoveUnit;
    return app.state.ScreenSize.h / unit * unit;
}

void ShowIconWindowOffScreen(App& app, int32_t leftTwips) {
    if (app.settings.IconVis != 0) return;
    Form1& form = app.form1();
    form.SetLeft(leftTwips);
    form.Show();
}

void TakeHotkeyTarget(App& app, WindowHandle previousForeground) {
    app.state.HotkeyTarget = IsProgramWindow(app, previousForeground) ? 0 : previousForeground;
    app.form1().pctMain.SetBackColor(kFocusColour);
    AddDebugLog(app, "HotKey - Form Activated");
    PumpMessages(app);
}

void FocusIconWindow(App& app) {
    Form1& form = app.form1();
    ForceForeground(app, form.hWnd());
    form.pctMain.SetFocus();
}

void HotkeyStep(App& app, int modifierState, WindowHandle foreground) {
    RuntimeState& st = app.state;
    if (HotkeyModifiersHeld(app, modifierState)) {
        // Read before a hidden icon window is shown: showing it may make it
        // the foreground window, and it must never become its own target.
        const WindowHandle previous = app.ws().GetForegroundWindow();
        ShowIconWindowOffScreen(app, -48 * st.TwipsPerPixel.x);
        // Taken already, or the keyboard is with the icon window already (a
        // move cleared the target): nothing to hand over.
        if (st.HotkeyTarget != 0 || IsIconWindow(app, previous)) return;
        if (app.settings.KeyMask == 8 && IsShellKeyHost(TrimApiString(app.ws().GetClassName(foreground)))) return;
        TakeHotkeyTarget(app, previous);
        FocusIconWindow(app);
        return;
    }
    if (!app.tick.OwnWindowSeen) return;
    Form1& form = app.form1();
    // A hidden icon window shows only for the hand-over and must not keep
    // the keyboard when the modifiers go, target or not.
    const bool shownForHandOver = app.settings.IconVis == 0 && form.Visible();
    if (st.HotkeyTarget == 0 && !shownForHandOver) return;
    if (app.settings.IconVis == 0) {
        form.SetLeft(app.lader().Left());
        form.Hide();
    }
    if (st.HotkeyTarget != 0) ForceForeground(app, st.HotkeyTarget);
    st.HotkeyTarget = 0;
    form.pctMain.SetBackColor(kIdleColour);
    AddDebugLog(app, "HotKey - Form Deactivated");
}

void KeyReleaseStep(App& app) {
    const auto keys = app.settings.ActionKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (app.state.ActionKeyDown[i]) app.state.ActionKeyDown[i] = Held(app, keys[i]) ? 1 : 0;
}

void PctMainKeyDown(App& app, int keyCode, int shift) {
    if (app.lader().mnuSleep.checked) return;
    RuntimeState& st = app.state;
    const Settings& s = app.settings;
    const auto keys = s.ActionKeys();

    bool matched = false;
    for (size_t i = 0; i < keys.size(); ++i) {
        // A key already down (the keyboard's own repeat) does not match again.
        if (keyCode == keys[i] && st.ActionKeyDown[i] == 0) {
            st.ActionKeyDown[i] = 1;
            matched = true;
        }
    }
    for (int16_t jumpKey : s.JumpKeyCode)
        if (JumpKeyMatches(jumpKey, keyCode)) matched = true;
    if (!matched) {
        if (keyCode == kKeyD && shift == ui::kShiftBit) ShowDebugWindow(app);
        return;
    }

    if (keyCode == keys[kInit]) {
        st.HotkeyTarget = 0;
        MnuReset(app);
    } else if (keyCode == keys[kDisp]) {
        MnuVis(app);
    } else if (keyCode == keys[kFull]) {
        MnuFullMap(app);
    } else if (keyCode == keys[kExit]) {
        MnuExit(app);
    } else if (keyCode == keys[kMenu]) {
        const BusyScope busy(st);
        OpenSystemMenu(app);
    }

    RunJumpKeys(app, keyCode);

    const auto& down = st.ActionKeyDown;
    // Shift, Ctrl and Alt as they came with this key: read late (a busy or
    // starved program), the live state may no longer hold the Shift the user
    // pressed with it. The key message carries no Win key; that one is live.
    const int modifiers = (shift & (ui::kShiftBit | ui::kCtrlBit | ui::kAltBit)) | (ModifierState(app) & 8);
    int32_t dx, dy;
    if (s.MapMoveSnap != 0 || EveryBitHeld(modifiers, s.PageMask)) {
        dx = PageStepX(app) * (down[kRight] - down[kLeft]);
        dy = PageStepY(app) * (down[kDown] - down[kUp]);
    } else {
        dx = 4 * st.MoveUnit * (down[kRight] - down[kLeft]);
        dy = 4 * st.MoveUnit * (down[kDown] - down[kUp]);
    }
    if (st.BusyDepth != 0) {
        // Moved by the next tick, as pressed now: the key may be up by then.
        st.KeyRepeatDelay = 0;
        st.PendingKeyMove.x += dx;
        st.PendingKeyMove.y += dy;
        return;
    }
    KeyMove(app, dx, dy);
}

void PendingKeyMoveStep(App& app) {
    RuntimeState& st = app.state;
    if (st.BusyDepth != 0 || (st.PendingKeyMove.x == 0 && st.PendingKeyMove.y == 0)) return;
    const Point delta = st.PendingKeyMove;
    st.PendingKeyMove = {};
    KeyMove(app, delta.x, delta.y);
}

void KeyMove(App& app, int32_t dx, int32_t dy) {
    RuntimeState& st = app.state;
    const Settings& s = app.settings;
    if (dx == 0 && dy == 0) return;
    ScreenMove(app, st.ViewPos.x + dx, st.ViewPos.y + dy);
    st.KeyRepeatDelay = 0.7f;
    if (!st.MapVisible) ShowMap(app);
    st.AutoHideCount = 0;
    // After a move the focus stays with a shown icon window when the
    // modifiers go. A hidden one cannot keep it: the target stays, and the
    // keyboard goes back to where it was.
    if (s.IconVis != 0) st.HotkeyTarget = 0;
}

void PctMainKeyUp(App& app, int keyCode) {
    if (app.lader().mnuSleep.checked) return;
    const auto keys = app.settings.ActionKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keyCode == keys[i] && app.state.ActionKeyDown[i]) app.state.ActionKeyDown[i] = 0;
}

}  // namespace orv
