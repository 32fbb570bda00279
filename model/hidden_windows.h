#pragma once
#include <string>
#include <vector>

#include "platform/window_system.h"

namespace orv {

// A window this program hid through the map's window menu, with its class
// name then ("***" once shown again from the menu). However the program
// ends, it shows these again: the journal names them for the guardian and
// the next start.
struct HiddenWindow {
    WindowHandle handle;
    std::string className;
};

inline constexpr const char* kHiddenWindowRestored = "***";

}  // namespace orv
