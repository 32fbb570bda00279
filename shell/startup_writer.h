#pragma once
// How far the start-up has come, as the start-up writes it.
#include "model/runtime_state.h"

namespace orv {

class StartupWriter {
public:
    static StartupState& Startup(RuntimeState& state) { return state.startup_; }
};

}  // namespace orv
