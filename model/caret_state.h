#pragma once
// The title-bar icon. Written by ui/ (ui/ui_writer.h).
#include <cstdint>

#include "platform/window_system.h"

namespace orv {

struct CaretState {
    int16_t CaretShown = 0;
    int16_t CaretClicked = 0;
};

}  // namespace orv
