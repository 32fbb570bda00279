#pragma once
#include <vector>

#include "core/modifier_state.h"
#include "model/runtime_state.h"
#include "model/settings.h"
#include "platform/image.h"
#include "platform/window_system.h"

namespace orv {

class App;
class IconWindowView;
class WindowMover;

// The hotkey modifiers (KeyMask, optionally with PageMask) are held and the
// hotkeys are on.
bool HotkeyModifiersHeld(const Settings& settings, int modifierState);
// Tick step: hand the keyboard to the icon window while the modifiers are held.
void HotkeyStep(App& app, int modifierState, WindowHandle foreground);
// Tick step: clear action keys that are no longer held.
void KeyReleaseStep(const Settings& settings, RuntimeState& state, WindowSystem& ws);
// A key pressed in the icon window's tile, or a system-wide hotkey; `shift`
// holds the modifiers that came with it.
void KeyPressed(App& app, int keyCode, int shift);
void KeyReleased(const Settings& settings, RuntimeState& state, int keyCode);
// Tick step: the move of direction keys read while the program was busy.
void PendingKeyMoveStep(App& app);
// The table rebuild ended: the page move it held back is made, and when keys
// asked for it, the keyboard follows it.
void MakeDeferredKeyMove(App& app);
// One view movement by direction keys (pixels), with the map and focus upkeep;
// `carried` (0: none) goes along to the new page.
void KeyMove(App& app, int32_t dx, int32_t dy, WindowHandle carried = 0);

// Pieces of the hand-over shared with the command channel.
// Shows a hidden icon window just off the left screen edge (leftTwips) so it
// can take the focus without being seen; does nothing while IconVis is on.
void ShowIconWindowOffScreen(IconWindowView& icon, const Settings& settings, int32_t leftTwips);
// Remembers `previousForeground` as the window to hand the keyboard back to.
void TakeHotkeyTarget(App& app, WindowHandle previousForeground);
// ForceForeground(Form1) and the keyboard focus to pctMain.
void FocusIconWindow(IconWindowView& icon, WindowMover& mover);

// ---- System-wide hotkeys
// Every action key and every jump key that leads somewhere, with the hotkey
// modifiers and with those plus the page modifiers; none while the hotkeys
// are off. The keys the program takes wherever the keyboard is.
std::vector<HotkeyChord> HotkeyChords(const Settings& settings);
// Registers HotkeyChords again from the settings (none in sleep mode). A
// combination the system refuses keeps working the old way, through the
// icon window; the debug log names it.
void SyncHotkeys(App& app);
// Gives every hotkey back to the system (while a dialog reads raw keys).
void UnregisterHotkeys(IconWindowView& icon, KeyState& keys);
// The same for the program's icon window and key state.
void UnregisterHotkeys(App& app);
// Form1's Hotkey event: the key of hotkey `id` was pressed, wherever.
void HotkeyPressed(App& app, int id);
// tmrKeys: clears released keys, and hands the keyboard over once the
// modifiers are up after a move.
inline constexpr uint32_t kKeyWatchMs = 20;
void KeyWatchTick(App& app);
// The view moved by keys or by the map (from `before`, virtual pixels): the
// keyboard follows it to the page in sight once the modifiers are up.
void NoteKeyMove(RuntimeState& state, IconWindowView& icon, Point before);

// One page of view movement: the page size rounded down to MoveUnit (pixels).
int32_t PageStepX(const RuntimeState& state);
int32_t PageStepY(const RuntimeState& state);

}  // namespace orv
