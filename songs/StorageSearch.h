// songs/StorageSearch.h — finding the player's MP3 files, and listing one folder for the browser.
//
// SearchMp3Files is the body of the file browser's search thread. It walks each root and all its
// subfolders, depth first, in name order, and reports every file that
//   - is named "*.mp3" (".MP3", ".Mp3" too: players' files come with every casing),
//   - has no "Android" anywhere in its path (the phone's app data, full of other apps' sounds),
//   - is larger than 2,000,000 bytes (shorter files are ring tones and notification sounds).
// It never follows a link to a folder (so a link loop cannot trap it), skips folders it may not
// read and goes on with the rest, walks at most kMaxDepth folders deep, does not walk into a
// folder that is itself one of the later roots (that root walks it), and reports each path once.
// It checks `stop` before every folder and every file, so a stop request ends it promptly.
// Any thread: it touches nothing but the file system and its arguments.
//
// ListFolder is the browser's own listing of one folder: folders first, then files, each group in
// name order ignoring case; entries whose names start with '.' only while showHidden; files
// filtered by the chosen extensions (none: all files) and never those of the excluded extensions;
// the search text, when set, keeps only names that contain it (ignoring case).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ownsong {

inline constexpr std::uintmax_t kMinSongFileBytes = 2'000'000;
inline constexpr int kMaxDepth = 64;
inline constexpr const char* kSkippedPathPart = "Android";

// Whether the name ends in `extension` (which starts with '.'), ignoring ASCII case.
bool HasExtension(std::string_view name, std::string_view extension);

struct SearchReport {
    int files = 0;           // files reported
    int skippedFolders = 0;  // folders that could not be read
    int smallFiles = 0;      // MP3 files left out for being 2,000,000 bytes or less
};

// How far a running search has come, for a progress line on another thread.
struct SearchProgress {
    std::atomic<int> folders{0};     // folders read so far
    std::atomic<int> smallFiles{0};  // as in SearchReport, so far
};

SearchReport SearchMp3Files(const std::vector<std::string>& roots, const std::atomic<bool>& stop,
                            const std::function<void(const std::string& path)>& found,
                            SearchProgress* progress = nullptr);

struct FolderEntry {
    std::string name;
    std::string path;
    bool isFolder = false;
};

struct ListOptions {
    std::vector<std::string> extensions;          // e.g. {".mp3"}; empty: every file
    std::vector<std::string> excludedExtensions;  // never listed
    bool showHidden = false;
    std::string search;                           // empty: no search
};

struct FolderListing {
    std::vector<FolderEntry> entries;
    std::string error;  // why the folder could not be read; empty when it was
    explicit operator bool() const { return error.empty(); }
};

FolderListing ListFolder(const std::string& folder, const ListOptions& options);

// The folder above `path` ("/a/b" → "/a", "/a" → "/", "/" → "/").
std::string ParentFolder(const std::string& path);

}  // namespace ownsong
