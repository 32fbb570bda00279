#pragma once
// The page journal: what the next start (or the guardian, when the program
// dies) needs to bring every managed window back. A text file beside the
// program, rewritten whole and replaced atomically; one canonical form, so a
// text that reads back is exactly the text the writer makes of it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/journal_window.h"
#include "platform/coordinates.h"
#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

inline constexpr const char* kJournalFileName = "orvane.journal";

// The most windows a journal names, for the writer and the reader alike. The
// system hands out at most 65536 window handles in a session, so a journal
// of every window there can be fits.
inline constexpr size_t kJournalWindowLimit = 65536;

struct Journal {
    uint32_t ownerProcessId = 0;  // the program that wrote it
    // Written by a clean end: the windows are on the screen, and the
    // entries say where each goes back to at the next start.
    bool closed = false;
    // When it was written (the system's file time); 0 in a journal of a
    // program that did not write it. A process started later is not one the
    // journal can describe.
    uint64_t written = 0;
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

// Takes out the entries whose place on the screen (at the journal's view,
// and where a clean end left them) lies outside the coordinates the system
// can hold: no window was ever there, so the entry is not the program's.
// Returns how many it took out.
size_t DropEntriesOutOfRange(Journal& journal);

// A window as the system shows it now.
struct LiveWindow {
    uint32_t processId = 0;
    uint64_t processStart = 0;  // 0: unknown
    std::string className;
    std::string exeName;  // empty: unknown
    Rect rect;            // screen pixels
};

// How much of its place a window must have kept to be the entry's.
enum class PlaceKept {
    // Any place: the guardian only brings into sight, and a window left out
    // of sight is the worse fault.
    Any,
    // Its size (after a kill): the guardian and the user may have moved it
    // into sight since, but neither sized it.
    Size,
    // The very rectangle a clean end left it at.
    Exact,
};

// The one rule for trusting an entry: handles and process ids are used again
// once freed, so the window must still be the one written down: the same
// process (id, and start time where both are known; never a process started
// after the journal was written), class and executable (where both names are
// known, in any letter case, as Windows names files), and its place as
// `kept` asks.
bool IsSameWindow(const JournalWindow& entry, const Journal& journal, const LiveWindow& live, PlaceKept kept);

}  // namespace orv
