#include "platform/win32/win32_processes.h"

#include "platform/win32/win32_api.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32/win32_file_system.h"

namespace orv::win32 {

namespace {

constexpr wchar_t kGuardianSwitch[] = L"--guardian";
// The shared journal's section: a length (uint32) and the text. Room for
// some 30000 windows; a longer text is not shared (the file still is).
constexpr size_t kSectionSize = 4u << 20;
constexpr size_t kSectionHeader = sizeof(uint32_t);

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
UniqueKernelHandle CreateGuardian(const std::wstring& exe, std::wstring commandLine, std::vector<HANDLE> inherit) {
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
        if (UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherit.data(),
                                      inherit.size() * sizeof(HANDLE), nullptr, nullptr)) {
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

Win32Processes::~Win32Processes() {
    if (view_) UnmapViewOfFile(view_);
}

bool Win32Processes::MakeSection() {
    if (view_) return true;
    section_ = UniqueKernelHandle(
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(kSectionSize), nullptr));
    if (!section_) return false;
    view_ = MapViewOfFile(section_.Get(), FILE_MAP_WRITE, 0, 0, kSectionSize);
    if (!view_) section_.Reset();
    return view_ != nullptr;
}

void Win32Processes::ShareJournal(const std::string& text) {
    if (!MakeSection()) return;
    auto* bytes = static_cast<unsigned char*>(view_);
    // The length last: a text cut by a kill mid-copy fails the journal's own
    // checksum, and the guardian then goes by the file.
    const uint32_t none = 0;
    std::memcpy(bytes, &none, kSectionHeader);
    if (text.size() > kSectionSize - kSectionHeader) return;
    std::memcpy(bytes + kSectionHeader, text.data(), text.size());
    const auto length = static_cast<uint32_t>(text.size());
    std::memcpy(bytes, &length, kSectionHeader);
}

bool Win32Processes::StartGuardian() {
    const std::wstring exe = ExecutablePath();
    if (exe.empty()) return false;
    HANDLE self = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                         SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, TRUE, 0))
        return false;
    std::vector<HANDLE> inherit{self};
    // Read-only for the guardian.
    HANDLE section = nullptr;
    if (MakeSection() && DuplicateHandle(GetCurrentProcess(), section_.Get(), GetCurrentProcess(), &section,
                                         FILE_MAP_READ, TRUE, 0))
        inherit.push_back(section);
    std::wstring commandLine = L"\"" + exe + L"\" " + kGuardianSwitch + L" " +
                               std::to_wstring(GetCurrentProcessId()) + L" " +
                               std::to_wstring(reinterpret_cast<uintptr_t>(self));
    if (section) commandLine += L" " + std::to_wstring(reinterpret_cast<uintptr_t>(section));
    UniqueKernelHandle started = CreateGuardian(exe, commandLine, inherit);
    // The guardian holds its own copies now.
    CloseHandle(self);
    if (section) CloseHandle(section);
    if (!started) return false;
    guardian_ = std::move(started);
    return true;
}

bool Win32Processes::GuardianRunning() {
    return guardian_ && WaitForSingleObject(guardian_.Get(), 0) == WAIT_TIMEOUT;
}

Win32WatchedProcess::Win32WatchedProcess(uint32_t processId, uintptr_t inheritedHandle, uintptr_t sharedSection)
    : processId_(processId), section_(reinterpret_cast<HANDLE>(sharedSection)) {
    const HANDLE inherited = reinterpret_cast<HANDLE>(inheritedHandle);
    // Trusted only when it is the very process named: a handle number of the
    // command line may be anything.
    if (inherited && GetProcessId(inherited) == processId) handle_ = inherited;
    else handle_ = OpenProcess(SYNCHRONIZE, FALSE, processId);
}

Win32WatchedProcess::~Win32WatchedProcess() {
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
    if (section_) CloseHandle(static_cast<HANDLE>(section_));
}

std::string Win32WatchedProcess::SharedJournal() {
    // A number from the command line: whatever it names, only a readable
    // section of the expected size is read, and the journal's checksum
    // decides the rest.
    if (!section_) return {};
    const void* view = MapViewOfFile(static_cast<HANDLE>(section_), FILE_MAP_READ, 0, 0, 0);
    if (!view) return {};
    std::string text;
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(view, &region, sizeof region) == sizeof region && region.RegionSize >= kSectionHeader) {
        const auto* bytes = static_cast<const unsigned char*>(view);
        uint32_t length = 0;
        std::memcpy(&length, bytes, kSectionHeader);
        if (length <= region.RegionSize - kSectionHeader)
            text.assign(reinterpret_cast<const char*>(bytes + kSectionHeader), length);
    }
    UnmapViewOfFile(view);
    return text;
}

void Win32WatchedProcess::WaitForEnd() {
    // Without a handle the process has already gone.
    if (handle_) WaitForSingleObject(static_cast<HANDLE>(handle_), INFINITE);
}

void Win32WatchedProcess::Pause(uint32_t ms) { ::Sleep(ms); }

GuardianRequest ReadGuardianRequest() {
    const std::vector<std::wstring> words = ArgumentWords();
    if (words.empty() || words[0] != kGuardianSwitch) return {};
    unsigned long long processId = 0, handle = 0, section = 0;
    if ((words.size() != 3 && words.size() != 4) || !ParseNumber(words[1], processId) ||
        !ParseNumber(words[2], handle) || (words.size() == 4 && !ParseNumber(words[3], section)) || processId == 0 ||
        processId > 0xFFFFFFFFull)
        return {.asked = true};
    return {.asked = true, .valid = true, .processId = static_cast<uint32_t>(processId),
            .inheritedHandle = static_cast<uintptr_t>(handle), .sharedSection = static_cast<uintptr_t>(section)};
}

}  // namespace orv::win32
