#include "map/map_transform.h"

#include <cmath>

#include "core/app.h"
#include "map/lader.h"

namespace orv {

int32_t RoundNearestEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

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
    return {{sx * (view.x + r.left), sy * (view.y + r.top)}, {sx * (view.x + r.right), sy * (view.y + r.bottom)}};
}

Rect MapTransform::FrameAt(Point viewPos) const {
    const double left = viewPos.x * ScaleX(), top = viewPos.y * ScaleY();
    return {RoundNearestEven(left), RoundNearestEven(top), RoundNearestEven(left + page.w * ScaleX()), RoundNearestEven(top + page.h * ScaleY())};
}

MapPointF MapTransform::MapToVirtual(Point m) const {
    const double sx = ScaleX(), sy = ScaleY();
    return {sx > 0 ? m.x / sx : 0.0, sy > 0 ? m.y / sy : 0.0};
}

MapPointF MapTransform::MapToScreen(Point m) const {
    const MapPointF v = MapToVirtual(m);
    return {v.x - view.x, v.y - view.y};
}

int32_t MapTransform::PixelX(double mapUnits) const { return RoundNearestEven(mapUnits / twipsPerPixel.x); }
int32_t MapTransform::PixelY(double mapUnits) const { return RoundNearestEven(mapUnits / twipsPerPixel.y); }

Size MapTransform::ImageSize() const {
    const auto px = [](int32_t twips, int32_t tpp) {
        return tpp > 0 ? static_cast<int32_t>(std::lround(static_cast<double>(twips) / tpp)) : 0;
    };
    return {px(picture.w, twipsPerPixel.x), px(picture.h, twipsPerPixel.y)};
}

MapTransform CurrentMapTransform(App& app) {
    const Lader& map = app.lader();
    MapTransform t;
    t.picture = {map.pctLdr.Width(), map.pctLdr.Height()};
    t.page = app.state.ScreenSize;
    t.hMulti = app.settings.hMulti;
    t.vMulti = app.settings.vMulti;
    t.view = app.state.ViewPos;
    t.twipsPerPixel = app.state.TwipsPerPixel;
    return t;
}

}  // namespace orv
