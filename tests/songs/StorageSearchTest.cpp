// The search for the player's MP3 files and the browser's folder listing, on a folder tree made
// for each test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "songs/StorageSearch.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using gatebeat::test::TempDir;

// A file of `bytes` bytes (sparse: only its size matters to the search).
void MakeFile(const std::string& path, std::uintmax_t bytes) {
    fs::create_directories(fs::path(path).parent_path());
    { std::FILE* f = std::fopen(path.c_str(), "wb"); ASSERT_NE(f, nullptr); std::fclose(f); }
    fs::resize_file(path, bytes);
}

constexpr std::uintmax_t kBig = ownsong::kMinSongFileBytes + 1;

std::vector<std::string> Search(const std::vector<std::string>& roots, ownsong::SearchReport* report = nullptr) {
    std::atomic<bool> stop{false};
    std::vector<std::string> found;
    const ownsong::SearchReport r =
        ownsong::SearchMp3Files(roots, stop, [&found](const std::string& path) { found.push_back(path); });
    if (report) *report = r;
    return found;
}

TEST(StorageSearch, KeepsOnlyMp3FilesOverTwoMillionBytesOutsideAndroidFolders) {
    TempDir dir;
    const std::string music = dir.file("Music");
    MakeFile(music + "/a.mp3", kBig);
    MakeFile(music + "/b exact.mp3", ownsong::kMinSongFileBytes);  // exactly 2,000,000: not kept
    MakeFile(music + "/c small.mp3", 1000);
    MakeFile(music + "/D.MP3", kBig);                                // any casing of the extension
    MakeFile(music + "/e.mp3.txt", kBig);
    MakeFile(music + "/f.wav", kBig);
    MakeFile(music + "/Android/data/g.mp3", kBig);
    MakeFile(music + "/my Android songs/h.mp3", kBig);               // "Android" anywhere in the path
    MakeFile(music + "/sub/deeper/i.mp3", kBig);
    MakeFile(music + "/sub/j.mp3", kBig);

    std::atomic<bool> stop{false};
    std::vector<std::string> found;
    ownsong::SearchProgress progress;
    const ownsong::SearchReport report = ownsong::SearchMp3Files(
        {music}, stop, [&found](const std::string& path) { found.push_back(path); }, &progress);
    const std::vector<std::string> expected{music + "/D.MP3", music + "/a.mp3", music + "/sub/j.mp3",
                                            music + "/sub/deeper/i.mp3"};
    EXPECT_EQ(found, expected);
    // The two small MP3s are counted as left out; the counters a progress line reads agree.
    EXPECT_EQ(report.smallFiles, 2);
    EXPECT_EQ(progress.smallFiles.load(), 2);
    EXPECT_EQ(progress.folders.load(), 3);  // Music, sub and sub/deeper (the Android folders are never read)
}

TEST(StorageSearch, SkipsWhatItCannotReadAndNeverFollowsFolderLinks) {
    TempDir dir;
    const std::string music = dir.file("Music");
    MakeFile(music + "/song.mp3", kBig);
    MakeFile(music + "/locked/hidden.mp3", kBig);
    MakeFile(dir.file("elsewhere/linked.mp3"), kBig);
    fs::create_directory_symlink(music, music + "/loop");               // a loop back to the root
    fs::create_directory_symlink(dir.file("elsewhere"), music + "/out"); // a link out of the tree
    fs::create_symlink(music + "/song.mp3", music + "/song link.mp3");   // a link to a file is the file
    fs::permissions(music + "/locked", fs::perms::none);
    const bool root = ::geteuid() == 0;  // permissions do not stop the superuser

    ownsong::SearchReport report;
    const std::vector<std::string> found =
        Search({"SAF_PICK_FOLDER", dir.file("missing"), music + "/song.mp3", music}, &report);
    fs::permissions(music + "/locked", fs::perms::owner_all);

    std::vector<std::string> expected{music + "/song link.mp3", music + "/song.mp3"};
    if (root) expected.push_back(music + "/locked/hidden.mp3");
    EXPECT_EQ(found, expected);
    // The placeholder, the missing folder and the file given as a root, and the locked folder.
    EXPECT_EQ(report.skippedFolders, root ? 3 : 4);
    EXPECT_EQ(report.files, static_cast<int>(expected.size()));
}

