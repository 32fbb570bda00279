/*
 * Gives the program its file operations through the wide Windows API, with paths as UTF-8. The
 * replacing saves write a sibling .tmp file and then rename it over the target, so a failed write
 * leaves the old file in place.
 */
#pragma once
#include <string>

#include "platform/file_system.h"

namespace orv::win32 {

// The full path of this program's exe, however long; empty when the system cannot say.
std::wstring ExecutablePath();

class Win32FileSystem : public FileSystem {
public:
    std::string ProgramFolder() override;
    std::string JoinPath(const std::string& folder, const std::string& name) override;
    bool Exists(const std::string& path) override;
    bool IsReadOnly(const std::string& path) override;
    // On failure `bytes` keeps its old content; files of 2 GiB or more are refused.
    bool ReadFile(const std::string& path, std::string& bytes) override;
    bool WriteFile(const std::string& path, const std::string& bytes) override;
    bool ReplaceFile(const std::string& path, const std::string& bytes) override;
    SaveOutcome SaveFile(const std::string& path, const std::string& bytes) override;
    bool RenameFile(const std::string& from, const std::string& to) override;
    bool ReplaceFileUnforced(const std::string& path, const std::string& bytes) override;
    bool CopyFile(const std::string& from, const std::string& to) override;
    bool DeleteFile(const std::string& path) override;
};

}  // namespace orv::win32
