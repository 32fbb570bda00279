#pragma once
#include "platform/window_system.h"

namespace orv {

class App;

// The topmost ordinary window of another program that the user can see now:
// visible, not minimised, not disabled, on a monitor (where its queued move
// takes it), no tool window, not the taskbar or the desktop; one the program
// moves before one that lies on every page. 0 when none is.
WindowHandle TopWindowInSight(App& app);
// The window that takes the keyboard once the keys of a move are up: the one
// the move carried along while it is still in sight, else TopWindowInSight.
WindowHandle KeyboardWindowAfterMove(App& app);

}  // namespace orv
