/*
 * Exercises the file helpers on real temporary folders: vetting names, joining paths, replacing
 * files atomically, and reading, measuring, creating and deleting. Failures are provoked through
 * the operating system, with a size limit, folder permissions and missing paths. After a failed
 * write the tests look at the old contents and at the folder listing, since an atomic write has to
 * leave both as they were. Results convert to bool, and the error text has to name the path.
 */
#include "engine/Files.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::Files;
using gatebeat::test::TempDir;

namespace {

// Every entry of a folder, so a test can tell that no temporary file was left behind.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to make the lists
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Files, SafeFileNameAcceptsPlainNamesOnly) {
    using namespace std::string_literals;
    // The name is a std::string so that a case can hold an embedded NUL; a plain C string would
    // end there and look like an ordinary name.
    struct Case { std::string name; bool accepted; };
    // Dots are refused only when the whole name is "." or "..", so "..." and "a..b" pass.
    // Backslashes and control characters are refused even though POSIX allows them in names. The
    // length limit is 255, with 256 being the first length refused.
    const Case cases[] = {
        {"song.mp3", true},
        {"B\xC3\xA0i h\xC3\xA1t - Ca s\xC4\xA9.mp3", true},  // UTF-8 song name with spaces
        {".hidden", true},
        {"a..b", true},
        {"...", true},
        {"-rf", true},
        {std::string(255, 'x'), true},
        {"", false},
        {".", false},
        {"..", false},
        {"../prefs.db", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"dir/", false},
        {"..\\..\\x", false},
        {"a\\b", false},
        {"nul\0after"s, false},
        {"tab\there", false},
        {"line\nbreak", false},
        {"del\x7f", false},
        {std::string(256, 'x'), false},
    };
    for (const Case& c : cases) {
        auto safe = Files::SafeFileName(c.name);
        EXPECT_EQ(safe.has_value(), c.accepted) << "name: " << c.name;
        if (safe) {
            // An accepted name comes back unchanged; bad names are rejected, not repaired.
            EXPECT_EQ(*safe, c.name);
        }
    }
}

TEST(Files, SafeJoinStaysInsideTheFolder) {
    // A slash is added only when the folder does not already end in one, so "/data" and "/data/"
    // give the same path.
    EXPECT_EQ(Files::SafeJoin("/data", "a.txt"), "/data/a.txt");
    EXPECT_EQ(Files::SafeJoin("/data/", "a.txt"), "/data/a.txt");
    EXPECT_EQ(Files::SafeJoin("/", "a.txt"), "/a.txt");
    EXPECT_EQ(Files::SafeJoin("rel", "a.txt"), "rel/a.txt");
    EXPECT_FALSE(Files::SafeJoin("", "a.txt"));
    // "x/../../y" climbs out only after its first part; it is refused like any other name with a
    // slash in it.
    for (const char* hostile : {"..", "../x", "x/../../y", "/abs", ""}) EXPECT_FALSE(Files::SafeJoin("/data", hostile)) << hostile;
}

TEST(Files, WriteThenReadKeepsEveryByteAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.file("blob.bin");
    // The length is explicit because the text begins with a NUL, where construction from a bare
    // pointer would stop with an empty string. The 16 bytes are 15 characters and the literal's
    // closing NUL. The line-ending bytes would reveal any text-mode translation.
    const std::string bytes("\0\x01\xff text \n\r\0end", 16);
    ASSERT_TRUE(Files::WriteFileAtomic(path, bytes));
    ASSERT_TRUE(Files::WriteFileAtomic(path, bytes + bytes));  // replacing an existing file
    auto read = Files::ReadFile(path);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.data, bytes + bytes);
    EXPECT_EQ(Files::FileSize(path), bytes.size() * 2);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"blob.bin"});

    ASSERT_TRUE(Files::WriteFileAtomic(path, ""));
    EXPECT_EQ(Files::FileSize(path), 0u);
    // An empty file reads successfully, so success has to be judged by the result and not by
    // whether there is data.
    EXPECT_TRUE(Files::ReadFile(path));
}

TEST(Files, LongNameStillGetsATemporaryFile) {
    TempDir dir;
    // 255 is the usual limit for a file name, so a temporary name made by adding a suffix to this
    // one would be too long to create.
    const std::string path = dir.file(std::string(255, 'n'));
    ASSERT_TRUE(Files::WriteFileAtomic(path, "x"));
    EXPECT_EQ(Files::ReadFile(path).data, "x");
}

