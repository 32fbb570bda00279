#pragma once
#include <cstdint>

#include "platform/window_system.h"

namespace orv {

class App;
struct Settings;

// The Win key held with the hotkey modifiers: a key move goes a whole page
// and takes the active window along to it.
inline constexpr int kCarryModifier = 8;

// Win has this meaning only while neither KeyMask nor PageMask names it.
bool CarryKeyFree(const Settings& settings);
// `modifiers` (Shift 1, Ctrl 2, Alt 4, Win 8) are the hotkey modifiers with Win.
bool CarryModifiersHeld(const Settings& settings, int modifiers);
// The window a carry takes along: the foreground window, else the one the
// icon window took the keyboard from, else the one the last move carried (a
// held key repeating). 0 when that is a window the program does not move
// (its own, the taskbar, the desktop, one fixed by a rule, a minimised one):
// the view then moves without it.
WindowHandle WindowToCarry(App& app);

}  // namespace orv
