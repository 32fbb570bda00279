#pragma once
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

// Hidden: a window this program hid (through the map's menu, or a parked
// mascot character), to be shown again however the program ends.
enum class ShowState : uint8_t { Normal, Maximized, Minimized, Hidden };

struct JournalWindow {
    WindowHandle handle = 0;
    uint32_t processId = 0;
    std::string exeName;  // empty when it could not be read
    std::string className;
    ShowState show = ShowState::Normal;
    Rect rect;  // virtual-screen pixels
    // When the window's process started (the system's file time); 0 when it
    // could not be read.
    uint64_t processStart = 0;
    // In a journal closed by a clean end: where the end left the window
    // (screen pixels). A window found there at the next start goes back to
    // `rect`; one moved or sized since is the user's.
    Rect leftAt;
    friend bool operator==(const JournalWindow&, const JournalWindow&) = default;
};

}  // namespace orv
