#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/window_system.h"

namespace orv {

// What the journal keeper (shell/journal_keeper.h) carries from one write to
// the next.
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

}  // namespace orv
