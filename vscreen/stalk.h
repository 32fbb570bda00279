#pragma once
#include "platform/window_system.h"

namespace orv {

class RuntimeState;

class App;
class WindowMover;
struct Settings;

// Follows an activated window to its page when it lies outside the view.
void StalkWindow(App& app, WindowHandle window);
// The next following follows the foreground window even where it would not.
void FollowNextForeground(RuntimeState& state);
// The window lies on another page than the one in view, as following judges.
bool LiesOutOfView(WindowMover& mover, const Settings& settings, const RuntimeState& state, WindowHandle window);
// A window the user picked (and so activated) on the map: the view goes to
// its page when it lies out of sight, as following does, whatever the
// following settings say, so that the keys typed next reach a window the
// user sees.
void FollowPickedWindow(App& app, WindowHandle window);
// Moves the view so that the window's centre is at the centre of the work
// area, or to the page nearest that with AutoMoveSnap.
void JumpToWindow(App& app, WindowHandle window);

}  // namespace orv
