/*
 * Judges whether a window can be reached on the screen and works out where an unreachable one
 * should go. SightAreaOf turns the measured metrics into a SightArea, which the test and both
 * placements then read; nothing is kept between calls. PlaceInSight first brings the rectangle
 * onto the page in view and leaves the rest to PlaceOnItsMonitor. The test and the placement of
 * maximised windows share one formula, so they agree on the spot.
 */
#include "model/in_sight.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/runtime_state.h"
#include "model/sight.h"  // pure monitor geometry, shared with the screen move
#include "platform/coordinates.h"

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
    // A window 1936 wide on a work area 1920 wide from 0, 0 has a border of 8 and belongs at -8,
    // -8. One narrower than the work area gets border 0.
    return {workArea.left - border, workArea.top - border};
}

// Only the top edge counts vertically, as the caption sits there. With a work area from 0 to 1080,
// a top of 1072 passes, while 1073 and -1 fail.
bool CaptionIn(const Rect& r, const Rect& wa) {
    return r.top >= wa.top && r.top <= wa.bottom - kGrip && r.right >= wa.left + kGrip && r.left <= wa.right - kGrip;
}

// Relies on `monitors` never being empty, which both constructors ensure. The reference points
// into `area`.
const Rect& OwnWorkArea(const Rect& r, const SightArea& area) {
    return area.monitors[MonitorIndexOf(area.monitors, r)].work;
}

Rect PrimaryWorkArea(const std::vector<MonitorInfo>& monitors) {
    for (const MonitorInfo& m : monitors)
        if (m.primary) return m.work;
    return monitors.empty() ? Rect{} : monitors.front().work;
}

}  // namespace

SightArea::SightArea(Size screenSize, Rect work)
    : screen(screenSize), workArea(work), monitors{MonitorInfo{{0, 0, screenSize.w, screenSize.h}, work, true, {}}} {}

// Members are initialised in the order they are declared: workArea reads `all` before monitors
// takes its contents. Declaring monitors ahead of workArea would leave nothing to read.
SightArea::SightArea(Size page, Point pageOrigin, std::vector<MonitorInfo> all)
    : screen(page), workArea(PrimaryWorkArea(all)), origin(pageOrigin), monitors(std::move(all)) {
    if (monitors.empty()) monitors.push_back({{origin.x, origin.y, origin.x + page.w, origin.y + page.h},
                                              {origin.x, origin.y, origin.x + page.w, origin.y + page.h}, true, {}});
    if (workArea.Width() <= 0) workArea = monitors.front().work;
}

SightArea SightAreaOf(const ScreenMetrics& metrics) {
    if (metrics.Monitors.size() > 1) return {metrics.ScreenSize, metrics.DesktopOrigin, metrics.Monitors};
    const auto& wa = metrics.WorkArea;
    // At least 1, since both values are divisors below.
    const Point tpp{std::max<int32_t>(metrics.TwipsPerPixel.x, 1), std::max<int32_t>(metrics.TwipsPerPixel.y, 1)};
    const auto up = [](int32_t twips, int32_t per) {
        return static_cast<int32_t>(std::ceil(static_cast<double>(twips) / per));
    };
    const auto down = [](int32_t twips, int32_t per) {
        return static_cast<int32_t>(std::floor(static_cast<double>(twips) / per));
    };
    // Rounds inwards: at 15 twips per pixel, a top of 100 becomes 7 and a bottom of 16000 becomes
    // 1066.
    Rect work{up(wa.left, tpp.x), up(wa.top, tpp.y), down(wa.left + wa.width, tpp.x), down(wa.top + wa.height, tpp.y)};
    // Before the first measurement: the whole screen.
    if (work.Width() <= 0 || work.Height() <= 0) work = Coordinates{metrics.DesktopOrigin, metrics.ScreenSize, {}}.Desktop();
    return {metrics.ScreenSize, work};
}

bool IsInSight(const Rect& r, const SightArea& area, Maximized maximized) {
    if (maximized == Maximized::Yes) {
        const Point at = MaximizedPlace(r, OwnWorkArea(r, area));
        return r.left == at.x && r.top == at.y;
    }
    // One monitor must show the whole grip by itself: 4 pixels on each of two neighbours do not
    // add up to 8.
    return std::any_of(area.monitors.begin(), area.monitors.end(),
                       [&](const MonitorInfo& m) { return CaptionIn(r, m.work); });
}

Point PlaceInSight(const Rect& r, Point viewPos, const SightArea& area, Maximized maximized) {
    return PlaceOnItsMonitor(Coordinates{area.origin, area.screen, viewPos}.OnItsPage(r), area, maximized);
}

Point PlaceOnItsMonitor(const Rect& onPage, const SightArea& area, Maximized maximized) {
    if (maximized == Maximized::Yes) return MaximizedPlace(onPage, OwnWorkArea(onPage, area));
    const Rect placed = OntoItsMonitor(area.monitors, onPage);
    return {placed.left, placed.top};
}

}  // namespace orv