TEST(StorageSearch, ARootInsideAnotherIsWalkedOnceAndEachPathReportedOnce) {
    TempDir dir;
    const std::string home = dir.file("home");
    MakeFile(home + "/Music/a.mp3", kBig);
    MakeFile(home + "/Downloads/b.mp3", kBig);
    EXPECT_EQ(Search({home + "/Music", home}), (std::vector<std::string>{home + "/Music/a.mp3", home + "/Downloads/b.mp3"}));
    EXPECT_EQ(Search({home, home + "/Music/"}), (std::vector<std::string>{home + "/Downloads/b.mp3", home + "/Music/a.mp3"}));
    EXPECT_EQ(Search({home + "/Music", home + "/Music"}), (std::vector<std::string>{home + "/Music/a.mp3"}));
}

TEST(StorageSearch, AStopRequestEndsTheWalk) {
    TempDir dir;
    for (int i = 0; i < 20; ++i) MakeFile(dir.file("m/" + std::to_string(100 + i) + ".mp3"), kBig);
    std::atomic<bool> stop{false};
    int seen = 0;
    ownsong::SearchMp3Files({dir.file("m")}, stop, [&](const std::string&) {
        if (++seen == 3) stop = true;
    });
    EXPECT_EQ(seen, 3);
}

TEST(StorageSearch, TheFolderListingFiltersHidesAndSearches) {
    TempDir dir;
    const std::string f = dir.file("f");
    MakeFile(f + "/b.mp3", 10);
    MakeFile(f + "/A.MP3", 10);
    MakeFile(f + "/notes.txt", 10);
    MakeFile(f + "/pack.zip", 10);
    MakeFile(f + "/setup.exe", 10);
    MakeFile(f + "/.secret.mp3", 10);
    MakeFile(f + "/zeta/x", 10);
    MakeFile(f + "/Alpha/y", 10);
    MakeFile(f + "/.cache/z", 10);

    const auto names = [](const ownsong::FolderListing& listing) {
        std::vector<std::string> out;
        for (const auto& e : listing.entries) out.push_back((e.isFolder ? "[" : "") + e.name + (e.isFolder ? "]" : ""));
        return out;
    };
    ownsong::ListOptions options;
    options.excludedExtensions = {".lnk", ".tmp", ".zip", ".rar", ".exe"};
    options.extensions = {".mp3"};
    EXPECT_EQ(names(ownsong::ListFolder(f, options)), (std::vector<std::string>{"[Alpha]", "[zeta]", "A.MP3", "b.mp3"}));

    options.extensions.clear();  // all files, still without the excluded ones
    EXPECT_EQ(names(ownsong::ListFolder(f, options)),
              (std::vector<std::string>{"[Alpha]", "[zeta]", "A.MP3", "b.mp3", "notes.txt"}));

    options.showHidden = true;
    options.search = "C";
    EXPECT_EQ(names(ownsong::ListFolder(f, options)), (std::vector<std::string>{"[.cache]", ".secret.mp3"}));

    const ownsong::FolderListing missing = ownsong::ListFolder(dir.file("nope"), options);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("nope"), std::string::npos);

    EXPECT_EQ(ownsong::ParentFolder("/a/b"), "/a");
    EXPECT_EQ(ownsong::ParentFolder("/a/b/"), "/a");
    EXPECT_EQ(ownsong::ParentFolder("/a"), "/");
    EXPECT_EQ(ownsong::ParentFolder("/"), "/");
}

}  // namespace
