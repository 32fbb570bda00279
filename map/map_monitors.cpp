/*
 * Works out where the monitors fall on the map and on the desktop. Outlines are drawn page by
 * page: each monitor's rectangle is turned into virtual pixels as if that page were in view, then
 * into map pixels. The other two functions start from the screen metrics and give a monitor's
 * middle in pixels and the whole desktop in twips.
 */
#include "map/map_monitors.h"

#include "map/map_colors.h"
#include "map/map_render.h"
#include "map/map_transform.h"
#include "model/sight.h"
#include "model/view_state.h"
#include "vscreen/screen_metrics.h"

namespace orv {

namespace {

constexpr Color kBlack = 0x000000;

// The line colour of the page dividers' middle, or their dark side where the
// middle is the background itself.
Color OutlineColor(const MapStyle& s, const MapTransform& t, const Image& picture) {
    // Samples the same pixel and uses the same blends as the dark and centre colours in
    // DrawDividers, so the two must change together.
    const Color base = picture.GetPixel(t.PixelX(240), t.PixelY(240));
    return s.splitMode == 0 ? BlendColor(base, kBlack, 80) : BlendColor(base, s.splitColor, 45);
}

}  // namespace

void DrawMonitorOutlines(const MapStyle& s, const std::vector<MonitorInfo>& monitors, const MapTransform& t,
                         Image& picture) {
    if (!s.splitEnabled || monitors.size() < 2) return;
    const Color c = OutlineColor(s, t, picture);
    const double sx = t.ScaleX(), sy = t.ScaleY();
    const Size page = t.page;
    // Map pixels of a virtual pixel.
    const auto px = [&](double v) { return t.PixelX(v * sx); };
    const auto py = [&](double v) { return t.PixelY(v * sy); };
    for (int32_t row = 0; row < t.vMulti; ++row) {
        for (int32_t column = 0; column < t.hMulti; ++column) {
            for (const MonitorInfo& m : monitors) {
                // The monitor within this page, virtual pixels.
                const Rect v = t.Coords().WithPageInView({column, row}).ScreenToVirtual(m.area);
                const int32_t l = px(v.left), r = px(v.right), top = py(v.top), b = py(v.bottom);
                // Page edges are matched in virtual pixels, before rounding to the map. With a
                // page 3840 wide and two 1920 monitors side by side, column 1 spans 3840 to 7680,
                // and the only vertical line falls at 5760, drawn once for each monitor.
                const bool atLeft = v.left == column * page.w, atRight = v.right == (column + 1) * page.w;
                const bool atTop = v.top == row * page.h, atBottom = v.bottom == (row + 1) * page.h;
                if (!atLeft) picture.Line({l, top}, {l, b}, c);
                if (!atRight) picture.Line({r, top}, {r, b}, c);
                if (!atTop) picture.Line({l, top}, {r, top}, c);
                if (!atBottom) picture.Line({l, b}, {r, b}, c);
            }
        }
    }
}

MiddleLines MonitorMiddleAt(const ScreenMetrics& metrics, double x, double y) {
    const std::vector<MonitorInfo> monitors = MonitorsOf(metrics);
    const auto xi = static_cast<int32_t>(x), yi = static_cast<int32_t>(y);
    // The point, its fraction cut off, is looked up as a one-pixel rectangle.
    const Rect& a = monitors[MonitorIndexOf(monitors, {xi, yi, xi + 1, yi + 1})].area;
    return {(a.left + a.right) / 2.0, (a.top + a.bottom) / 2.0};
}

Rect MapReach(const ScreenMetrics& metrics) {
    const Rect d = DesktopRect(metrics);
    const TwipsScale& tpp = metrics.TwipsPerPixel;
    return {tpp.TwipsX(d.left), tpp.TwipsY(d.top), tpp.TwipsX(d.right), tpp.TwipsY(d.bottom)};
}

}  // namespace orv
