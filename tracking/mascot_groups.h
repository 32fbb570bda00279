#pragma once
#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

class App;

// Binds desktop-mascot windows into their groups; true when any group is in use.
bool UpdateMascotGroups(App& app);
// Moves group `index` by dx (pixels) as one, given the member's rectangle.
void MoveMascotGroup(App& app, int index, const Rect& rect, int32_t dx);
// Puts a parked group back on the screen.
void RestoreMascotGroup(App& app, int index);
// Whether a window belongs to any group.
bool IsInMascotGroup(App& app, WindowHandle window);

}  // namespace orv
