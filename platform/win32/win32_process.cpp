#include "platform/win32/win32_process.h"

#include "platform/win32/win32_api.h"
#include <tlhelp32.h>

#include <vector>

#include "platform/win32/win32_convert.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_system_library.h"

namespace orv::win32 {

namespace {

using EnumProcessModulesFn = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, LPDWORD);
using GetModuleBaseNameFn = DWORD(WINAPI*)(HANDLE, HMODULE, LPWSTR, DWORD);
using SnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
using ProcessWalkFn = BOOL(WINAPI*)(HANDLE, LPPROCESSENTRY32W);

template <typename Fn>
Fn As(void* p) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(p));
}

// A null module gives a null pointer, so a failed load and a missing export look the same to the
// Has checks.
void* Lookup(HMODULE module, const char* name) {
    return module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
}

}  // namespace

ProcessNames::ProcessNames() {
    if (HMODULE psapi = LoadSystemLibrary(L"psapi.dll")) {
        psapi_ = psapi;
        enumModules_ = Lookup(psapi, "EnumProcessModules");
        moduleBaseName_ = Lookup(psapi, "GetModuleBaseNameW");
    }
    // This handle adds no reference to kernel32, so the destructor has only psapi_ to free.
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    snapshot_ = Lookup(kernel, "CreateToolhelp32Snapshot");
    first_ = Lookup(kernel, "Process32FirstW");
    next_ = Lookup(kernel, "Process32NextW");
}

ProcessNames::~ProcessNames() {
    if (psapi_) FreeLibrary(static_cast<HMODULE>(psapi_));
}

std::string ProcessNames::ByToolhelp(uint32_t processId) const {
    if (!HasToolhelp()) return {};
    const UniqueKernelHandle snapshot(As<SnapshotFn>(snapshot_)(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return {};
    const HANDLE snap = snapshot.Get();
    std::string name;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL ok = As<ProcessWalkFn>(first_)(snap, &entry); ok; ok = As<ProcessWalkFn>(next_)(snap, &entry)) {
        if (entry.th32ProcessID == processId) {
            name = Narrow(entry.szExeFile, wcsnlen(entry.szExeFile, MAX_PATH));
            break;
        }
    }
    return name;
}

std::string ProcessNames::ByPsapi(uint32_t processId) const {
    // This also skips the limited-right fallback below, which itself needs no PSAPI function.
    if (!HasPsapi()) return {};
    std::string name;
    if (const UniqueKernelHandle owned{OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId)}) {
        const HANDLE process = owned.Get();
        // Only the first entry is used, so a process with more than 1024 modules still gets its
        // name.
        std::vector<HMODULE> modules(1024);
        DWORD needed = 0;
        if (As<EnumProcessModulesFn>(enumModules_)(process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                                                  &needed) &&
            needed >= sizeof(HMODULE)) {
            wchar_t buffer[MAX_PATH];
            const DWORD n = As<GetModuleBaseNameFn>(moduleBaseName_)(process, modules[0], buffer, MAX_PATH);
            if (n > 0) name = Narrow(buffer, n);
        }
    }
    if (!name.empty()) return name;
    // A process of another user or a protected one refuses VM_READ; its image
    // name is still readable with the limited right.
    const UniqueKernelHandle limited(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!limited) return {};
    wchar_t path[MAX_PATH * 2];
    // Goes in as the capacity in characters and comes back as the length without the final zero.
    DWORD size = MAX_PATH * 2;
    if (QueryFullProcessImageNameW(limited.Get(), 0, path, &size) && size > 0) {
        std::wstring full(path, size);
        // For C:\Apps\tool.exe the last separator is at 7, and the text from 8 on is tool.exe.
        const size_t slash = full.find_last_of(L"\\/");
        name = Narrow(slash == std::wstring::npos ? full : full.substr(slash + 1));
    }
    return name;
}

uint64_t ProcessNames::StartTime(uint32_t processId) const {
    // The limited right is enough and is granted for other users' processes
    // too; systems before it know only the full query right.
    UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) process = UniqueKernelHandle(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId));
    if (!process) return 0;
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process.Get(), &created, &exited, &kernel, &user)) return 0;
    return (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

}  // namespace orv::win32
