#pragma once
#include <cstdint>

#include "platform/processes.h"
#include "platform/win32/win32_handles.h"

namespace orv::win32 {

class Win32Processes : public Processes {
public:
    uint32_t CurrentProcessId() override;
    // Starts this exe as "orvane.exe --guardian <pid> <handle>": the handle is
    // this process, inherited by the guardian alone, so it watches this very
    // process even if the id were reused after an early end.
    bool StartGuardian() override;
    bool GuardianRunning() override;

private:
    UniqueKernelHandle guardian_;
};

// The program a guardian watches, named on its command line.
class Win32WatchedProcess : public WatchedProcess {
public:
    Win32WatchedProcess(uint32_t processId, uintptr_t inheritedHandle);
    ~Win32WatchedProcess() override;
    Win32WatchedProcess(const Win32WatchedProcess&) = delete;
    Win32WatchedProcess& operator=(const Win32WatchedProcess&) = delete;
    uint32_t ProcessId() override { return processId_; }
    void WaitForEnd() override;
    void Pause(uint32_t ms) override;

private:
    uint32_t processId_;
    void* handle_ = nullptr;  // HANDLE with SYNCHRONIZE
};

// The guardian mode of the exe, as the command line asks for it:
// "--guardian <pid> <handle>".
struct GuardianRequest {
    bool asked = false;  // the switch is there
    bool valid = false;  // and both numbers with it
    uint32_t processId = 0;
    uintptr_t inheritedHandle = 0;
};
GuardianRequest ReadGuardianRequest();

}  // namespace orv::win32
