#include "input/hotkeys.h"

namespace orv {

int ModifierState(App&) { return 0; }
void HotkeyStep(App&, int, WindowHandle) {}
void KeyReleaseStep(App&) {}
void PctMainKeyDown(App&, int, int) {}
void PctMainKeyUp(App&, int) {}

}  // namespace orv
