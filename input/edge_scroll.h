#pragma once
#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

class App;

// Tick step: scroll at the screen edges and repeat held direction keys.
void EdgeAndKeyMoveStep(App& app, int modifierState, Point pointer, WindowHandle foreground, const Rect& foregroundRect);

}  // namespace orv
