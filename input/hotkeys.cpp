#include "input/hotkeys.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/scope_guards.h"
#include "input/carry_window.h"
#include "input/input_writer.h"
#include "input/key_names.h"
#include "input/keyboard_in_sight.h"
#include "model/window_routines.h"
#include "tracking/snapshot.h"
#include "vscreen/monitor_pages.h"
#include "vscreen/screen_move.h"

namespace orv {

namespace {

enum ActionKey { kUp = 0, kDown, kLeft, kRight, kInit, kDisp, kFull, kExit, kMenu, kBack };

constexpr int kDigitZero = 48, kDigitNine = 57;
constexpr int kPadZero = 96, kPadNine = 105;
constexpr int kPadOffset = kPadZero - kDigitZero;
constexpr int kKeyD = 68;
// How long a held action key waits before it repeats.
constexpr float kRepeatDelaySeconds = 0.7f;

bool Held(WindowSystem& ws, int vk) { return (ws.GetKeyState(vk) & 0x8000) != 0; }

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
    const IconWindowView& icon = app.iconWindow();
    return h != 0 && (h == icon.Handle() || h == icon.TileHandle());
}

// One of the program's own windows or their controls: never a window to hand
// the keyboard back to.
bool IsProgramWindow(App& app, WindowHandle h) {
    if (h == 0) return false;
    const WindowHandle ours[] = {app.iconWindow().Handle(), app.mapView().Handle(), app.caretView().Handle()};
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

void RunKeyCommand(App& app, const char* name, const char* word = "") {
    CommandArgs args;
    args.word = word;
    app.commands.Run(name, args, CommandSource::Key);
}

// Jump key `index` to its page; `carried` goes along (0: none).
void MakePageJump(App& app, int index, WindowHandle carried) {
    CommandArgs args;
    args.x = index;
    args.window = carried;
    app.commands.Run("jump", args, CommandSource::Key);
}

void JumpToInitialPosByKey(App& app) {
    const Point before = app.state.view.ViewPos;
    RunKeyCommand(app, "home");
    NoteKeyMove(app.state, app.iconWindow(), before);
}

// A page key read while the program cannot move now: made at the next free
// moment. It names the whole view, so direction keys read before it are
// overtaken.
void KeepPageJump(App& app, const KeyState::PageJump& jump) {
    InputWriter::Keys(app.state).PendingPageJump = jump;
    InputWriter::Keys(app.state).PendingKeyMove = {};
    InputWriter::Keys(app.state).PendingKeyCarry = 0;
}

// `carried`: the window the jump takes along (0: none).
void RunJumpKeys(App& app, int keyCode, WindowHandle carried) {
    const Settings& s = app.settings;
    for (size_t i = 0; i < s.JumpKeyCode.size(); ++i) {
        if (!JumpKeyMatches(s.JumpKeyCode[i], keyCode)) continue;
        if (s.JumpKeyX[i] == 0 && s.JumpKeyY[i] == 0) continue;
        // During a rebuild alone ScreenMove keeps the move itself.
        if (BusyBeyondRebuild(app.state.activity)) KeepPageJump(app, {false, static_cast<int>(i), carried});
        else MakePageJump(app, static_cast<int>(i), carried);
    }
}

bool IsDirectionKey(const std::array<int16_t, kActionKeyCount>& keys, int keyCode) {
    return std::find(keys.begin(), keys.begin() + kRight + 1, keyCode) != keys.begin() + kRight + 1;
}

// The newest press of a direction key wins over its opposite still marked
// down (fast typing rolls one key into the next), so a chord always moves
// the view its own way.
void ClearOppositeDirection(App& app, int keyCode) {
    const auto keys = app.settings.ActionKeys();
    constexpr int kOpposite[] = {kDown, kUp, kRight, kLeft};
    for (int i = kUp; i <= kRight; ++i)
        if (keyCode == keys[static_cast<size_t>(i)] && keyCode != keys[static_cast<size_t>(kOpposite[i])])
            InputWriter::Keys(app.state).ActionKeyDown[static_cast<size_t>(kOpposite[i])] = 0;
}

constexpr int kModifierBits = 15;
constexpr int kPageMaskOff = 256;

// The modifier combinations under which the keys act, and whether a set
// serves every key or only those that move the view (the carry).
struct ModifierSet {
    int modifiers;
    bool movesOnly;
};
std::vector<ModifierSet> HotkeyModifierSets(const Settings& s) {
    std::vector<ModifierSet> sets{{s.KeyMask, false}};
    const int page = s.KeyMask | s.PageMask;
    if ((page & ~kModifierBits) == 0 && page != s.KeyMask) sets.push_back({page, false});
    if (CarryKeyFree(s)) sets.push_back({s.KeyMask | kCarryModifier, true});
    return sets;
}

// The modifiers whose release ends a hand-over after a move.
int HandOverModifiers(const Settings& s) {
    const int mask = s.KeyMask | ((s.PageMask & kPageMaskOff) ? 0 : s.PageMask);
    return (mask | (CarryKeyFree(s) ? kCarryModifier : 0)) & kModifierBits;
}

std::string ChordName(const HotkeyChord& chord) {
    std::string name;
    if (chord.modifiers & 2) name += "Ctrl+";
    if (chord.modifiers & 4) name += "Alt+";
    if (chord.modifiers & 1) name += "Shift+";
    if (chord.modifiers & 8) name += "Win+";
    std::string key = KeyName(chord.keyCode);
    if (key == kUnnamedKeyName || key == kRefusedKeyName) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "(0x%X)", static_cast<unsigned>(chord.keyCode));
        key = hex;
    }
    return name + key;
}

