#pragma once
// The title-bar icon and where the map was last placed. Written by ui/.
#include <cstdint>

#include "platform/window_system.h"

namespace orv {

struct CaretState {
    int16_t CaretShown = 0;
    int16_t CaretClicked = 0;
    // The map was last placed beside the title-bar icon, not the icon window.
    int16_t MapAtCaret = 0;
};

}  // namespace orv
