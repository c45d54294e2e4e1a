/*
 * Turns outside names into paths and does whole-file reads, writes, deletes and checks with POSIX
 * calls. SafeJoin relies on SafeFileName, while the file operations take a path as given, so
 * outside text has to be joined first. Each call opens and closes its own descriptors; the one
 * thing shared between calls is the counter that keeps temporary names apart.
 */
#include "engine/Files.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr std::size_t kMaxFileNameBytes = 255;  // NAME_MAX on every file system we run on

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string Quote(std::string_view path) { return "'" + std::string(path) + "'"; }

FileStatus Fail(std::string message) { return FileStatus{false, std::move(message)}; }

// Splits "a/b/c.txt" into "a/b" and "c.txt"; a bare name has folder ".".
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        // For "/a.txt" the slash is at 0 and substr(0, 0) would give an empty folder, so the root
        // is named outright. A path such as "a/b/" leaves name empty, which WriteFileAtomic
        // refuses.
        folder = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

// Writes all of bytes, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view bytes, int& error) {
    // If 10 bytes are asked for and write takes 4, p moves on by 4 and the next call asks for the
    // other 6. Empty input skips the loop and succeeds.
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a finished rename survive a power loss. Some file systems refuse to sync a folder; the
// rename itself has already happened then, so that is not reported as a failure.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> Files::SafeFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxFileNameBytes) return std::nullopt;
    if (name == "." || name == "..") return std::nullopt;
    for (const char c : name) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character, hence the unsigned copy. NUL falls under the < 0x20 test.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return std::nullopt;
    }
    return std::string(name);
}

std::optional<std::string> Files::SafeJoin(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::nullopt;
    auto safe = SafeFileName(name);
    if (!safe) return std::nullopt;
    std::string joined(folder);
    if (joined.back() != '/') joined += '/';
    joined += *safe;
    return joined;
}

FileRead Files::ReadFile(const std::string& path) {
    FileRead result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = "cannot open " + Quote(path) + ": " + ErrnoText(errno);
        return result;
    }
    struct stat info {};
    // Checking the open descriptor, not the path, describes the very file the loop below reads,
    // even if the path is renamed meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(fd);
        result.error = "cannot read " + Quote(path) + ": " +
                       (S_ISDIR(info.st_mode) ? std::string("is a folder") : ErrnoText(error));
        return result;
    }
    std::string data;
    // The size is just a starting capacity; the loop reads until read returns 0, so a file that
    // grows meanwhile is still read to its end.
    data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = "cannot read " + Quote(path) + ": " + ErrnoText(errno);
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.ok = true;
    result.data = std::move(data);
    return result;
}

FileStatus Files::WriteFileAtomic(const std::string& path, std::string_view bytes) {
    std::string folder, name;
    SplitPath(path, folder, name);
    if (name.empty()) return Fail("cannot write " + Quote(path) + ": no file name");

    // The temporary name only has to be unique in the folder; its base is cut so a target name
    // near the length limit still leaves room for the suffix.
    static std::atomic<unsigned> counter{0};
    // Room is left within 255 bytes: 1 for the dot, 200 of the name, 5 for ".tmp-", ten digits of
    // process id, a dash and ten digits of counter make 227. The id separates processes, the
    // counter separates calls within one.
    const std::string tempName = "." + name.substr(0, 200) + ".tmp-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter.fetch_add(1));
    const std::string tempPath = (folder == "/" ? "/" : folder + "/") + tempName;

    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail("cannot write " + Quote(path) + ": " + ErrnoText(errno));

    int error = 0;
    bool ok = WriteAll(fd, bytes, error);
    // The data must reach the disk before the rename, or a power loss could leave the target name
    // on incomplete contents.
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    // close() is where some file systems report a deferred write failure (quota, network).
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        return Fail("cannot write " + Quote(path) + ": " + ErrnoText(error));
    }
    SyncFolder(folder);
    return FileStatus{true, {}};
}

bool Files::FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Files::DirectoryExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

FileStatus Files::DeleteFile(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself, so a link to a folder is unlinked while a real folder is
    // refused. If lstat fails, unlink below supplies the reason.
    if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return Fail("cannot delete " + Quote(path) + ": is a folder");
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return Fail("cannot delete " + Quote(path) + ": " + ErrnoText(errno));
    return FileStatus{true, {}};
}

FileStatus Files::CreateDirectories(const std::string& path) {
    if (path.empty()) return Fail("cannot create a folder with an empty path");
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return Fail("cannot create folder " + Quote(path) + ": " + ec.message());
    // create_directories also returns false for a folder that was already there, so its result is
    // ignored and this check decides.
    if (!DirectoryExists(path)) return Fail("cannot create folder " + Quote(path) + ": a file is in the way");
    return FileStatus{true, {}};
}

// An empty file gives 0, which differs from nullopt, so test the optional and not the number.
std::optional<std::uint64_t> Files::FileSize(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace engine
