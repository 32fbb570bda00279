#pragma once
#include <cstdint>
#include <string>

namespace orv {

// The program's own processes: the running program starts its guardian, and
// the guardian waits for the program to end. Kept apart from the window
// system because the guardian has neither windows nor a toolkit.
class Processes {
public:
    virtual ~Processes() = default;
    virtual uint32_t CurrentProcessId() = 0;
    // Starts this executable in guardian mode, watching the current process.
    // It gets no window, no taskbar entry and no console. False when it could
    // not be started (the program then runs on without one).
    virtual bool StartGuardian() = 0;
    // The guardian started last is still running.
    virtual bool GuardianRunning() = 0;
    // Hands the journal's latest text to the guardian, in memory: it brings
    // windows back from it even where no journal file could be written.
    virtual void ShareJournal(const std::string& text) { (void)text; }
};

// The guardian's view of the program it watches.
class WatchedProcess {
public:
    virtual ~WatchedProcess() = default;
    virtual uint32_t ProcessId() = 0;
    // Returns once the process has ended, however it ended.
    virtual void WaitForEnd() = 0;
    // Lets time pass on the guardian's thread, which has nothing else to do
    // while the windows settle (milliseconds).
    virtual void Pause(uint32_t ms) = 0;
    // The journal text the program shared last; empty when it shared none.
    virtual std::string SharedJournal() { return {}; }
};

}  // namespace orv
