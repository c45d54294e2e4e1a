/*
 * Searches storage for MP3 files and lists single folders, both on top of ReadFolder, which turns
 * one folder into plain name lists. The search keeps an explicit stack of folders with their depth
 * instead of recursing, and hands each accepted path to the callback on the calling thread. Its
 * report is built locally, while the optional progress counters are atomics that another thread
 * can read meanwhile. File system errors come back as error codes, so a bad entry or folder costs
 * only itself.
 */
#include "songs/StorageSearch.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace ownsong {

namespace {

namespace fs = std::filesystem;

// Changes ASCII letters only; the bytes of a multi-byte UTF-8 character pass through intact.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

// Names that differ only in case fall back to a plain byte comparison, so "Song" comes before
// "song" and the order does not depend on how the folder was read.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    const std::string fa = Folded(a), fb = Folded(b);
    return fa != fb ? fa < fb : a < b;
}

// Gives a spelling for comparing folders: "/sdcard/./Music/" becomes "/sdcard/Music". It works on
// the text alone, so links are not resolved. Normalizing keeps a trailing slash, hence the loop; a
// lone "/" stays.
std::string Normal(const std::string& path) {
    std::string s = fs::path(path).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// The slash check keeps root "/" from producing "//name".
std::string Join(const std::string& folder, const std::string& name) {
    return folder.size() > 0 && folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// One folder's entries: sub-folders (never through a link) and files (a link to a file counts as
// the file). False when the folder cannot be read at all.
bool ReadFolder(const std::string& folder, std::vector<std::string>& folders, std::vector<std::string>& files) {
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    if (ec) return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;  // the rest of an unreadable folder is lost; what was read still counts
        const fs::directory_entry& entry = *it;
        // Kept apart from ec, so an entry whose status cannot be read is skipped without ending
        // the loop.
        std::error_code sec;
        const fs::file_status own = entry.symlink_status(sec);
        if (sec) continue;
        std::string name = entry.path().filename().string();
        if (fs::is_symlink(own)) {
            // Unlike symlink_status, this looks at the link's target; broken links and links to
            // folders match neither list and drop out.
            const fs::file_status target = entry.status(sec);
            if (!sec && fs::is_regular_file(target)) files.push_back(std::move(name));
        } else if (fs::is_directory(own)) {
            folders.push_back(std::move(name));
        } else if (fs::is_regular_file(own)) {
            files.push_back(std::move(name));
        }
    }
    return true;
}

}  // namespace

