#pragma once
#include <cstdint>

#include "platform/window_system.h"

namespace orv {

class App;

// Makes (x, y) (virtual-screen pixels) the view position, moving every
// managed window by the opposite amount. A `carried` window (0: none) is
// left where it is on the screen, so it arrives on the new page with the view.
void ScreenMove(App& app, int32_t x, int32_t y, WindowHandle carried = 0);
// Makes the move that ScreenMove held back while the table was rebuilt.
void MakeDeferredScreenMove(App& app);
void ScreenMoveX(App& app, int32_t x);
void ScreenMoveY(App& app, int32_t y);
// Back to the initial view; makes sure the map is shown.
void JumpToInitialPos(App& app);

}  // namespace orv
