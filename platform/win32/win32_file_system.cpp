#include "platform/win32/win32_file_system.h"

#include "platform/win32/win32_api.h"

#include <algorithm>

#include "platform/win32/win32_convert.h"
#include "platform/win32/win32_handles.h"

namespace orv::win32 {

namespace {

// The file could not be opened for writing, as opposed to failing later.
bool IsAccessError(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_WRITE_PROTECT || error == ERROR_PATH_NOT_FOUND;
}

// Writes every byte and, when asked, forces them to the disk before closing.
SaveOutcome WriteWhole(const std::wstring& path, const std::string& bytes, bool flush) {
    UniqueKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return IsAccessError(GetLastError()) ? SaveOutcome::CannotOpen : SaveOutcome::WriteFailed;
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        ok = ::WriteFile(file.Get(), bytes.data() + done, chunk, &written, nullptr) && written == chunk;
        done += written;
    }
    if (ok && flush) ok = FlushFileBuffers(file.Get());
    // A failed close can lose what was written: it counts.
    if (!CloseHandle(file.Release())) ok = false;
    return ok ? SaveOutcome::Saved : SaveOutcome::WriteFailed;
}

}  // namespace

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string Win32FileSystem::ProgramFolder() {
    const std::wstring path = ExecutablePath();
    const size_t slash = path.find_last_of(L"\\/");
    return Narrow(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
}

std::string Win32FileSystem::JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    const char last = folder.back();
    return last == '\\' || last == '/' ? folder + name : folder + "\\" + name;
}

bool Win32FileSystem::Exists(const std::string& path) {
    return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FileSystem::IsReadOnly(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool Win32FileSystem::ReadFile(const std::string& path, std::string& bytes) {
    const UniqueKernelHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file.Get(), &size) && size.QuadPart >= 0 && size.QuadPart < (1LL << 31);
    std::string data;
    if (ok) {
        data.resize(static_cast<size_t>(size.QuadPart));
        size_t done = 0;
        while (ok && done < data.size()) {
            DWORD got = 0;
            ok = ::ReadFile(file.Get(), data.data() + done, static_cast<DWORD>(data.size() - done), &got, nullptr) && got > 0;
            done += got;
        }
    }
    if (ok) bytes = std::move(data);
    return ok;
}

bool Win32FileSystem::WriteFile(const std::string& path, const std::string& bytes) {
    return WriteWhole(Widen(path), bytes, false) == SaveOutcome::Saved;
}

bool Win32FileSystem::ReplaceFile(const std::string& path, const std::string& bytes) {
    return SaveFile(path, bytes) == SaveOutcome::Saved;
}

SaveOutcome Win32FileSystem::SaveFile(const std::string& path, const std::string& bytes) {
    const std::wstring target = Widen(path);
    // A read-only file is one the user wants kept as it is. Windows refuses to
    // replace it anyway; say so here too, for systems that would not.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return SaveOutcome::CannotOpen;
    const std::wstring temporary = target + L".tmp";
    const SaveOutcome written = WriteWhole(temporary, bytes, true);
    if (written != SaveOutcome::Saved) {
        DeleteFileW(temporary.c_str());
        return written;
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // A target locked by another program cannot be opened, as far as the user is concerned.
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        return IsAccessError(error) ? SaveOutcome::CannotOpen : SaveOutcome::WriteFailed;
    }
    return SaveOutcome::Saved;
}

bool Win32FileSystem::RenameFile(const std::string& from, const std::string& to) {
    const std::wstring target = Widen(to);
    // A read-only target is kept, as Windows does (some systems would replace it).
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    // One rename: an existing target is replaced only when it succeeds.
    return MoveFileExW(Widen(from).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool Win32FileSystem::ReplaceFileUnforced(const std::string& path, const std::string& bytes) {
    const std::wstring target = Widen(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    // As ReplaceFile, without waiting for the disk: the rename alone makes
    // the switch from the old file to the new one whole.
    const std::wstring temporary = target + L".tmp";
    if (WriteWhole(temporary, bytes, false) != SaveOutcome::Saved ||
        !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

bool Win32FileSystem::CopyFile(const std::string& from, const std::string& to) {
    return CopyFileW(Widen(from).c_str(), Widen(to).c_str(), FALSE);
}

bool Win32FileSystem::DeleteFile(const std::string& path) { return DeleteFileW(Widen(path).c_str()); }

}  // namespace orv::win32
