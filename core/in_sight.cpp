#include "core/in_sight.h"

#include <algorithm>
#include <cmath>

#include "core/runtime_state.h"

namespace orv {

namespace {

// So much of a caption must show to grab it (pixels).
constexpr int32_t kGrip = 8;
// A maximised window overhangs the work area by its sizing border; no border
// is wider than this (pixels).
constexpr int32_t kMaxBorder = 16;

Point MaximizedPlace(const Rect& r, const Rect& workArea) {
    // The border, from the width: the height may also hold a caption offset.
    const int32_t border = std::clamp<int32_t>((r.Width() - workArea.Width()) / 2, 0, kMaxBorder);
    return {workArea.left - border, workArea.top - border};
}

// The start of a span of `size` pulled into [low, high): wholly inside where
// it fits, else starting at low.
int32_t PullInto(int32_t start, int32_t size, int32_t low, int32_t high) {
    if (size >= high - low) return low;
    return std::clamp(start, low, high - size);
}

int32_t PageOrigin(double centre, int32_t pageSize) {
    return static_cast<int32_t>(std::floor(centre / pageSize)) * pageSize;
}

}  // namespace

SightArea SightAreaOf(const ScreenMetrics& metrics) {
    const auto& wa = metrics.WorkArea;
    const Point tpp{std::max<int32_t>(metrics.TwipsPerPixel.x, 1), std::max<int32_t>(metrics.TwipsPerPixel.y, 1)};
    const auto up = [](int32_t twips, int32_t per) {
        return static_cast<int32_t>(std::ceil(static_cast<double>(twips) / per));
    };
    const auto down = [](int32_t twips, int32_t per) {
        return static_cast<int32_t>(std::floor(static_cast<double>(twips) / per));
    };
    Rect work{up(wa.left, tpp.x), up(wa.top, tpp.y), down(wa.left + wa.width, tpp.x), down(wa.top + wa.height, tpp.y)};
    // Before the first measurement: the whole screen.
    if (work.Width() <= 0 || work.Height() <= 0) work = {0, 0, metrics.ScreenSize.w, metrics.ScreenSize.h};
    return {metrics.ScreenSize, work};
}

bool IsInSight(const Rect& r, const SightArea& area, Maximized maximized) {
    const Rect& wa = area.workArea;
    if (maximized == Maximized::Yes) {
        const Point at = MaximizedPlace(r, wa);
        return r.left == at.x && r.top == at.y;
    }
    return r.top >= wa.top && r.top <= wa.bottom - kGrip && r.right >= wa.left + kGrip && r.left <= wa.right - kGrip;
}

Point PlaceInSight(const Rect& r, Point viewPos, const SightArea& area, Maximized maximized) {
    const Rect& wa = area.workArea;
    if (maximized == Maximized::Yes) return MaximizedPlace(r, wa);
    // Virtual pixels, then the place within the page of the centre.
    const double cx = (r.left + r.right) / 2.0 + viewPos.x, cy = (r.top + r.bottom) / 2.0 + viewPos.y;
    const int32_t x = r.left + viewPos.x - PageOrigin(cx, area.screen.w);
    const int32_t y = r.top + viewPos.y - PageOrigin(cy, area.screen.h);
    return {PullInto(x, r.Width(), wa.left, wa.right), PullInto(y, r.Height(), wa.top, wa.bottom)};
}

}  // namespace orv
