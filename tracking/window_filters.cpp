#include "tracking/window_filters.h"

#include "core/app.h"

namespace orv {

bool IsMovableWindow(App&, const WindowEntry&) { return false; }
bool IsMapWindow(App&, const WindowEntry&) { return false; }
bool IsShownForeignWindow(App&, const WindowEntry&) { return false; }
void LoadBuiltInExclusions(FixedWindowRules&) {}

}  // namespace orv
