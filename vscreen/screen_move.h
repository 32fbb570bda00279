#pragma once
#include <cstdint>

#include "platform/window_system.h"

namespace orv {

class RuntimeState;

class App;

// The order the windows of a page move are moved in.
enum class MoveOrder {
    // What the user sees first: the windows that come into sight or leave it
    // are queued first to their owners and what they uncover is repainted,
    // then the windows that stay out of sight are moved.
    InSightFirst,
    // Every window in one pass from the bottom of the z-order up, repainted
    // at the end: the order of old, kept to be measured against.
    ZOrder,
};

// Makes (x, y) (virtual-screen pixels) the view position, moving every
// managed window by the opposite amount. A `carried` window (0: none) is
// left where it is on the screen, so it arrives on the new page with the view.
void ScreenMove(App& app, int32_t x, int32_t y, WindowHandle carried = 0, MoveOrder order = MoveOrder::InSightFirst);
// Makes the move that ScreenMove held back while the table was rebuilt.
void MakeDeferredScreenMove(App& app);
// The window the last view change carried is the user's again (the keys are up).
void ForgetCarriedWindow(RuntimeState& state);
// A move held back by a rebuild is dropped: shutdown decides the view itself.
void DropDeferredScreenMove(RuntimeState& state);
void ScreenMoveX(App& app, int32_t x);
void ScreenMoveY(App& app, int32_t y);
// Back to the initial view; makes sure the map is shown.
void JumpToInitialPos(App& app);

}  // namespace orv
