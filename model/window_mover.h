#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "model/immovable_windows.h"
#include "platform/clock.h"
#include "platform/coordinates.h"
#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

// What moving windows takes: the window system, the clock (how long a silent
// owner is waited for), the view and screen they are placed against, and the
// moves still on their way, which belong here and nowhere else.
class WindowMover {
public:
    // Other programs' windows are moved by queueing the move to their owner,
    // which applies it when it next answers: until then a window's own
    // rectangle is stale. Kept per window until it is seen where it is going
    // or is gone (screen pixels).
    struct PendingMove {
        Rect from;                // where it was when the first move was queued
        std::vector<Rect> steps;  // where each queued move takes it, in order
        uint32_t queuedAtMs = 0;  // TickCount of the last one
    };

    // viewPos (virtual-screen pixels), desktopOrigin and screenSize (screen
    // pixels) and the monitors are read, never written, and must outlive the mover.
    WindowMover(WindowSystem& ws, Clock& clock, const Point& viewPos, const Point& desktopOrigin, const Size& screenSize,
                const std::vector<MonitorInfo>& monitors)
        : ws_(ws),
          clock_(clock),
          viewPos_(viewPos),
          desktopOrigin_(desktopOrigin),
          screenSize_(screenSize),
          monitors_(monitors) {}
    WindowMover(const WindowMover&) = delete;
    WindowMover& operator=(const WindowMover&) = delete;

    WindowSystem& ws() const { return ws_; }
    Clock& clock() const { return clock_; }
    // The desktop and the view as they are now.
    Coordinates Coords() const { return {desktopOrigin_, screenSize_, viewPos_}; }
    // Whether the monitors differ in dots per inch. Only then can a move
    // take a window to another DPI.
    bool MixedDpi() const;

    std::map<WindowHandle, PendingMove> PendingMoves;
    // Windows found not to move when moved (tracking/refused_moves.h).
    ImmovableWindows Immovable;

    // A per-monitor aware program resizes its window for the DPI of the
    // monitor nearest to where a page move puts it (WM_DPICHANGED), and again
    // on the way back, where the rounding of the two scalings need not give
    // the size it had. Kept from the move that took it off the desktop until
    // it is seen back on it (pixels, dots per inch). Only where the monitors
    // differ in DPI: elsewhere no move changes one, and asking every leaving
    // window for its DPI would cost a page move of many windows a question
    // to the system each.
    struct SizeAway {
        Size size;
        uint32_t dpi = 0;
    };
    std::map<WindowHandle, SizeAway> SizesAway;

private:
    WindowSystem& ws_;
    Clock& clock_;
    const Point& viewPos_;
    const Point& desktopOrigin_;
    const Size& screenSize_;
    const std::vector<MonitorInfo>& monitors_;
};

}  // namespace orv
