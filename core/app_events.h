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
    // A screen move chose the view it goes to (virtual-screen pixels). Told
    // before the windows move: whatever follows it and asks for a move of its
    // own (the map's scroll bars) is then dropped, as that move is running.
    std::function<void(Point)> ViewChosen;
};

}  // namespace orv
