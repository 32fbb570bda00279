#pragma once
// The invisible resize borders of Windows 10 and 11: a window's rectangle is
// wider than the frame the user sees (about 7 pixels left, right and below
// at 96 DPI, more at higher DPI; a maximised window's rectangle starts 8
// pixels before its monitor's corner). Whether a window is in sight and where
// it is placed are questions of the frame; moves still shift the window
// rectangle, by whole page deltas, so nothing drifts.
#include <cstdint>

#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

// How far the window rectangle reaches beyond the visible frame on each
// side (pixels); all zero where the system gives no frame.
struct FrameBorders {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const FrameBorders&, const FrameBorders&) = default;
};

// Read now, from the window's own rectangle and frame: the same for wherever
// the window is going, as moves keep the size.
inline FrameBorders InvisibleBorders(WindowSystem& ws, WindowHandle window) {
    Rect rect, frame;
    if (!ws.GetVisibleFrame(window, frame) || !ws.GetWindowRect(window, rect)) return {};
    const FrameBorders b{frame.left - rect.left, frame.top - rect.top, rect.right - frame.right, rect.bottom - frame.bottom};
    // A frame that is not inside the rectangle is no frame of it.
    if (b.left < 0 || b.top < 0 || b.right < 0 || b.bottom < 0 || frame.IsEmpty()) return {};
    return b;
}

// The frame of a window rectangle `r` (screen pixels).
inline Rect FrameOf(const Rect& r, const FrameBorders& b) {
    return {r.left + b.left, r.top + b.top, r.right - b.right, r.bottom - b.bottom};
}

// Where the window rectangle goes for its frame's top-left corner to be at `frameAt`.
inline Point WindowPlaceFor(Point frameAt, const FrameBorders& b) { return {frameAt.x - b.left, frameAt.y - b.top}; }

}  // namespace orv
