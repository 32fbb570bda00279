#pragma once
#include <string_view>

namespace orv {

struct FixedWindowRules;

// Puts the built-in entries at the start of both exclusion rows (the shell's
// own windows, and the program's debug and window-controller windows), each
// enabled. The user's entries follow them from kBuiltInFixedClass and
// kBuiltInFixedName on; the slots after the built-ins are left alone.
void SetBuiltInExclusions(FixedWindowRules& rules);

// A window of the shell itself: a taskbar, the desktop, or one of the hosts
// the shell keeps for Start, search, notifications and task switching. They
// are the user's fixed furniture on every page and are never moved, followed,
// gathered, drawn or journaled. Kept apart from the exclusion row, whose
// built-in part the settings file and the window controller count on.
bool IsShellWindowClass(std::string_view className);

}  // namespace orv
