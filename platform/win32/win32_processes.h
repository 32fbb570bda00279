#pragma once
#include <cstdint>
#include <string>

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
    // Into a section of memory the guardian inherits (no file behind it, so
    // a full disk or a read-only folder cannot stop it).
    void ShareJournal(const std::string& text) override;
    Win32Processes() = default;
    ~Win32Processes() override;
    Win32Processes(const Win32Processes&) = delete;
    Win32Processes& operator=(const Win32Processes&) = delete;

private:
    bool MakeSection();

    UniqueKernelHandle guardian_;
    UniqueKernelHandle section_;
    void* view_ = nullptr;  // the section mapped for writing
};

// The program a guardian watches, named on its command line.
class Win32WatchedProcess : public WatchedProcess {
public:
    // `sharedSection`: the program's journal section, inherited; 0 for none.
    Win32WatchedProcess(uint32_t processId, uintptr_t inheritedHandle, uintptr_t sharedSection);
    ~Win32WatchedProcess() override;
    Win32WatchedProcess(const Win32WatchedProcess&) = delete;
    Win32WatchedProcess& operator=(const Win32WatchedProcess&) = delete;
    uint32_t ProcessId() override { return processId_; }
    void WaitForEnd() override;
    void Pause(uint32_t ms) override;
    std::string SharedJournal() override;

private:
    uint32_t processId_;
    void* handle_ = nullptr;   // HANDLE with SYNCHRONIZE
    void* section_ = nullptr;  // HANDLE of the shared journal's section
};

// The guardian mode of the exe, as the command line asks for it:
// "--guardian <pid> <handle> [<section>]".
struct GuardianRequest {
    bool asked = false;  // the switch is there
    bool valid = false;  // and the numbers with it
    uint32_t processId = 0;
    uintptr_t inheritedHandle = 0;
    uintptr_t sharedSection = 0;
};
GuardianRequest ReadGuardianRequest();

}  // namespace orv::win32
