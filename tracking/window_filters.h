#pragma once
#include "tracking/window_entry.h"

namespace orv {

class App;
struct FixedWindowRules;

// The window takes part in screen moves, following, gathering and distribution.
bool IsMovableWindow(App& app, const WindowEntry& entry);
// The window is drawn on the map.
bool IsMapWindow(App& app, const WindowEntry& entry);
// The window belongs to another program and is not minimised.
bool IsShownForeignWindow(App& app, const WindowEntry& entry);
// Puts the built-in entries at the start of both exclusion rows.
void LoadBuiltInExclusions(FixedWindowRules& rules);

}  // namespace orv
