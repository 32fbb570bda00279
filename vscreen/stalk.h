#pragma once
#include "platform/window_system.h"

namespace orv {

class App;

// Follows an activated window to its page when it lies outside the view.
void StalkWindow(App& app, WindowHandle window);

}  // namespace orv
