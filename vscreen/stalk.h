#pragma once
#include "platform/window_system.h"

namespace orv {

class App;

// Follows an activated window to its page when it lies outside the view.
void StalkWindow(App& app, WindowHandle window);
// Moves the view so that the window's centre is at the centre of the work
// area, or to the page nearest that with AutoMoveSnap.
void JumpToWindow(App& app, WindowHandle window);

}  // namespace orv
