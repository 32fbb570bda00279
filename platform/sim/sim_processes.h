#pragma once
#include <cstdint>
#include <functional>
#include <string>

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
    void ShareJournal(const std::string& text) override { sharedJournal = text; }
    std::string sharedJournal;
};

// A watched program that has already ended, as the guardian finds it when it
// wakes.
// Its pauses move the world's clock on, when it is given one, and are seen
// by `onPause` (a test wakes sleeping owners there).
class SimWatchedProcess : public WatchedProcess {
public:
    explicit SimWatchedProcess(uint32_t id, uint32_t* worldClockMs = nullptr) : id_(id), clockMs_(worldClockMs) {}
    uint32_t ProcessId() override { return id_; }
    void WaitForEnd() override { ++waits; }
    void Pause(uint32_t ms) override {
        pausedMs += ms;
        if (clockMs_) *clockMs_ += ms;
        if (onPause) onPause();
    }
    std::string SharedJournal() override { return shared; }
    std::string shared;
    int waits = 0;
    uint32_t pausedMs = 0;
    std::function<void()> onPause;

private:
    uint32_t id_;
    uint32_t* clockMs_;
};

}  // namespace orv::sim
