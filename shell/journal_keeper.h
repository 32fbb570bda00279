#pragma once
// Keeps the page journal of the running program: brings the pages of a run
// that did not end cleanly back at start, records the view and the managed
// windows after every change of pages, and closes the journal at a clean end.

#include <cstdint>

#include "core/page_journal.h"
#include "model/journal_state.h"
#include "platform/window_system.h"

namespace orv {

class App;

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
void WriteJournalAfterMove(App& app);
// Start of a clean shutdown, before anything is gathered: the pages each
// window is on.
void NotePagesAtEnd(App& app);
// End of a clean shutdown: the guardian then leaves everything alone, and the
// next start puts back on its page each window still where the end left it.
void ClosePageJournal(App& app);

// The journal of the current view and window table.
Journal CollectJournal(App& app);
void WriteJournalNow(App& app);

}  // namespace orv
