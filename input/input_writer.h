#pragma once
// The foreground as the poll tick last handled it and the keys as the key handlers last read them, as input/ writes them.
#include "model/runtime_state.h"

namespace orv {

class InputWriter {
public:
    static ForegroundTracking& Foreground(RuntimeState& state) { return state.foreground_; }
    static KeyState& Keys(RuntimeState& state) { return state.keys_; }
};

}  // namespace orv
