#pragma once
// Executable names of other processes, through Toolhelp (kernel32) or PSAPI.
#include <cstdint>
#include <string>

namespace orv::win32 {

class ProcessNames {
public:
    ProcessNames();
    ~ProcessNames();
    ProcessNames(const ProcessNames&) = delete;
    ProcessNames& operator=(const ProcessNames&) = delete;

    bool HasPsapi() const { return enumModules_ && moduleBaseName_; }
    bool HasToolhelp() const { return snapshot_ && first_ && next_; }
    // The executable's file name as the walk reports it; empty when unknown.
    std::string ByToolhelp(uint32_t processId) const;
    // The base name of the process's first module; empty when unknown.
    std::string ByPsapi(uint32_t processId) const;
    // The process's creation time as a file time; 0 when unknown.
    uint64_t StartTime(uint32_t processId) const;

private:
    void* psapi_ = nullptr;  // HMODULE, loaded from the system folder only
    void* enumModules_ = nullptr;
    void* moduleBaseName_ = nullptr;
    void* snapshot_ = nullptr;
    void* first_ = nullptr;
    void* next_ = nullptr;
};

}  // namespace orv::win32
