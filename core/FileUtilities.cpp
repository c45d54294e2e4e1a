/*
 * Turns caller paths into full paths and does whole-file reads, writes, listings and deletes on
 * them, plus optional encryption of text with one process-wide key. The calls that touch the disk
 * go through Resolve first, and a nullopt from it ends the call before any disk access. Both save
 * calls then share Write, which makes the parent folder before the atomic write. Encoding is
 * separate from file access: SaveFile and LoadFile do not encrypt or decrypt, so a caller wanting
 * that uses EncodeData and DecodeData itself.
 */
#include "core/FileUtilities.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/Encryption.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/Paths.h"

#ifndef GATEBEAT_KEY_CIPHER
#define GATEBEAT_KEY_CIPHER ""
#endif

namespace Melvaran::Utils {
namespace {

// The key lives in a function-local static, built on the first call, so code running during static
// initialisation can already use it. Callers get a mutable reference, which is how
// SetEncyptGameKey replaces the key.
std::string& GameKey() {
    static std::string key = GATEBEAT_KEY_CIPHER;
    return key;
}

bool HasNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

// A relative path stays inside the writable folder: not absolute, no ".." segment.
bool IsInsideRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || HasNul(path)) return false;
    std::size_t start = 0;
    // Whole segments are compared, so "a..b" passes while "cache/../x" is refused at its second
    // segment. The bound includes path.size() because a trailing slash leaves one empty last
    // segment; substr accepts that start, but a larger one would throw.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// The full path for a call, or nullopt (refusals are logged).
std::optional<std::string> Resolve(std::string_view path, bool isAbsolute) {
    if (path.empty()) return std::nullopt;
    if (isAbsolute) {
        if (HasNul(path)) {
            engine::Debug::LogWarning("FileUtilities: refused a path with a NUL byte");
            return std::nullopt;
        }
        return std::string(path);
    }
    if (!IsInsideRelative(path)) {
        // The logged text stops before the first NUL; without one, find gives npos and substr
        // keeps the whole path.
        engine::Debug::LogWarning("FileUtilities: refused a path outside the writable folder: " +
                                  std::string(path.substr(0, path.find('\0'))));
        return std::nullopt;
    }
    return FileUtilities::GetWritablePath(path);
}

// No slash gives an empty parent, which EnsureParent takes as nothing to create; "/a.txt" gives
// "/" and "/a/b.txt" gives "/a".
std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool EnsureParent(const std::string& fullPath) {
    const std::string parent = ParentOf(fullPath);
    if (parent.empty() || engine::Files::DirectoryExists(parent)) return true;
    engine::FileStatus made = engine::Files::CreateDirectories(parent);
    if (!made) engine::Debug::LogError("FileUtilities: " + made.error);
    return made.ok;
}

std::optional<std::string> Write(std::string_view bytes, const std::string& fullPath) {
    if (!EnsureParent(fullPath)) return std::nullopt;
    engine::FileStatus written = engine::Files::WriteFileAtomic(fullPath, bytes);
    if (!written) {
        engine::Debug::LogError("FileUtilities: " + written.error);
        return std::nullopt;
    }
    return fullPath;
}

}  // namespace

const std::string& FileUtilities::ENCYPT_GAME_KEY() { return GameKey(); }
void FileUtilities::SetEncyptGameKey(std::string key) { GameKey() = std::move(key); }

std::string FileUtilities::EncodeData(std::string_view text) {
    if (!IS_ENCYPT_GAME) return std::string(text);
    return Encryption::Encrypt(text, GameKey());
}

std::string FileUtilities::DecodeData(std::string_view text) {
    if (!IS_ENCYPT_GAME) return std::string(text);
    bool ok = false;
    const Encryption::ResultCallback outcome = [&ok](bool success) { ok = success; };
    // The outcome arrives through the callback, so it counts only if that has run by the time
    // Decrypt returns; ok starts false, so no report is treated as a failure and the input comes
    // back.
    std::string opened = Encryption::Decrypt(text, GameKey(), outcome);
    return ok ? opened : std::string(text);
}

std::string FileUtilities::GetWritableFolder() { return engine::Paths::persistentDataPath(); }

std::string FileUtilities::GetWritablePath(std::string_view relative) {
    return GetWritableFolder() + "/" + std::string(relative);
}

bool FileUtilities::CreateDirectory(std::string_view folder) {
    std::optional<std::string> full = Resolve(folder, false);
    if (!full) return false;
    if (engine::Files::DirectoryExists(*full)) return true;
    engine::FileStatus made = engine::Files::CreateDirectories(*full);
    if (!made) engine::Debug::LogError("FileUtilities: " + made.error);
    return made.ok;
}

std::optional<std::string> FileUtilities::LoadFile(std::string_view path, bool isAbsolute) {
    std::optional<std::string> full = Resolve(path, isAbsolute);
    if (!full || !engine::Files::FileExists(*full)) return std::nullopt;
    engine::FileRead read = engine::Files::ReadFile(*full);
    if (!read) {
        engine::Debug::LogError("FileUtilities: " + read.error);
        return std::nullopt;
    }
    // The data is a member, not a local variable, so without the move the return would copy the
    // whole content.
    return std::move(read.data);
}

std::optional<std::vector<std::string>> FileUtilities::GetFiles(std::string_view directory, bool isAbsolute) {
    std::optional<std::string> full = Resolve(directory, isAbsolute);
    if (!full || !engine::Files::DirectoryExists(*full)) return std::nullopt;
    std::vector<std::string> files;
    std::error_code error;
    std::filesystem::directory_iterator it(*full, error), end;
    for (; !error && it != end; it.increment(error)) {
        // A separate code, so an entry whose type cannot be read is skipped without ending the
        // listing.
        std::error_code kindError;
        if (it->is_regular_file(kindError)) files.push_back(*full + "/" + it->path().filename().string());
    }
    // A failure part-way drops the names gathered so far, so a partial list is not returned as a
    // complete one.
    if (error) {
        engine::Debug::LogError("FileUtilities: cannot list " + *full + ": " + error.message());
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool FileUtilities::IsFileExist(std::string_view path, bool isAbsolute) {
    std::optional<std::string> full = Resolve(path, isAbsolute);
    if (!full) return false;
    // The result is ignored: a folder that could not be made is logged there, and the check below
    // still gives the answer.
    EnsureParent(*full);
    return engine::Files::FileExists(*full);
}

std::optional<std::string> FileUtilities::SaveFile(std::string_view bytes, std::string_view path, bool isAbsolute,
                                                   bool) {
    std::optional<std::string> full = Resolve(path, isAbsolute);
    if (!full) return std::nullopt;
    return Write(bytes, *full);
}

std::optional<std::string> FileUtilities::SaveFileOtherThread(std::string_view bytes, std::string_view absolutePath) {
    std::optional<std::string> full = Resolve(absolutePath, true);
    if (!full) return std::nullopt;
    return Write(bytes, *full);
}

bool FileUtilities::DeleteFile(std::string_view path, bool isAbsolute) {
    std::optional<std::string> full = Resolve(path, isAbsolute);
    if (!full || !engine::Files::FileExists(*full)) return false;
    engine::FileStatus removed = engine::Files::DeleteFile(*full);
    if (!removed) engine::Debug::LogError("FileUtilities: " + removed.error);
    return removed.ok;
}

}  // namespace Melvaran::Utils
