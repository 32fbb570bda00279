#pragma once
#include <cstdint>

#include "core/views.h"
#include "platform/window_system.h"

namespace orv {

class RuntimeState;

class Lader;

// The map is drawn, shown, hidden and placed through its view (App::mapView());
// what follows is what it shares besides.
// The scroll bars follow a view a screen move chose (virtual-screen pixels).
void FollowView(Lader& map, Point view);
// The scroll bars' ranges follow the farthest the view may go (virtual pixels).
void FollowViewRange(Lader& map, Size range);
// The map's auto show and hide counts its ticks afresh.
void RestartMapAutoHide(RuntimeState& state);
// One more tick of the auto show or hide: true once `ticks` have passed.
bool MapAutoHideTick(RuntimeState& state, int16_t ticks);
// A show or hide animating now ends at its next step.
void AbortMapAnimation(RuntimeState& state);
// The map counts as shown, whatever a show further up the call chain left.
void MarkMapShown(RuntimeState& state);
// The map keeps its own place instead of following the icon window.
void SetMapFloating(RuntimeState& state, bool floating);
// Sets LayeredSupported from what the system offers (SetLayeredWindowAttributes
// in the user32 already loaded).
void CheckLayeredSupport(RuntimeState& state, WindowSystem& ws);
// Makes a window `percent` (0..100) opaque where the system can.
void SetOpacity(WindowSystem& ws, const RuntimeState& state, WindowHandle window, int16_t percent);

}  // namespace orv
