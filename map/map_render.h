#pragma once
// The map picture drawn from a scene alone: no App, no window system. What
// the picture shows is decided here; where it comes from (the window table,
// the settings, the icon cache) is map_draw.cpp's.
#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/window_system.h"

namespace orv {

struct MapTransform;

// How the settings ask the map to be drawn, colours as the screen shows them.
struct MapStyle {
    Color background = 0;
    bool splitEnabled = false;  // page dividers and monitor outlines
    int16_t splitMode = 0;      // 0: dividers in the background's shades
    Color splitColor = 0;
    int16_t windowFrames = 0;   // 0 icons, 1 frames, 2 both, else neither
    bool frameGradient = false;
    Color frameActive = 0, frameNormal = 0, frameGradientEnd = 0, frameFixed = 0;
    Color frameLight = 0, frameShadow = 0;
    Color viewFrame = 0;
};

// One window of the table as the map shows it.
struct MapSceneMark {
    Rect rect;                    // screen pixels, through any queued move
    const Image* icon = nullptr;  // centred on the mark's top-left corner; none: no icon
    // The window's title as ink (coverage only), set right of the icon inside
    // the mark in the colour that reads there; none: no title.
    const Image* title = nullptr;
    bool drawn = false;           // false: nothing of it is drawn
    bool movable = false;
    // A window no move of ours reaches: it stays on the screen whatever page
    // is shown, so it is drawn at its place in every page, crossed.
    bool everyPage = false;
    bool active = false;          // the foreground window
    bool desktop = false;         // the desktop's own window: never a frame
    bool selected = false;
    bool hover = false;
};

struct MapScene {
    // In z-order, front first, one per table entry: the back is drawn first,
    // and a mark's place in the list is its place in the frame gradient.
    std::vector<MapSceneMark> marks;
    std::vector<MonitorInfo> monitors;  // screen pixels; outlined when two or more
    int32_t iconSize = 0;               // map pixels
    Rect viewFrame;                     // map units
};

// Everything but the view frame: the background (the picture sized to the
// transform), the page dividers, the monitor outlines and the marks.
void RenderMapBackdrop(const MapScene& scene, const MapTransform& t, const MapStyle& style, Image& picture);
// The view frame `frame` (map units) as a one-pixel box; edges that fall one
// pixel past the picture are drawn on its last pixel.
void DrawViewFrame(const MapTransform& t, const Rect& frame, Color colour, Image& picture);
// The whole map: the backdrop and the view frame.
void RenderMap(const MapScene& scene, const MapTransform& t, const MapStyle& style, Image& picture);

}  // namespace orv
