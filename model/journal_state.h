#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/journal_window.h"
#include "platform/window_system.h"

namespace orv {

// What the journal keeper (shell/journal_keeper.h) carries from one write to
// the next; written by the shell alone (shell/journal_writer.h).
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
    // Start times of the table's processes, kept as the names are.
    std::map<uint32_t, uint64_t> processStarts;
    // When the text last written was first made (file time): a process that
    // started later is in none of its entries.
    uint64_t lastWritten = 0;
    // The pages as they were when a clean end began, before it gathered
    // every window onto the visible one.
    std::vector<JournalWindow> pagesAtEnd;
    // The last write failed; the user has been told of a failure this run.
    bool writeFailing = false;
    bool toldWriteFailing = false;
    // A guardian runs (or ran, until it was ended from outside).
    bool guardianStarted = false;
    uint32_t lastGuardianCheckMs = 0;
};

}  // namespace orv
