#pragma once
// The view, the screen metrics and the moves kept for later, as vscreen/ writes them: the view by InitVirtualScreen, ScreenMove and gathering, the metrics by the measurement alone.
#include "model/runtime_state.h"

namespace orv {

class ViewWriter {
public:
    static ViewGeometry& View(RuntimeState& state) { return state.view_; }
    static ScreenMetrics& Metrics(RuntimeState& state) { return state.metrics_; }
    static ViewMoves& Moves(RuntimeState& state) { return state.moves_; }
};

}  // namespace orv
