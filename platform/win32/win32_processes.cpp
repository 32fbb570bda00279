#include "platform/win32/win32_processes.h"

#include "platform/win32/win32_api.h"

#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32/win32_file_system.h"

namespace orv::win32 {

namespace {

constexpr wchar_t kGuardianSwitch[] = L"--guardian";

// The words after the program's own name on the command line. Only the
// guardian's switch and numbers are ever looked at, so plain splitting at
// blanks is enough; the program name may be quoted.
std::vector<std::wstring> ArgumentWords() {
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"') ++p;
        if (*p) ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t') ++p;
    }
    std::vector<std::wstring> words;
    for (;;) {
        while (*p == L' ' || *p == L'\t') ++p;
        if (!*p) return words;
        const wchar_t* start = p;
        while (*p && *p != L' ' && *p != L'\t') ++p;
        words.emplace_back(start, p);
    }
}

bool ParseNumber(const std::wstring& word, unsigned long long& value) {
    if (word.empty() || word.size() > 20) return false;
    value = 0;
    for (const wchar_t c : word) {
        if (c < L'0' || c > L'9') return false;
        value = value * 10 + static_cast<unsigned long long>(c - L'0');
    }
    return true;
}

// Creates the guardian with only `inherit` handed down to it; returns its
// process handle.
UniqueKernelHandle CreateGuardian(const std::wstring& exe, std::wstring commandLine, HANDLE inherit) {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<unsigned char> storage(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    STARTUPINFOEXW startup{};
    // A program that opens no window would otherwise show the busy pointer
    // for a few seconds after it starts.
    startup.StartupInfo.dwFlags = STARTF_FORCEOFFFEEDBACK;
    bool haveList = size > 0 && InitializeProcThreadAttributeList(list, 1, 0, &size);
    if (haveList) {
        if (UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &inherit, sizeof inherit, nullptr,
                                      nullptr)) {
            startup.lpAttributeList = list;
        } else {
            DeleteProcThreadAttributeList(list);
            haveList = false;
        }
    }
    startup.StartupInfo.cb = haveList ? sizeof startup : sizeof startup.StartupInfo;
    PROCESS_INFORMATION info{};
    const DWORD flags = haveList ? EXTENDED_STARTUPINFO_PRESENT : 0;
    const BOOL ok = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                                   &startup.StartupInfo, &info);
    if (haveList) DeleteProcThreadAttributeList(list);
    if (!ok) return UniqueKernelHandle();
    CloseHandle(info.hThread);
    return UniqueKernelHandle(info.hProcess);
}

}  // namespace

uint32_t Win32Processes::CurrentProcessId() { return GetCurrentProcessId(); }

bool Win32Processes::StartGuardian() {
    const std::wstring exe = ExecutablePath();
    if (exe.empty()) return false;
    HANDLE self = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                         SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, TRUE, 0))
        return false;
    const std::wstring commandLine = L"\"" + exe + L"\" " + kGuardianSwitch + L" " +
                                     std::to_wstring(GetCurrentProcessId()) + L" " +
                                     std::to_wstring(reinterpret_cast<uintptr_t>(self));
    UniqueKernelHandle started = CreateGuardian(exe, commandLine, self);
    // The guardian holds its own copy now.
    CloseHandle(self);
    if (!started) return false;
    guardian_ = std::move(started);
    return true;
}

bool Win32Processes::GuardianRunning() {
    return guardian_ && WaitForSingleObject(guardian_.Get(), 0) == WAIT_TIMEOUT;
}

Win32WatchedProcess::Win32WatchedProcess(uint32_t processId, uintptr_t inheritedHandle) : processId_(processId) {
    const HANDLE inherited = reinterpret_cast<HANDLE>(inheritedHandle);
    // Trusted only when it is the very process named: a handle number of the
    // command line may be anything.
    if (inherited && GetProcessId(inherited) == processId) handle_ = inherited;
    else handle_ = OpenProcess(SYNCHRONIZE, FALSE, processId);
}

Win32WatchedProcess::~Win32WatchedProcess() {
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

void Win32WatchedProcess::WaitForEnd() {
    // Without a handle the process has already gone.
    if (handle_) WaitForSingleObject(static_cast<HANDLE>(handle_), INFINITE);
}

void Win32WatchedProcess::Pause(uint32_t ms) { ::Sleep(ms); }

GuardianRequest ReadGuardianRequest() {
    const std::vector<std::wstring> words = ArgumentWords();
    if (words.empty() || words[0] != kGuardianSwitch) return {};
    unsigned long long processId = 0, handle = 0;
    if (words.size() != 3 || !ParseNumber(words[1], processId) || !ParseNumber(words[2], handle) ||
        processId == 0 || processId > 0xFFFFFFFFull)
        return {.asked = true};
    return {.asked = true, .valid = true, .processId = static_cast<uint32_t>(processId),
            .inheritedHandle = static_cast<uintptr_t>(handle)};
}

}  // namespace orv::win32