TEST(Files, FailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const std::string path = dir.file("save.json");
    ASSERT_TRUE(Files::WriteFileAtomic(path, "old contents"));

    // A file-size limit makes the write fail part-way, as a full disk would; it holds for root too.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignoring it turns
    // the event into an ordinary write error.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered, because an ordinary process may not raise a hard limit
    // again. The 64 KiB write below is far beyond these 1024 bytes.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto status = Files::WriteFileAtomic(path, std::string(64 * 1024, 'n'));
    // Restored before the checks, so that the limit does not reach files written by the rest of
    // the run.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find(path), std::string::npos) << status.error;
    EXPECT_EQ(Files::ReadFile(path).data, "old contents");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"save.json"});
}

// Permissions do not hold back root, so this runs only for an ordinary account.
TEST(Files, WriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    TempDir dir;
    const std::string path = dir.file("save.json");
    ASSERT_TRUE(Files::WriteFileAtomic(path, "old contents"));
    // Removes write permission from the folder, not from the file: creating or renaming an entry
    // needs a writable folder. It is granted again before the checks so that the folder can be
    // cleaned up.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    auto status = Files::WriteFileAtomic(path, "new contents");
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_FALSE(status);
    EXPECT_EQ(Files::ReadFile(path).data, "old contents");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"save.json"});
}

TEST(Files, ErrorsNameThePathAndTheReason) {
    TempDir dir;
    // The parent folder does not exist, and writing does not create it.
    const std::string missingFolder = dir.file("nope/file.txt");
    auto write = Files::WriteFileAtomic(missingFolder, "x");
    EXPECT_FALSE(write);
    EXPECT_NE(write.error.find(missingFolder), std::string::npos) << write.error;

    auto missing = Files::ReadFile(dir.file("missing.txt"));
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.data.empty());
    EXPECT_NE(missing.error.find("missing.txt"), std::string::npos) << missing.error;

    // POSIX can open a folder for reading and fail only at the read, so this case needs an error
    // that says what the path is.
    auto folder = Files::ReadFile(dir.path());
    EXPECT_FALSE(folder);
    EXPECT_NE(folder.error.find("folder"), std::string::npos) << folder.error;

    // Writing over a folder fails and keeps the folder.
    ASSERT_TRUE(Files::CreateDirectories(dir.file("sub")));
    EXPECT_FALSE(Files::WriteFileAtomic(dir.file("sub"), "x"));
    EXPECT_TRUE(Files::DirectoryExists(dir.file("sub")));
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"sub"});
}

TEST(Files, ExistsDeleteCreateAndSize) {
    TempDir dir;
    const std::string file = dir.file("a.txt");
    EXPECT_FALSE(Files::FileExists(file));
    // A missing file has no size, which is distinct from a size of 0.
    EXPECT_FALSE(Files::FileSize(file));
    EXPECT_TRUE(Files::DeleteFile(file)) << "a missing file counts as removed";

    ASSERT_TRUE(Files::WriteFileAtomic(file, "abc"));
    EXPECT_TRUE(Files::FileExists(file));
    EXPECT_EQ(Files::FileSize(file), 3u);
    EXPECT_TRUE(Files::DeleteFile(file));
    EXPECT_FALSE(Files::FileExists(file));

    const std::string nested = dir.file("x/y/z");
    EXPECT_TRUE(Files::CreateDirectories(nested));
    EXPECT_TRUE(Files::CreateDirectories(nested)) << "an existing folder is fine";
    EXPECT_TRUE(Files::DirectoryExists(nested));
    EXPECT_FALSE(Files::FileExists(nested));
    EXPECT_FALSE(Files::FileSize(nested));
    // DeleteFile refuses a folder and leaves it in place, unlike a missing path, which counts as
    // success.
    EXPECT_FALSE(Files::DeleteFile(dir.file("x")));
    EXPECT_TRUE(Files::DirectoryExists(dir.file("x")));

    ASSERT_TRUE(Files::WriteFileAtomic(dir.file("plain"), "f"));
    // A plain file stands where a parent folder would have to be, so nothing can be created below
    // it.
    EXPECT_FALSE(Files::CreateDirectories(dir.file("plain/sub")));
    EXPECT_FALSE(Files::CreateDirectories(""));
}
