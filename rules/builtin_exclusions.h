#pragma once

namespace orv {

struct FixedWindowRules;

// Puts the built-in entries at the start of both exclusion rows (the shell's
// own windows, and the program's debug and window-controller windows), each
// enabled. The user's entries follow them from kBuiltInFixedClass and
// kBuiltInFixedName on; the slots after the built-ins are left alone.
void SetBuiltInExclusions(FixedWindowRules& rules);

}  // namespace orv
