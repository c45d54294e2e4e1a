// engine/Files.h — safe file names and plain file access.
//
// What it is: the one place where the game turns outside text into a path and where it reads and
// writes whole files. Every path built from text the game did not write itself (catalog file names,
// downloaded names, own-song names) goes through SafeFileName/SafeJoin.
//
// Guarantees:
// - SafeFileName accepts a plain file name only: not empty, not "." or "..", no '/', no '\\', no NUL
//   or other control character (bytes 0x01-0x1F and 0x7F), at most 255 bytes. Anything else is
//   rejected, never "cleaned up", so two different hostile names can never land on one file.
// - SafeJoin(folder, name) is folder + "/" + name for an accepted name, so the result always lies
//   directly inside folder.
// - WriteFileAtomic writes a temporary file in the same folder, flushes it to disk, then renames it
//   over the target. The target is either its old contents or the new ones, never a mix, even when
//   the process is killed or the disk fills up; on failure the temporary file is removed and the
//   old file is left as it was.
// - Nothing here throws or logs: failures come back as a result with a message that names the path
//   and the reason, and the caller decides how loud to be.
//
// Not done here: creating the parent folder of a write (call CreateDirectories first), following
// the game's folders (see Paths.h), text decoding (files are bytes, held in std::string).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Outcome of an operation that returns nothing else.
struct FileStatus {
    bool ok = false;
    std::string error;  // empty when ok
    explicit operator bool() const { return ok; }
};

// Outcome of a read: the whole file's bytes, or why not.
struct FileRead {
    bool ok = false;
    std::string data;   // the file's bytes (may hold NULs); empty on failure
    std::string error;  // empty when ok
    explicit operator bool() const { return ok; }
};

class Files {
public:
    // The name itself when it is a plain file name (rules above), otherwise nullopt.
    static std::optional<std::string> SafeFileName(std::string_view name);
    // folder + "/" + name when name is a plain file name and folder is not empty, otherwise nullopt.
    // A trailing '/' on folder is not doubled.
    static std::optional<std::string> SafeJoin(std::string_view folder, std::string_view name);

    static FileRead ReadFile(const std::string& path);
    static FileStatus WriteFileAtomic(const std::string& path, std::string_view bytes);

    // True for a regular file (or a link to one); false for folders and anything missing.
    static bool FileExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Removes a file. A file that is already missing counts as removed.
    static FileStatus DeleteFile(const std::string& path);
    // Creates the folder and any missing parents; an existing folder is fine.
    static FileStatus CreateDirectories(const std::string& path);
    // Size in bytes of a regular file, nullopt when missing or not a regular file.
    static std::optional<std::uint64_t> FileSize(const std::string& path);
};

}  // namespace engine
