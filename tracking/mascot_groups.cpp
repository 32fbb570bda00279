#include "tracking/mascot_groups.h"

// Desktop-mascot groups come with their own rules; until then no window is in
// a group, so every caller takes its plain path.
namespace orv {

bool UpdateMascotGroups(App&) { return false; }
void MoveMascotGroup(App&, int, const Rect&, int32_t) {}
void RestoreMascotGroup(App&, int) {}
bool IsInMascotGroup(App&, WindowHandle) { return false; }

}  // namespace orv
