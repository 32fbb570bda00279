#pragma once
// The map window's state. map/ writes it (map/map_writer.h); others ask
// map/ to change it. The poll tick, following and the table rebuild read it.
#include <cstdint>

#include "platform/geometry.h"

namespace orv {

struct MapState {
    int16_t MapVisible = 0;
    int16_t AutoHideCount = 0;
    int16_t FullMap = 0;
    Size NormalMapSize;  // twips
    int16_t FloatMap = 0;
    int16_t MapAnimating = 0;
    int16_t AnimationAbort = 0;
    struct {
        int32_t width = 0, height = 0;
        int16_t inProgress = 0;
    } MapShowState;
    int16_t LayeredSupported = 0;
    int32_t SelectedWindowIndex = -1;  // -1: none
    int32_t HoverWindowIndex = -1;
    int16_t MapGrabActive = 0;
    int16_t MapWindowDragging = 0;
    int16_t MapScanHold = 0;
    // The map was last placed beside the title-bar icon, not the icon window.
    int16_t MapAtCaret = 0;
};

}  // namespace orv
