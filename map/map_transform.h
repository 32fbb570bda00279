#pragma once
// The one conversion between the virtual screen and the map picture, used by
// drawing and by everything that reads the mouse on the map.
//
// Spaces: screen pixels (other programs' windows), virtual pixels (see
// platform/coordinates.h), map units (twips inside the map picture, measured from its
// top-left corner), map pixels (map units / the map's twips per pixel at the
// DPI of its monitor, the pixels of the picture's image).

#include <cstdint>

#include "platform/coordinates.h"
#include "platform/geometry.h"
#include "platform/rounding.h"

namespace orv {

class Lader;
struct Settings;
class RuntimeState;

// A point or corner in map pixels (or a mouse point in fractional pixels).
using MapPointF = PointF;

// A window's mark on the map: corners in map pixels.
struct MapMark {
    MapPointF topLeft;
    MapPointF bottomRight;
};

struct MapTransform {
    Size picture;          // the map picture, map units (twips)
    Size page;             // one page, pixels
    int32_t hMulti = 1;
    int32_t vMulti = 1;
    Point view;            // ViewPos, virtual pixels
    Point origin;          // DesktopOrigin: the page's top-left corner, screen pixels
    TwipsScale twipsPerPixel;

    // The desktop and the view the map shows.
    Coordinates Coords() const { return {origin, page, view}; }
    // Map units per virtual pixel; the two axes are independent.
    double ScaleX() const;
    double ScaleY() const;

    // The mark of a window whose rectangle is in screen pixels.
    MapMark MarkOf(const Rect& screenRect) const;
    // The view frame of a view starting at `viewPos` (virtual pixels), in
    // whole map units; the current view when called with `view`.
    Rect FrameAt(Point viewPos) const;
    Rect ViewFrame() const { return FrameAt(view); }
    // A mouse point (map units) as a virtual pixel, fractional.
    MapPointF MapToVirtual(Point mapUnits) const;
    // A mouse point (map units) as a screen pixel, fractional.
    MapPointF MapToScreen(Point mapUnits) const;

    // Map units <-> map pixels, the image's own pixels.
    int32_t PixelX(double mapUnits) const;
    int32_t PixelY(double mapUnits) const;
    // The picture's image size, map pixels, as the window system sizes the control.
    Size ImageSize() const;
};

// Whether a point (screen pixels) lies on the mark of a window whose
// rectangle is `screenRect` (screen pixels): the window itself when frames
// are drawn, else its icon of `iconSize` map pixels centred on its top-left
// corner. Strict on every edge.
bool HitTestWindow(const MapTransform& t, const Rect& screenRect, Point screenPoint, int16_t windowFrames,
                   int16_t iconSize);

// The transform of the map as it is now: its picture, the grid, the view.
MapTransform CurrentMapTransform(const Lader& map, const Settings& settings, const RuntimeState& state);

}  // namespace orv
