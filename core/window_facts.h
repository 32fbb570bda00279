#pragma once
// What the window filters (tracking/window_filters.h) judge a window by: a
// window of the program or another's, whether it moves, what the exclusion
// rows say of it, and whether it lies in sight.
#include "core/own_windows.h"
#include "model/rule_lists.h"
#include "model/view_state.h"
#include "model/window_mover.h"
#include "platform/window_system.h"

namespace orv {

struct WindowFacts {
    const OwnWindows& own;
    WindowSystem& ws;
    // Where windows are going, and which of them do not move.
    WindowMover& mover;
    const FixedWindowRules& rules;
    // The monitors, for what lies in sight.
    const ScreenMetrics& metrics;
};

}  // namespace orv