void StartKeyWatch(IconWindowView& icon) {
    if (!icon.KeyWatchOn()) icon.SetKeyWatch(true);
}

// The modifiers are up after the view moved by keys: the keyboard goes to
// the window the user now sees. With none in sight a shown icon window takes
// it; a hidden one cannot, and it goes back to where it was.
void HandOverAfterKeyMove(App& app) {
    RuntimeState& st = app.state;
    InputWriter::Keys(st).KeyMoveFocusPending = false;
    IconWindowView& icon = app.iconWindow();
    const bool iconVis = app.settings.IconVis != 0;
    const bool shownForHandOver = !iconVis && icon.Visible();
    const bool tileHadKeyboard = st.keys.HotkeyTarget != 0 || shownForHandOver || IsIconWindow(app, app.ws().GetForegroundWindow());
    const WindowHandle inSight = KeyboardWindowAfterMove(app);
    // Only for this round of keys: a later press asks afresh.
    ForgetCarriedWindow(st);
    if (inSight == 0 && iconVis) {
        // Nothing in sight: the tile holds the keyboard, never a window that
        // went off the screen with its page.
        InputWriter::Keys(st).HotkeyTarget = 0;
        if (!tileHadKeyboard) {
            icon.ShowKeyboardOwned(true);
            FocusIconWindow(app.iconWindow(), app.mover);
        }
        return;
    }
    if (shownForHandOver) {
        icon.SetLeft(app.mapView().Place().left);
        icon.Hide();
    }
    if (inSight != 0) ForceForeground(app.mover, inSight);
    else if (st.keys.HotkeyTarget != 0) ForceForeground(app.mover, st.keys.HotkeyTarget);
    InputWriter::Keys(st).HotkeyTarget = 0;
    if (tileHadKeyboard) {
        icon.ShowKeyboardOwned(false);
        app.log.Add("HotKey - Form Deactivated");
    }
}

}  // namespace

namespace {

// The modifiers of a combination the system refused are held: the icon
// window takes the keyboard to read it.
bool HandOverWanted(App& app, int modifierState) {
    const auto& refused = InputWriter::Keys(app.state).RefusedHotkeys;
    return HotkeyModifiersHeld(app.settings, modifierState) &&
           std::any_of(refused.begin(), refused.end(),
                       [&](const HotkeyChord& c) { return c.modifiers == (modifierState & kModifierBits); });
}

}  // namespace

