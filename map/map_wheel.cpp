#include "map/map_wheel.h"

#include <algorithm>
#include <string>

#include "core/app.h"
#include "core/debug_log.h"
#include "map/lader.h"
#include "platform/rounding.h"
#include "vscreen/screen_move.h"

namespace orv {

namespace {

constexpr int kNotch = 120;


const char* DirectionName(bool horizontal, int direction) {
    if (horizontal) return direction > 0 ? "right" : "left";
    return direction > 0 ? "down" : "up";
}

}  // namespace

int32_t WheelPageTarget(int32_t pos, int32_t page, int32_t max, int direction) {
    if (page <= 0) return pos;
    // The page boundary at or before pos; one page on when pos is on it.
    const int32_t below = static_cast<int32_t>(FloorDiv(pos, page)) * page;
    const int32_t target = direction > 0 ? below + page : (below == pos ? pos - page : below);
    return std::clamp<int32_t>(target, 0, std::max<int32_t>(max, 0));
}

void MapWheel::Turn(App& app, int delta, int shift) {
    const RuntimeState& st = app.state;
    // As a press of a move button: nothing while the program is busy, and a
    // turn then is not saved up for later.
    if (st.activity.BusyDepth() != 0) {
        pendingVertical_ = pendingHorizontal_ = 0;
        return;
    }
    const bool horizontal = (shift & ui::kShiftBit) != 0;
    int& pending = horizontal ? pendingHorizontal_ : pendingVertical_;
    if ((pending < 0) != (delta < 0)) pending = 0;
    pending += delta;
    const int notches = pending / kNotch;
    pending %= kNotch;
    if (notches == 0) return;

    // Turned away from the user: the view goes up (left).
    const int direction = notches > 0 ? -1 : 1;
    const int32_t page = horizontal ? st.metrics.ScreenSize.w : st.metrics.ScreenSize.h;
    const int32_t from = horizontal ? st.view.ViewPos.x : st.view.ViewPos.y;
    int32_t to = from;
    if (app.settings.VDispMode == 1) {
        // Relative screen mode has no grid to hold to: whole pages from here.
        to = from + direction * (notches > 0 ? notches : -notches) * page;
    } else {
        Lader& map = app.lader();
        const int32_t max = horizontal ? map.HSlide.Max() : map.VSlide.Max();
        for (int n = notches > 0 ? notches : -notches; n > 0; --n) to = WheelPageTarget(to, page, max, direction);
    }
    app.log.Add(std::string("mapwheel:") + DirectionName(horizontal, direction) + " " +
                         std::to_string(from) + " -> " + std::to_string(to));
    if (to == from) return;
    if (horizontal) ScreenMoveX(app, to);
    else ScreenMoveY(app, to);
}

}  // namespace orv
