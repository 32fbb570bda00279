#pragma once
#include "platform/window_system.h"

namespace orv {

class App;

// Live Shift 1 + Ctrl 2 + Alt 4 + Win 8.
int ModifierState(App& app);
// Tick step: hand the keyboard to the icon window while the modifiers are held.
void HotkeyStep(App& app, int modifierState, WindowHandle foreground);
// Tick step: clear action keys that are no longer held.
void KeyReleaseStep(App& app);
void PctMainKeyDown(App& app, int keyCode, int shift);
void PctMainKeyUp(App& app, int keyCode);

}  // namespace orv
