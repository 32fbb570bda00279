#pragma once
#include "platform/window_system.h"

namespace orv {

// Live Shift 1 + Ctrl 2 + Alt 4 + Win 8. AltGr adds nothing: it is neither the
// Ctrl nor the Alt the user means when typing a character with it.
int ModifierState(WindowSystem& ws);

}  // namespace orv
