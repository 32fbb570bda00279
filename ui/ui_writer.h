#pragma once
// The hotkey hand-over, the title-bar icon and the icon window's drag, as ui/ writes them.
#include "model/runtime_state.h"

namespace orv {

class UiWriter {
public:
    static CaretState& Caret(RuntimeState& state) { return state.caret_; }
    static IconWindowState& Icon(RuntimeState& state) { return state.icon_; }
};

}  // namespace orv
