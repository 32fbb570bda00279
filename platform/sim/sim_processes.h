#pragma once
#include <cstdint>
#include <functional>

#include "platform/processes.h"

namespace orv::sim {

// The program's processes in the simulated world: a guardian start is
// recorded (and can be made to fail), nothing runs.
class SimProcesses : public Processes {
public:
    uint32_t CurrentProcessId() override { return processId; }
    bool StartGuardian() override;
    bool GuardianRunning() override { return guardianStarts > 0 && !guardianEnded; }

    uint32_t processId = 4100;
    int guardianStarts = 0;
    int guardianStartAttempts = 0;  // the failed ones too
    bool failGuardianStart = false;
    // The last guardian started has ended (killed); a start clears it.
    bool guardianEnded = false;
    // Sees each start, for tests of when it happens.
    std::function<void()> onGuardianStart;
};

// A watched program that has already ended, as the guardian finds it when it
// wakes.
class SimWatchedProcess : public WatchedProcess {
public:
    explicit SimWatchedProcess(uint32_t id) : id_(id) {}
    uint32_t ProcessId() override { return id_; }
    void WaitForEnd() override { ++waits; }
    int waits = 0;

private:
    uint32_t id_;
};

}  // namespace orv::sim