bool HotkeyModifiersHeld(const Settings& s, int modifierState) {
    return (s.KeyEnabled != 0 && (modifierState == s.KeyMask || modifierState == (s.KeyMask | s.PageMask))) ||
           CarryModifiersHeld(s, modifierState);
}

int32_t PageStepX(const RuntimeState& state) {
    const int32_t unit = state.MoveUnit;
    return state.metrics.ScreenSize.w / unit * unit;
}

int32_t PageStepY(const RuntimeState& state) {
    const int32_t unit = state.MoveUnit;
    return state.metrics.ScreenSize.h / unit * unit;
}

void ShowIconWindowOffScreen(IconWindowView& icon, const Settings& settings, int32_t leftTwips) {
    if (settings.IconVis != 0) return;
    icon.SetLeft(leftTwips);
    icon.Show();
}

void TakeHotkeyTarget(App& app, WindowHandle previousForeground) {
    InputWriter::Keys(app.state).HotkeyTarget = IsProgramWindow(app, previousForeground) ? 0 : previousForeground;
    app.iconWindow().ShowKeyboardOwned(true);
    app.log.Add("HotKey - Form Activated");
    app.ui().PumpMessages();
}

void FocusIconWindow(IconWindowView& icon, WindowMover& mover) {
    ForceForeground(mover, icon.Handle());
    icon.FocusTile();
}

void HotkeyStep(App& app, int modifierState, WindowHandle foreground) {
    RuntimeState& st = app.state;
    if (st.keys.KeyMoveFocusPending && !HotkeyModifiersHeld(app.settings, modifierState)) {
        // Wait for every modifier: a lone Alt released in the window that
        // just got the keyboard would open its menu bar.
        if ((modifierState & HandOverModifiers(app.settings)) == 0) HandOverAfterKeyMove(app);
        return;
    }
    if (HotkeyModifiersHeld(app.settings, modifierState)) {
        // Read before a hidden icon window is shown: showing it may make it
        // the foreground window, and it must never become its own target.
        const WindowHandle previous = app.ws().GetForegroundWindow();
        // Taken already, or the keyboard is with the icon window already (a
        // move cleared the target): nothing to hand over.
        const bool handedOver = st.keys.HotkeyTarget != 0 || IsIconWindow(app, previous);
        // The system delivers the keys it registered wherever the keyboard
        // is; the icon window takes it only for a combination refused there,
        // so every other key held with the modifiers (AltGr is Ctrl+Alt)
        // reaches the program the user typed in.
        if (!handedOver && !HandOverWanted(app, modifierState)) return;
        ShowIconWindowOffScreen(app.iconWindow(), app.settings, -st.metrics.TwipsPerPixel.TwipsX(48));
        if (handedOver) return;
        if (app.settings.KeyMask == 8 && IsShellKeyHost(TrimApiString(app.ws().GetClassName(foreground)))) return;
        TakeHotkeyTarget(app, previous);
        FocusIconWindow(app.iconWindow(), app.mover);
        return;
    }
    if (!app.tick.OwnWindowSeen) return;
    IconWindowView& icon = app.iconWindow();
    // A hidden icon window shows only for the hand-over and must not keep
    // the keyboard when the modifiers go, target or not.
    const bool shownForHandOver = app.settings.IconVis == 0 && icon.Visible();
    if (st.keys.HotkeyTarget == 0 && !shownForHandOver) return;
    if (app.settings.IconVis == 0) {
        icon.SetLeft(app.mapView().Place().left);
        icon.Hide();
    }
    if (st.keys.HotkeyTarget != 0) ForceForeground(app.mover, st.keys.HotkeyTarget);
    InputWriter::Keys(st).HotkeyTarget = 0;
    icon.ShowKeyboardOwned(false);
    app.log.Add("HotKey - Form Deactivated");
}

void KeyReleaseStep(const Settings& settings, RuntimeState& state, WindowSystem& ws) {
    const auto keys = settings.ActionKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (InputWriter::Keys(state).ActionKeyDown[i]) InputWriter::Keys(state).ActionKeyDown[i] = Held(ws, keys[i]) ? 1 : 0;
}

