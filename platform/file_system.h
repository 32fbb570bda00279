#pragma once
#include <string>

namespace orv {

// How a safe replace ended. CannotOpen: the file or its folder cannot be
// written at all (read-only, locked, no access); WriteFailed: writing went
// wrong once it had begun (a full disk). Either way the old file is kept.
enum class SaveOutcome { Saved, CannotOpen, WriteFailed };

// Files of the program's folder. Paths are UTF-8; names are joined to the
// folder with JoinPath, so the logic never builds a separator itself.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The folder that holds the executable.
    virtual std::string ProgramFolder() = 0;
    virtual std::string JoinPath(const std::string& folder, const std::string& name) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool IsReadOnly(const std::string& path) = 0;
    // Whole-file reads and writes of raw bytes.
    virtual bool ReadFile(const std::string& path, std::string& bytes) = 0;
    virtual bool WriteFile(const std::string& path, const std::string& bytes) = 0;
    // Writes beside the target and replaces it only once the new file is
    // complete, so a failure half-way leaves the old file as it was.
    virtual bool ReplaceFile(const std::string& path, const std::string& bytes) = 0;
    // ReplaceFile, telling why it failed.
    virtual SaveOutcome SaveFile(const std::string& path, const std::string& bytes) {
        return ReplaceFile(path, bytes) ? SaveOutcome::Saved : SaveOutcome::WriteFailed;
    }
    // Gives a file a new name, also a read-only one. An existing `to` is
    // replaced only by a move that succeeds; when the move fails, both files
    // stay as they were.
    virtual bool RenameFile(const std::string& /*from*/, const std::string& /*to*/) { return false; }
    // ReplaceFile for a file that means something only while the system runs:
    // the new file is not forced to the disk first. The end of the process
    // cannot lose it; a crash of the whole system can, after which it would
    // be worthless anyway.
    virtual bool ReplaceFileUnforced(const std::string& path, const std::string& bytes) { return ReplaceFile(path, bytes); }
    virtual bool CopyFile(const std::string& from, const std::string& to) = 0;
    virtual bool DeleteFile(const std::string& path) = 0;
};

}  // namespace orv
