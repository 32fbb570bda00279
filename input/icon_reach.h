#pragma once
#include <cstdint>

#include "platform/geometry.h"

namespace orv {

// Pixels of the icon window that always stay on the screen.
inline constexpr int32_t kIconReach = 16;

// Whether the icon window placed at left, top (screen twips) keeps kIconReach
// pixels within the desktop's bounding rectangle (screen pixels).
inline bool IconPlaceInReach(int32_t left, int32_t top, const Rect& desktop, TwipsScale twipsPerPixel) {
    const int32_t reachX = kIconReach * twipsPerPixel.x, reachY = kIconReach * twipsPerPixel.y;
    return left + reachX <= desktop.right * twipsPerPixel.x && top + reachY <= desktop.bottom * twipsPerPixel.y &&
           left >= desktop.left * twipsPerPixel.x - reachX && top >= desktop.top * twipsPerPixel.y - reachY;
}

}  // namespace orv
