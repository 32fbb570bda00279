#pragma once
// The map window's state, as map/ writes it.
#include "model/runtime_state.h"

namespace orv {

class MapWriter {
public:
    static MapState& Map(RuntimeState& state) { return state.map_; }
};

}  // namespace orv
