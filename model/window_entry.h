#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/in_sight.h"
#include "platform/window_system.h"

namespace orv {

enum WindowFlags : uint16_t {
    FlagVisible = 1,
    FlagMinimized = 2,
    FlagMaximized = 4,
    FlagTopmost = 8,
    FlagAppWindow = 16,
};

struct WindowEntry {
    WindowHandle Handle = 0;
    std::string Title;
    std::string ClassName;
    uint16_t Flags = 0;
    // Whole seconds since local midnight (0 is midnight); empty until the
    // window has been seen by a rebuild.
    std::optional<int32_t> FirstSeen;
    uint32_t ProcessId = 0;
    std::string ExeName;
    // The system keeps the window out of sight, as of the snapshot: cloaked
    // by the window manager, or on another of its own virtual desktops.
    bool Withdrawn = false;
    // Withdrawn after the program had put it out of sight: still the
    // program's to bring back (moved with the pages, gathered, journaled).
    bool Held = false;
};

inline Maximized MaximizedOf(const WindowEntry& entry) {
    return (entry.Flags & FlagMaximized) ? Maximized::Yes : Maximized::No;
}

// As many entries as there are windows: a desktop may hold thousands, and a
// window left out of the table would be left behind by a page move.
using WindowList = std::vector<WindowEntry>;

// The window table as its readers see it: the entries in z-order and how
// many of them are in use. Only the table rebuild writes the table.
struct WindowTableView {
    const WindowList& entries;
    int32_t count = 0;
    const WindowEntry& operator[](int index) const { return entries[static_cast<size_t>(index)]; }
    const WindowEntry* begin() const { return entries.data(); }
    const WindowEntry* end() const { return entries.data() + (count > 0 ? count : 0); }
};

}  // namespace orv
