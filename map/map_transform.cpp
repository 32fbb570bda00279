/*
 * Converts between screen, virtual and map coordinates. CurrentMapTransform gathers the picture,
 * grid, view and monitor scale into one value, and the methods derive everything from those
 * fields. ScaleX and ScaleY are the base: marks and the view frame multiply by them, mouse points
 * divide by them. Coords() handles the step between screen and virtual pixels.
 */
#include "map/map_transform.h"

#include <cmath>

#include "core/app.h"
#include "map/lader.h"
#include "platform/rounding.h"

namespace orv {

// With a picture 6000 twips wide and 3 pages of 1000 pixels, a virtual pixel takes 2 map units. A
// grid or page without width gives 0, which MapToVirtual checks before dividing.
double MapTransform::ScaleX() const {
    const double width = static_cast<double>(hMulti) * page.w;
    return width > 0 ? picture.w / width : 0.0;
}

double MapTransform::ScaleY() const {
    const double height = static_cast<double>(vMulti) * page.h;
    return height > 0 ? picture.h / height : 0.0;
}

MapMark MapTransform::MarkOf(const Rect& r) const {
    const double sx = ScaleX() / twipsPerPixel.x, sy = ScaleY() / twipsPerPixel.y;
    const Rect v = Coords().ScreenToVirtual(r);
    return {{sx * v.left, sy * v.top}, {sx * v.right, sy * v.bottom}};
}

Rect MapTransform::FrameAt(Point viewPos) const {
    // Both edges are rounded from the unrounded left: 10.4 plus a width of 20.3 ends at 31, not at
    // 10 + 20.
    const double left = viewPos.x * ScaleX(), top = viewPos.y * ScaleY();
    return {RoundToInt(left), RoundToInt(top), RoundToInt(left + page.w * ScaleX()), RoundToInt(top + page.h * ScaleY())};
}

MapPointF MapTransform::MapToVirtual(Point m) const {
    const double sx = ScaleX(), sy = ScaleY();
    return {sx > 0 ? m.x / sx : 0.0, sy > 0 ? m.y / sy : 0.0};
}

MapPointF MapTransform::MapToScreen(Point m) const {
    return Coords().VirtualToScreen(MapToVirtual(m));
}

int32_t MapTransform::PixelX(double mapUnits) const { return RoundToInt(mapUnits / twipsPerPixel.x); }
int32_t MapTransform::PixelY(double mapUnits) const { return RoundToInt(mapUnits / twipsPerPixel.y); }

Size MapTransform::ImageSize() const {
    const auto px = [](int32_t twips, int32_t tpp) {
        // lround takes halves away from zero: 30 twips at 12 per pixel are 2.5, so 3 pixels.
        return tpp > 0 ? static_cast<int32_t>(std::lround(static_cast<double>(twips) / tpp)) : 0;
    };
    return {px(picture.w, twipsPerPixel.x), px(picture.h, twipsPerPixel.y)};
}

bool HitTestWindow(const MapTransform& t, const Rect& r, Point p, int16_t windowFrames, int16_t iconSize) {
    if (windowFrames != 0)
        return r.left < p.x && p.x < r.left + r.Width() && r.top < p.y && p.y < r.top + r.Height();
    // Map units per screen pixel, single precision.
    const float kx = static_cast<float>(t.picture.w) / static_cast<float>(t.hMulti) / static_cast<float>(t.page.w);
    const float ky = static_cast<float>(t.picture.h) / static_cast<float>(t.vMulti) / static_cast<float>(t.page.h);
    if (kx <= 0 || ky <= 0) return false;
    // The icon's size and half size in screen pixels.
    const double iw = static_cast<double>(iconSize) * t.twipsPerPixel.x / kx;
    const double ih = static_cast<double>(iconSize) * t.twipsPerPixel.y / ky;
    const int32_t hw = RoundToInt(iconSize / 2.0 * t.twipsPerPixel.x / kx);
    const int32_t hh = RoundToInt(iconSize / 2.0 * t.twipsPerPixel.y / ky);
    return r.left - hw < p.x && p.x < r.left + RoundToInt(iw) - hw && r.top - hh < p.y &&
           p.y < r.top + RoundToInt(ih) - hh;
}

MapTransform CurrentMapTransform(const Lader& map, const Settings& settings, const RuntimeState& state) {
    // A snapshot: after a scroll, resize or grid change a new one is needed.
    MapTransform t;
    t.picture = {map.pctLdr.Width(), map.pctLdr.Height()};
    t.page = state.metrics.ScreenSize;
    t.hMulti = settings.hMulti;
    t.vMulti = settings.vMulti;
    t.view = state.view.ViewPos;
    t.origin = state.metrics.DesktopOrigin;
    t.twipsPerPixel = map.PixelScale();  // the map's monitor
    return t;
}

}  // namespace orv