void KeyPressed(App& app, int keyCode, int shift) {
    if (app.state.SleepMode) return;
    RuntimeState& st = app.state;
    const Settings& s = app.settings;
    const auto keys = s.ActionKeys();
    // A key marked down but up now was released unseen (while another
    // window had the keyboard, or while the program was busy): it neither
    // blocks this press as a repeat nor adds its own direction to it.
    KeyReleaseStep(app.settings, app.state, app.ws());
    ClearOppositeDirection(app, keyCode);

    bool matched = false;
    for (size_t i = 0; i < keys.size(); ++i) {
        // A key already down (the keyboard's own repeat) does not match again.
        if (keyCode == keys[i] && st.keys.ActionKeyDown[i] == 0) {
            InputWriter::Keys(st).ActionKeyDown[i] = 1;
            matched = true;
        }
    }
    for (int16_t jumpKey : s.JumpKeyCode)
        if (JumpKeyMatches(jumpKey, keyCode)) matched = true;
    // A key counts only with the hotkey modifiers: the icon window may hold
    // the keyboard after a move with nothing in sight, and a plain "x" typed
    // there must not end the program.
    const int live = ModifierState(app.ws());
    const bool withModifiers = HotkeyModifiersHeld(app.settings, shift & kModifierBits) || HotkeyModifiersHeld(app.settings, live) ||
                               HotkeyModifiersHeld(app.settings, (shift & kModifierBits) | live);
    if (!matched) {
        if (keyCode == kKeyD && shift == ui::kShiftBit) app.debugView().Show();
        return;
    }
    if (!withModifiers) {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keyCode == keys[i]) InputWriter::Keys(st).ActionKeyDown[i] = 0;
        return;
    }

    if (keyCode == keys[kInit]) {
        InputWriter::Keys(st).HotkeyTarget = 0;
        // A move running now would refuse the jump.
        if (st.activity.ScreenMoveActive()) KeepPageJump(app, {true, 0, 0});
        else JumpToInitialPosByKey(app);
    } else if (keyCode == keys[kDisp]) {
        RunKeyCommand(app, "map", "toggle");
    } else if (keyCode == keys[kFull]) {
        RunKeyCommand(app, "map", "full");
        // The full-screen map takes the keyboard once the modifiers go, so
        // that Escape reaches it.
        if (st.map.FullMap) InputWriter::Keys(st).HotkeyTarget = app.mapView().Handle();
    } else if (keyCode == keys[kExit]) {
        RunKeyCommand(app, "exit");
    } else if (keyCode == keys[kMenu]) {
        const BusyScope busy(st);
        app.iconWindow().OpenMenu();
    } else if (keyCode == keys[kBack]) {
        // Back from where the running move ends, not from where it began.
        if (st.activity.ScreenMoveActive()) KeepPageJump(app, {false, 0, 0, true});
        else RunKeyCommand(app, "back");
    }

    // A modifier counts when it came with the key or is held now. Read late
    // (a busy program), the live state may have lost the Shift pressed with
    // the key; the key message carries the program thread's own key state,
    // which has not seen modifiers pressed while another program had the
    // keyboard (the hand-over), nor the Win key. A system hotkey names its
    // modifiers, Win included.
    const int modifiers = (shift & kModifierBits) | ModifierState(app.ws());
    const bool carry = CarryModifiersHeld(s, modifiers);
    const WindowHandle carried = carry ? WindowToCarry(app) : 0;

    RunJumpKeys(app, keyCode, carried);
    // Only a direction key moves by the direction keys held: a jump key
    // read with one still marked down must not add that step as well.
    if (!IsDirectionKey(keys, keyCode)) return;

    const auto& down = st.keys.ActionKeyDown;
    // A direction: -1, 0 or 1 each way.
    CommandArgs direction;
    direction.x = down[kRight] - down[kLeft];
    direction.y = down[kDown] - down[kUp];
    direction.window = carried;
    const bool wholePage = s.MapMoveSnap != 0 || carry || EveryBitHeld(modifiers, s.PageMask);
    if (st.activity.BusyDepth() != 0) {
        // Moved by the next tick, as pressed now: the key may be up by then.
        const int32_t stepX = wholePage ? PageStepX(app.state) : 4 * st.MoveUnit;
        const int32_t stepY = wholePage ? PageStepY(app.state) : 4 * st.MoveUnit;
        // A held key repeats a whole delay after the press, as after a move
        // made at once; repeating at once would add a step to the press.
        InputWriter::Keys(st).KeyRepeatDelay = kRepeatDelaySeconds;
        InputWriter::Keys(st).PendingKeyMove.x += stepX * direction.x;
        InputWriter::Keys(st).PendingKeyMove.y += stepY * direction.y;
        if (direction.x != 0 || direction.y != 0) InputWriter::Keys(st).PendingKeyCarry = carried;
        return;
    }
    if (direction.x == 0 && direction.y == 0) return;
    app.commands.Run(carried != 0 ? "carry" : wholePage ? "move" : "step", direction, CommandSource::Key);
}

