#pragma once
// The hotkey hand-over and the title-bar icon: written by the poll tick, the
// key handlers and the title-bar icon window.
#include <cstdint>

#include "platform/window_system.h"

namespace orv {

struct CaretState {
    // The window the keyboard goes back to when the hotkey modifiers are released.
    WindowHandle HotkeyTarget = 0;
    int16_t CaretShown = 0;
    int16_t CaretClicked = 0;
    // The map was last placed beside the title-bar icon, not the icon window.
    int16_t MapAtCaret = 0;
};

}  // namespace orv
