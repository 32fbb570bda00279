#pragma once
// The foreground as the poll tick last handled it. Written by the poll tick,
// except where a field says otherwise; read by following and the screen move.
#include <cstdint>

#include "platform/window_system.h"

namespace orv {

struct ForegroundTracking {
    WindowHandle LastForeground = 0;
    WindowHandle LastActiveWindow = 0;
    int16_t LastActiveVisible = 0;
    // Left where it is by ScreenMove while the user drags it at an edge.
    WindowHandle TitleDragWindow = 0;
    // 1 set by the table rebuild when the taskbar's group popup appears.
    int16_t TaskGroupState = 0;
    // Set by ApplyStartPositions, taken by StalkWindow.
    int16_t ForceFollow = 0;
};

}  // namespace orv
