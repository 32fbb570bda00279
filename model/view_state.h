#pragma once
// The view and the screen it is shown on. vscreen writes both: the view by
// InitVirtualScreen, ScreenMove and gathering, the metrics by the measurement
// (CheckScreenSize) alone, through vscreen/view_writer.h. Everyone else reads
// them const, and asks vscreen/ for a change.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

// Virtual-screen pixels.
struct ViewGeometry {
    Point ViewPos;
    Point InitialViewPos;
    Point ViewOffset;
    // With pages for each monitor: each monitor's own view, by its index in
    // the monitor list, always a page's corner. ViewPos is then the view of
    // ActingMonitor, the one page changes act on. Written by vscreen
    // (vscreen/monitor_pages.cpp, ScreenMove, InitVirtualScreen).
    std::vector<Point> MonitorViews;
    std::size_t ActingMonitor = 0;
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

// Moves vscreen keeps for later, and what the last one carried.
struct ViewMoves {
    // The view (virtual-screen pixels) last asked for while the table was
    // rebuilt, made once the rebuild ends. Written by ScreenMove
    // (vscreen/screen_move.cpp); dropped by the shutdown.
    std::optional<Point> DeferredViewMove;
    // The window that move leaves where it is on the screen (0: none).
    // Written by ScreenMove.
    WindowHandle DeferredCarriedWindow = 0;
    // The window the last view change carried along with it (0: none); the
    // keyboard stays with it once the keys are up. Written by ScreenMove;
    // cleared (ForgetCarriedWindow) when the keys are up.
    WindowHandle CarriedWindow = 0;
    // The layout changed while the program was busy; the next tick measures.
    // Written by DisplayChanged (vscreen/display_change.cpp).
    bool DisplayChangePending = false;
    // The next following follows the foreground window even where it would
    // not: a start position just put it on its page. Set through
    // FollowNextForeground by ApplyStartPositions, taken by StalkWindow.
    int16_t ForceFollow = 0;
};

}  // namespace orv
