#pragma once
// The values the poll tick keeps from one tick to the next, as the poll tick
// (input/poll_tick.cpp) writes them.
#include "core/app.h"

namespace orv {

class TickWriter {
public:
    static TickState& Tick(App& app) { return app.tick_; }
};

}  // namespace orv
