#pragma once
// What the journal keeper carries from one write to the next, as the keeper
// (shell/journal_keeper.cpp) and the shell's handlers write it.
#include "core/app.h"

namespace orv {

class JournalWriter {
public:
    static JournalState& Journal(App& app) { return app.journal_; }
};

}  // namespace orv
