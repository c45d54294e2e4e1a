/*
 * Finds the folders that serve as storage roots and keeps a settable storage permission.
 * StorageRoots uses the first source that is set: the configured list, then an environment
 * variable, then the desktop's own folders. Whichever it is, the result is reduced to existing,
 * distinct folders, and an empty result does not lead on to the next source. The configured roots
 * and the permission share one lock, which is not held while folders are checked.
 */
#include "platform/device/Storage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>

namespace platform {
namespace {

namespace fs = std::filesystem;

struct StorageState {
    std::mutex lock;
    std::vector<std::string> roots;  // the setting; empty: the platform's own
    StoragePermission current = StoragePermission::Granted;
    StoragePermission afterRequest = StoragePermission::Granted;
};

StorageState& State() {
    static StorageState state;
    return state;
}

std::string Env(const char* name) {
    // getenv gives null for an unset variable, which must not reach std::string; unset and empty
    // look the same to callers.
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// "/music//" becomes "/music", while "/" keeps its only character and stays the root folder.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsFolder(const std::string& path) {
    // Selects the overload that does not throw: a path that cannot be examined counts as no
    // folder.
    std::error_code ec;
    return !path.empty() && fs::is_directory(fs::path(path), ec);
}

// Existing folders only, each once (compared after dropping trailing slashes), in order.
std::vector<std::string> ExistingDistinct(const std::vector<std::string>& paths) {
    std::vector<std::string> kept;
    for (const std::string& raw : paths) {
        const std::string path = WithoutTrailingSlash(raw);
        if (!IsFolder(path)) continue;
        bool seen = false;
        // Compares text, not the folders themselves, so a link and the folder it points to are
        // both kept.
        for (const std::string& k : kept) seen = seen || k == path;
        if (!seen) kept.push_back(path);
    }
    return kept;
}

std::vector<std::string> SplitRoots(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    // Ends once begin passes the size, as end + 1 does after the last part. Empty parts are
    // skipped: "/a::/b:" gives "/a" and "/b".
    while (begin <= text.size()) {
        std::size_t end = text.find(':', begin);
        if (end == std::string_view::npos) end = text.size();
        if (end > begin) parts.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

}  // namespace

// Reads the music folder from the text of a user-dirs file. Each XDG_MUSIC_DIR line replaces the
// result of earlier ones, and one with an unusable value clears it, so an empty return means that
// the last such line was unusable or named the home folder, or that there was none.
std::string MusicDirFromUserDirs(const std::string& userDirsText, const std::string& home) {
    std::istringstream lines(userDirsText);
    std::string line;
    std::string found;
    while (std::getline(lines, line)) {
        std::string_view l(line);
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
        constexpr std::string_view key = "XDG_MUSIC_DIR=";
        // Comment lines starting with '#' and other keys end here without touching an earlier
        // result.
        if (l.substr(0, key.size()) != key) continue;
        l.remove_prefix(key.size());
        while (!l.empty() && (l.back() == ' ' || l.back() == '\t' || l.back() == '\r')) l.remove_suffix(1);
        // The size test also rejects a lone quote, which would otherwise count as both the opening
        // and the closing one.
        if (l.size() < 2 || l.front() != '"' || l.back() != '"') {
            found.clear();
            continue;
        }
        l = l.substr(1, l.size() - 2);
        std::string value;
        if (l.substr(0, 5) == "$HOME") {
            // With home "/home/user", "$HOME/Music" leaves "/Music" here and becomes
            // "/home/user/Music".
            const std::string_view rest = l.substr(5);
            if (!rest.empty() && rest.front() != '/') {
                found.clear();  // "$HOMEX": not a path we understand
                continue;
            }
            if (home.empty()) {
                found.clear();
                continue;
            }
            value = home + std::string(rest);
        } else if (!l.empty() && l.front() == '/') {
            value = std::string(l);
        } else {
            // Neither $HOME nor an absolute path: a relative value is not accepted.
            found.clear();
            continue;
        }
        value = WithoutTrailingSlash(value);
        // A music folder equal to home is the user-dirs way of saying there is none: "$HOME/"
        // loses its slash, matches home and yields the empty string.
        found = value == WithoutTrailingSlash(home) ? std::string() : value;  // the last line wins
    }
    return found;
}

std::vector<std::string> DesktopStorageRoots(const std::string& home, const std::string& configHome) {
    std::vector<std::string> roots;
    std::string music;
    // Follows the XDG rule that ~/.config applies when no configuration folder is set; without a
    // home either, the file is not looked for.
    const std::string config = !configHome.empty() ? configHome : (home.empty() ? std::string() : home + "/.config");
    if (!config.empty()) {
        std::ifstream file(config + "/user-dirs.dirs", std::ios::binary);
        if (file) {
            std::ostringstream text;
            text << file.rdbuf();
            music = MusicDirFromUserDirs(text.str(), home);
        }
    }
    // Covers a missing file as well as an unusable or disabled entry. The guess need not exist, as
    // ExistingDistinct drops it if it does not.
    if (music.empty() && !home.empty()) music = home + "/Music";
    // Music goes in before home, and ExistingDistinct keeps that order.
    if (!music.empty()) roots.push_back(music);
    if (!home.empty()) roots.push_back(home);
    return ExistingDistinct(roots);
}

std::vector<std::string> StorageRoots() {
    std::vector<std::string> configured;
    {
        std::lock_guard<std::mutex> guard(State().lock);
        // Copied so that the folder checks, which may be slow, run without the lock.
        configured = State().roots;
    }
    if (!configured.empty()) return ExistingDistinct(configured);
    const std::string fromEnv = Env(kStorageRootsVariable);
    if (!fromEnv.empty()) return ExistingDistinct(SplitRoots(fromEnv));
    return DesktopStorageRoots(Env("HOME"), Env("XDG_CONFIG_HOME"));
}

std::string StorageRootsText() {
    std::string text;
    for (const std::string& root : StorageRoots()) {
        if (!text.empty()) text += ':';
        // The same separator SplitRoots cuts at.
        text += root;
    }
    return text;
}

void SetStorageRoots(std::vector<std::string> roots) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().roots = std::move(roots);
}

StoragePermission CheckStoragePermission() {
    std::lock_guard<std::mutex> guard(State().lock);
    return State().current;
}

StoragePermission RequestStoragePermission() {
    std::lock_guard<std::mutex> guard(State().lock);
    // The request is settled at once, without asking anyone: with Granted set as afterRequest, any
    // current value turns into Granted here and stays so for later checks.
    State().current = State().afterRequest;
    return State().current;
}

void SetStoragePermission(StoragePermission current, StoragePermission afterRequest) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().current = current;
    State().afterRequest = afterRequest;
}

void ResetStoragePermission() { SetStoragePermission(StoragePermission::Granted, StoragePermission::Granted); }

}  // namespace platform
