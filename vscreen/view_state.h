#pragma once
// The view and the screen it is shown on. vscreen writes both: the view by
// InitVirtualScreen, ScreenMove and gathering, the metrics by the measurement
// (CheckScreenSize) alone. Everyone else reads them const.
#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

// Virtual-screen pixels.
struct ViewGeometry {
    Point ViewPos;
    Point InitialViewPos;
    Point ViewOffset;
};

struct ScreenMetrics {
    Size ScreenSize{1024, 768};  // one page, pixels
    TwipsScale TwipsPerPixel;
    struct {
        int32_t left = 0, top = 0, width = 0, height = 0;  // twips
    } WorkArea;
    Size FrameSize;          // pixels
    Size DialogFrameSize;    // pixels
    Size CaptionButtonSize;  // pixels
    // Every monitor (screen pixels), primary first. Empty before the first
    // measurement: one monitor of ScreenSize. One page (ScreenSize) is their
    // bounding rectangle, whose top-left corner is DesktopOrigin (screen
    // pixels, negative when a monitor lies left of or above the primary).
    std::vector<MonitorInfo> Monitors;
    Point DesktopOrigin;
};

}  // namespace orv