bool HasExtension(std::string_view name, std::string_view extension) {
    // The length check also keeps the subtraction below from wrapping around. An empty extension
    // would otherwise match every name.
    if (extension.empty() || name.size() < extension.size()) return false;
    const std::string_view tail = name.substr(name.size() - extension.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (Lower(tail[i]) != Lower(extension[i])) return false;
    return true;
}

SearchReport SearchMp3Files(const std::vector<std::string>& roots, const std::atomic<bool>& stop,
                            const std::function<void(const std::string& path)>& found, SearchProgress* progress) {
    // A stop request returns this report as it stands, with the counts reached so far.
    SearchReport report;
    // Shared by all roots, so a file reachable from two of them is counted and passed on once.
    std::set<std::string> reported;
    std::vector<std::string> normalRoots;
    for (const std::string& root : roots) normalRoots.push_back(Normal(root));

    for (std::size_t r = 0; r < roots.size(); ++r) {
        if (roots[r].empty()) continue;
        // Roots still to come walk their own folders; earlier ones are done and are not walked again.
        std::set<std::string> otherRoots;
        for (std::size_t o = 0; o < normalRoots.size(); ++o)
            if (o != r) otherRoots.insert(normalRoots[o]);

        // The root itself has depth 0 and keeps the spelling the caller gave, which the reported
        // paths then start with.
        std::vector<std::pair<std::string, int>> pending{{roots[r], 0}};
        while (!pending.empty()) {
            // Relaxed order is enough, since the flag publishes no other data.
            if (stop.load(std::memory_order_relaxed)) return report;
            // Moved out before pop_back destroys the element. Taking from the back is what makes
            // the walk depth first.
            auto [folder, depth] = std::move(pending.back());
            pending.pop_back();
            std::vector<std::string> folders, files;
            if (!ReadFolder(folder, folders, files)) {
                ++report.skippedFolders;
                continue;
            }
            if (progress) progress->folders.fetch_add(1, std::memory_order_relaxed);
            std::sort(files.begin(), files.end());
            for (const std::string& name : files) {
                if (stop.load(std::memory_order_relaxed)) return report;
                if (!HasExtension(name, ".mp3")) continue;
                const std::string path = Join(folder, name);
                // Case-sensitive and matched anywhere in the path, so "/Music/Androids/a.mp3" is
                // left out too.
                if (Contains(path, kSkippedPathPart)) continue;
                std::error_code ec;
                const std::uintmax_t size = fs::file_size(fs::path(path), ec);
                if (ec) continue;
                // A file of exactly 2,000,000 bytes counts as small.
                if (size <= kMinSongFileBytes) {
                    ++report.smallFiles;
                    if (progress) progress->smallFiles.fetch_add(1, std::memory_order_relaxed);
                    continue;
                }
                if (!reported.insert(path).second) continue;
                ++report.files;
                if (found) found(path);
            }
            // Folders at depth 64 still have their files searched, but their subfolders are not
            // queued.
            if (depth + 1 > kMaxDepth) continue;
            // Pushed in reverse, so they are walked in name order.
            std::sort(folders.begin(), folders.end());
            for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
                std::string path = Join(folder, *it);
                if (Contains(path, kSkippedPathPart)) continue;  // nothing under it could be kept
                // Compared in normalized form, because a root may be spelled with a trailing slash
                // or "." parts.
                if (otherRoots.count(Normal(path)) != 0) continue;
                pending.emplace_back(std::move(path), depth + 1);
            }
        }
    }
    return report;
}

FolderListing ListFolder(const std::string& folder, const ListOptions& options) {
    FolderListing listing;
    std::vector<std::string> folders, files;
    if (folder.empty() || !ReadFolder(folder, folders, files)) {
        listing.error = "Cannot open the folder " + folder;
        return listing;
    }
    const std::string search = Folded(options.search);
    // Applies to folders and files alike, whereas the extension filters below apply to files only.
    const auto keep = [&](const std::string& name) {
        if (!options.showHidden && !name.empty() && name.front() == '.') return false;
        return search.empty() || Contains(Folded(name), search);
    };
    std::sort(folders.begin(), folders.end(), LessIgnoringCase);
    std::sort(files.begin(), files.end(), LessIgnoringCase);
    for (const std::string& name : folders)
        if (keep(name)) listing.entries.push_back({name, Join(folder, name), true});
    for (const std::string& name : files) {
        if (!keep(name)) continue;
        // Exclusion is tested first, so an extension in both lists is not listed.
        bool excluded = false;
        for (const std::string& ext : options.excludedExtensions) excluded = excluded || HasExtension(name, ext);
        if (excluded) continue;
        bool wanted = options.extensions.empty();
        for (const std::string& ext : options.extensions) wanted = wanted || HasExtension(name, ext);
        if (wanted) listing.entries.push_back({name, Join(folder, name), false});
    }
    return listing;
}

// Trailing slashes go first, so "/a/b/" gives "/a" and not "/a/b". A path without any slash comes
// back as it is.
std::string ParentFolder(const std::string& path) {
    std::string s = path;
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    const std::size_t slash = s.find_last_of('/');
    if (slash == std::string::npos) return s;
    if (slash == 0) return "/";
    return s.substr(0, slash);
}

}  // namespace ownsong