void PendingKeyMoveStep(App& app) {
    RuntimeState& st = app.state;
    if (st.activity.BusyDepth() != 0) return;
    if (const auto jump = std::exchange(InputWriter::Keys(st).PendingPageJump, std::nullopt)) {
        if (jump->back) RunKeyCommand(app, "back");
        else if (jump->initial) JumpToInitialPosByKey(app);
        else MakePageJump(app, jump->jumpKey, jump->carried);
        // The jump let messages through: what was read then waits its turn.
        if (st.activity.BusyDepth() != 0) return;
    }
    if (st.keys.PendingKeyMove.x == 0 && st.keys.PendingKeyMove.y == 0) return;
    const Point delta = st.keys.PendingKeyMove;
    const WindowHandle carried = st.keys.PendingKeyCarry;
    InputWriter::Keys(st).PendingKeyMove = {};
    InputWriter::Keys(st).PendingKeyCarry = 0;
    ActOnKeysMonitor(app.settings, app.state, app.ws(), app.ownWindows());
    KeyMove(app, delta.x, delta.y, carried);
}

void MakeDeferredKeyMove(App& app) {
    RuntimeState& st = app.state;
    if (!st.moves.DeferredViewMove || st.activity.ScanActive()) return;
    const bool byKeys = std::exchange(InputWriter::Keys(st).DeferredMoveByKeys, false);
    const Point before = st.view.ViewPos;
    MakeDeferredScreenMove(app);
    if (byKeys) NoteKeyMove(app.state, app.iconWindow(), before);
}

void KeyMove(App& app, int32_t dx, int32_t dy, WindowHandle carried) {
    RuntimeState& st = app.state;
    const Settings& s = app.settings;
    if (dx == 0 && dy == 0) return;
    const Point before = st.view.ViewPos;
    ScreenMove(app, st.view.ViewPos.x + dx, st.view.ViewPos.y + dy, carried);
    NoteKeyMove(app.state, app.iconWindow(), before);
    InputWriter::Keys(st).KeyRepeatDelay = kRepeatDelaySeconds;
    if (!st.map.MapVisible) app.mapView().Show();
    app.mapView().RestartAutoHide();
    // After a move the focus stays with a shown icon window when the
    // modifiers go. A hidden one cannot keep it: the target stays, and the
    // keyboard goes back to where it was.
    if (s.IconVis != 0) InputWriter::Keys(st).HotkeyTarget = 0;
}

