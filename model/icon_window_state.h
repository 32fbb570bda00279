#pragma once
// The icon window's drag. Written by the icon window (ui/form1.cpp) alone,
// through ui/ui_writer.h; the poll tick reads it.
#include <cstdint>

namespace orv {

struct IconWindowState {
    // The icon window is being dragged (raised for the drag's scope).
    int16_t IconDragging = 0;
    // Where the drag took hold of the icon window (twips).
    int32_t DragAnchorX = 0, DragAnchorY = 0;
};

}  // namespace orv
