#pragma once
#include <cstdint>

#include "platform/geometry.h"
#include "platform/window_system.h"
#include "tracking/mascot_bindings.h"

namespace orv {

class App;

// Moving, parking and showing the windows of the groups that
// tracking/mascot_bindings.h binds.

// Binds the mascot windows of the window table into their groups, frees
// groups without a character window, and brings back (hidden) the parked
// windows of a group its program has hidden. True when any group is in use.
bool UpdateMascotGroups(App& app);
// Applies a screen move of dx pixels to the grouped window at window-table
// index `index`, whose rectangle (screen pixels) is `rect`. With `Mikire` 1 it
// moves horizontally only and hides the window rather than show it cut off
// by a screen edge; otherwise it leaves the window where it is.
void MoveMascotGroup(App& app, int index, const Rect& rect, int32_t dx);
// Brings the characters of group `group` back onto the screen, symmetric
// about its middle, and shows every window of it that was hidden here.
void RestoreMascotGroup(App& app, int group);
// RestoreMascotGroup for every slot (the options dialog's restore button).
void RestoreAllMascotGroups(App& app);
// Shows the windows hidden here, frees every slot, then binds the windows of
// the table afresh.
void ReacquireMascotClasses(App& app);
// Stores a new `Mikire`. Leaving 1, windows parked under it are shown again at
// once: no later screen move would bring them back.
void ApplyMikireChange(App& app, int16_t mikire);
// Whether a window belongs to any group.
bool IsInMascotGroup(App& app, WindowHandle window);

}  // namespace orv
