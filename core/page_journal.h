#pragma once
// The page journal: what the next start (or the guardian, when the program
// dies) needs to bring every managed window back. A text file beside the
// program, rewritten whole and replaced atomically; one canonical form, so a
// text that reads back is exactly the text the writer makes of it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/coordinates.h"
#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

inline constexpr const char* kJournalFileName = "orvane.journal";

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
    friend bool operator==(const JournalWindow&, const JournalWindow&) = default;
};

struct Journal {
    uint32_t ownerProcessId = 0;  // the program that wrote it
    bool closed = false;          // written by a clean end: nothing to bring back
    int16_t mode = 0;             // VDispMode
    Point viewPos;                // virtual-screen pixels
    Point initialViewPos;
    Point viewOffset;
    Size screen;                  // pixels
    int32_t workAreaTop = 0;      // pixels
    // Pages across and down; zero in a journal of a program that did not
    // write them.
    Size grid;
    // Screen pixels; empty in a journal of a program that did not write it.
    Rect workArea;
    // Screen pixels; written only where there are several (then `screen` is
    // their bounding rectangle, and its corner the page's): empty means one
    // monitor, the screen at 0, 0 with `workArea`.
    std::vector<MonitorInfo> monitors;
    std::vector<JournalWindow> windows;
    friend bool operator==(const Journal&, const Journal&) = default;
};

// The grid and work area are known (the journal writes them only then).
bool HasPages(const Journal& journal);
// The top-left corner of the journal's page (screen pixels).
Point DesktopOriginOf(const Journal& journal);
// The desktop and the view the journal was written at: how its virtual
// positions lay on the screen.
Coordinates CoordinatesOf(const Journal& journal);
std::string WriteJournal(const Journal& journal);
// False for anything but a whole, undamaged journal of this program: the
// caller then trusts none of it.
bool ReadJournal(std::string_view text, Journal& journal);

// The one rule for trusting an entry: the window has the handle, process and
// class it had when it was written, and the same executable where both names
// are known (compared in any letter case, as Windows names files).
bool IsSameWindow(const JournalWindow& entry, uint32_t processId, const std::string& className,
                  const std::string& exeName);

}  // namespace orv
