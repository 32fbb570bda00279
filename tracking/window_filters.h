#pragma once
#include <string_view>

#include "core/window_facts.h"
#include "model/window_entry.h"

namespace orv {

struct FixedWindowRules;

// A window the system puts up for a moment (a popup menu, a tooltip, a
// shadow, a drop-down list, a drag image): never in the table, so never
// moved, followed, gathered, drawn or journaled.
bool IsSystemTransientClass(std::string_view className);
// The window takes part in screen moves, following, gathering and distribution.
bool IsMovableWindow(const WindowFacts& facts, const WindowEntry& entry);
// The window is drawn on the map. Reads the live style, so a window that has
// gone since the snapshot is not drawn.
bool IsMapWindow(const WindowFacts& facts, const WindowEntry& entry);
// The window belongs to another program and is not minimised.
bool IsShownForeignWindow(const WindowFacts& facts, const WindowEntry& entry);
// Whether a withdrawn window (cloaked, or on another of the system's virtual
// desktops) stays the program's at a rebuild: it was the program's before
// (`before` is its entry in the table being replaced, null for a window new
// to it) and it lies out of sight now, where only the program brings it back.
// At the first rebuild every withdrawn window out of sight counts, since a
// killed run may have left it there. A minimised one lies where the system
// parks it and does not count.
bool StaysHeld(const WindowFacts& facts, const WindowEntry& entry, const WindowEntry* before, bool firstTable);
// Puts the built-in entries (model/builtin_exclusions.h) at the start of both
// exclusion rows; the user's entries follow from index 15 (classes) and 2
// (titles) and are left alone.
void LoadBuiltInExclusions(FixedWindowRules& rules);

}  // namespace orv
