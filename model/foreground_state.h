#pragma once
// The foreground as the poll tick last handled it. Written by input/ alone
// (input/input_writer.h); read by following and the screen move.
#include <cstdint>

#include "platform/window_system.h"

namespace orv {

struct ForegroundTracking {
    WindowHandle LastForeground = 0;
    WindowHandle LastActiveWindow = 0;
    int16_t LastActiveVisible = 0;
    // Left where it is by ScreenMove while the user drags it at an edge.
    WindowHandle TitleDragWindow = 0;
    // 1 once a table rebuild saw the taskbar's group popup appear (told
    // through AppEvents::TaskGroupPopupAppeared).
    int16_t TaskGroupState = 0;
};

}  // namespace orv
