#pragma once
// What the modules below the shell report upward. They say what happened;
// the shell (shell/forms.cpp) decides what it means and sets each handler
// once, when the program's windows are made.
#include <functional>

#include "platform/geometry.h"

namespace orv {

struct AppEvents {
    // A screen move, a gather or a distribution moved other programs' windows.
    std::function<void()> WindowsMoved;
    // A screen move put the view at a new place (virtual-screen pixels).
    std::function<void(Point)> ViewMoved;
};

}  // namespace orv
