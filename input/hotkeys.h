#pragma once
#include "platform/image.h"
#include "platform/window_system.h"

namespace orv {

class App;

// Background of the icon picture pctMain (red in the low byte).
inline constexpr Color kFocusColour = 0xFF8866;  // the icon window has, or is about to get, the keyboard
inline constexpr Color kIdleColour = 0xC8D0D4;   // another program has the foreground

// Live Shift 1 + Ctrl 2 + Alt 4 + Win 8. AltGr adds nothing: it is neither the
// Ctrl nor the Alt the user means when typing a character with it.
int ModifierState(App& app);
// The hotkey modifiers (KeyMask, optionally with PageMask) are held and the
// hotkeys are on.
bool HotkeyModifiersHeld(App& app, int modifierState);
// Tick step: hand the keyboard to the icon window while the modifiers are held.
void HotkeyStep(App& app, int modifierState, WindowHandle foreground);
// Tick step: clear action keys that are no longer held.
void KeyReleaseStep(App& app);
void PctMainKeyDown(App& app, int keyCode, int shift);
void PctMainKeyUp(App& app, int keyCode);
// Tick step: the move of direction keys read while the program was busy.
void PendingKeyMoveStep(App& app);
// One view movement by direction keys (pixels), with the map and focus upkeep.
void KeyMove(App& app, int32_t dx, int32_t dy);

// Pieces of the hand-over shared with the command channel.
// Shows a hidden icon window just off the left screen edge (leftTwips) so it
// can take the focus without being seen; does nothing while IconVis is on.
void ShowIconWindowOffScreen(App& app, int32_t leftTwips);
// Remembers `previousForeground` as the window to hand the keyboard back to.
void TakeHotkeyTarget(App& app, WindowHandle previousForeground);
// ForceForeground(Form1) and the keyboard focus to pctMain.
void FocusIconWindow(App& app);

// One page of view movement: the page size rounded down to MoveUnit (pixels).
int32_t PageStepX(App& app);
int32_t PageStepY(App& app);

}  // namespace orv