std::vector<HotkeyChord> HotkeyChords(const Settings& s) {
    std::vector<HotkeyChord> chords;
    // Without a modifier a hotkey would take the plain key from every program.
    if (s.KeyEnabled == 0 || (s.KeyMask & kModifierBits) == 0 || (s.KeyMask & ~kModifierBits) != 0) return chords;
    struct Key {
        int code;
        bool moves;  // a direction key or a jump key: the carry takes it too
    };
    std::vector<Key> keys;
    const auto actionKeys = s.ActionKeys();
    for (size_t i = 0; i < actionKeys.size(); ++i)
        if (actionKeys[i] > 0) keys.push_back({actionKeys[i], i <= kRight});
    for (size_t i = 0; i < s.JumpKeyCode.size(); ++i) {
        const int key = s.JumpKeyCode[i];
        // A jump key without a page does nothing: the other program keeps it.
        if (key <= 0 || (s.JumpKeyX[i] == 0 && s.JumpKeyY[i] == 0)) continue;
        keys.push_back({key, true});
        if (key >= kDigitZero && key <= kDigitNine) keys.push_back({key + kPadOffset, true});
        if (key >= kPadZero && key <= kPadNine) keys.push_back({key - kPadOffset, true});
    }
    for (const ModifierSet& set : HotkeyModifierSets(s)) {
        for (const Key& key : keys) {
            if (set.movesOnly && !key.moves) continue;
            const HotkeyChord chord{set.modifiers, key.code};
            if (std::find(chords.begin(), chords.end(), chord) == chords.end()) chords.push_back(chord);
        }
    }
    return chords;
}

void UnregisterHotkeys(IconWindowView& icon, KeyState& keys) {
    auto& held = keys.RegisteredHotkeys;
    for (size_t i = 0; i < held.size(); ++i) icon.UnregisterHotkey(static_cast<int>(i + 1));
    held.clear();
}

void UnregisterHotkeys(App& app) { UnregisterHotkeys(app.iconWindow(), InputWriter::Keys(app.state)); }

void SyncHotkeys(App& app) {
    UnregisterHotkeys(app);
    auto& refused = InputWriter::Keys(app.state).RefusedHotkeys;
    refused.clear();
    if (app.state.SleepMode) return;
    auto& held = InputWriter::Keys(app.state).RegisteredHotkeys;
    for (const HotkeyChord& chord : HotkeyChords(app.settings)) {
        if (app.iconWindow().RegisterHotkey(static_cast<int>(held.size() + 1), chord.modifiers, chord.keyCode))
            held.push_back(chord);
        else {
            refused.push_back(chord);
            app.log.Add("HotKey - refused: " + ChordName(chord));
        }
    }
}

void HotkeyPressed(App& app, int id) {
    RuntimeState& st = app.state;
    const auto& held = st.keys.RegisteredHotkeys;
    if (id < 1 || static_cast<size_t>(id) > held.size() || app.state.SleepMode) return;
    const HotkeyChord chord = held[static_cast<size_t>(id - 1)];
    StartKeyWatch(app.iconWindow());
    KeyPressed(app, chord.keyCode, chord.modifiers);
}

void KeyWatchTick(App& app) {
    RuntimeState& st = app.state;
    if (st.activity.BusyDepth() != 0) return;
    KeyReleaseStep(app.settings, app.state, app.ws());
    PendingKeyMoveStep(app);
    const int modifiers = ModifierState(app.ws());
    if (st.keys.KeyMoveFocusPending && (modifiers & HandOverModifiers(app.settings)) == 0) HandOverAfterKeyMove(app);
    const bool keyDown = std::any_of(st.keys.ActionKeyDown.begin(), st.keys.ActionKeyDown.end(), [](int16_t d) { return d != 0; });
    const bool movePending = st.keys.PendingPageJump || st.keys.PendingKeyMove != Point{};
    if (!keyDown && !st.keys.KeyMoveFocusPending && !movePending) app.iconWindow().SetKeyWatch(false);
}

void NoteKeyMove(RuntimeState& state, IconWindowView& icon, Point before) {
    if (state.view.ViewPos == before) {
        // Held back by a table rebuild: the keyboard follows once it is made.
        if (state.moves.DeferredViewMove) InputWriter::Keys(state).DeferredMoveByKeys = true;
        return;
    }
    InputWriter::Keys(state).KeyMoveFocusPending = true;
    StartKeyWatch(icon);
}

void KeyReleased(const Settings& settings, RuntimeState& state, int keyCode) {
    if (state.SleepMode) return;
    const auto keys = settings.ActionKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keyCode == keys[i] && InputWriter::Keys(state).ActionKeyDown[i]) InputWriter::Keys(state).ActionKeyDown[i] = 0;
}

}  // namespace orv
