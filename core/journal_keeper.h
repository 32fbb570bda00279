#pragma once
// Keeps the page journal of the running program: brings the pages of a run
// that did not end cleanly back at start, records the view and the managed
// windows after every change of pages, and closes the journal at a clean end.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/page_journal.h"
#include "platform/window_system.h"

namespace orv {

class App;

struct JournalState {
    // Before start-up has read the journal of the last run, nothing may
    // overwrite it.
    bool recording = false;
    // The view or windows changed since the last write.
    bool dirty = false;
    uint32_t lastWriteMs = 0;
    // The window table as of the last write: a window the journal does not
    // name is one the guardian cannot bring back.
    std::vector<WindowHandle> tableHandles;
    std::string lastText;
    // Executables of the table's processes where the table has none (windows
    // seen before the process interface was chosen); kept while the table
    // stays the same.
    std::map<uint32_t, std::string> exeNames;
    // A guardian runs (or ran, until it was ended from outside).
    bool guardianStarted = false;
    uint32_t lastGuardianCheckMs = 0;
};

// Start-up, after the first table and screen move: restores an unclosed
// journal, writes this run's, and starts the guardian.
void StartPageJournal(App& app);
// After a screen move, a gather or a distribution. The write itself waits
// kJournalDelayMs for the program to be idle, unless the journal does not yet
// name every window of the table.
void NoteWindowsMoved(App& app);
// From the poll tick: writes what changed, every few seconds looks for
// windows the user moved by hand, and starts the guardian again if it was
// ended from outside.
void JournalTick(App& app);
// A change of pages is written this long after the move (milliseconds), once
// the program is idle again.
constexpr uint32_t kJournalDelayMs = 50;
void JournalTimerTick(App& app);
// End of a clean shutdown: the guardian then leaves everything alone and the
// next start moves nothing.
void ClosePageJournal(App& app);

// The journal of the current view and window table.
Journal CollectJournal(App& app);
void WriteJournalNow(App& app);

}  // namespace orv
