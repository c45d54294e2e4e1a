/*
 * Works out the writable and assets folders from overrides, environment variables and the
 * executable's location, and loads text assets from below the second. Paths are resolved afresh on
 * each call; what persists is one mutex-guarded state with the overrides, the last folder created
 * and a warn-once flag. Text lookup goes through resourcesPath() and so follows the same assets
 * search.
 */
#include "engine/Paths.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Files.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct PathState {
    std::mutex mutex;
    std::string persistentOverride;
    std::string assetsOverride;
    std::string createdFolder;  // the writable folder last made sure of
    bool warnedNoAssets = false;
};

// A function-local static is built on first use, and thread-safely, so other static initialisers
// may call in here.
PathState& State() {
    static PathState state;
    return state;
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// "<NAME>_ASSETS" for the application's name.
std::string AssetsVariable() {
    std::string variable = Application::productName();
    for (char& c : variable) {
        // ASCII only, independent of the locale: "Gate-Beat 2" gives "GATE_BEAT_2_ASSETS", and
        // each byte of a non-ASCII character becomes its own '_'.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        else if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) c = '_';
    }
    return variable + "_ASSETS";
}

// Stops at one character, so "/" survives while "/data//" becomes "/data".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string Absolute(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) return WithoutTrailingSlash(path);
    // Normalising is purely textual: "/opt/bin/../share" becomes "/opt/share" without touching the
    // disk or following symlinks.
    return WithoutTrailingSlash(absolute.lexically_normal().string());
}

std::string HomeFolder() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // pw_dir points into buffer, so it is copied into the returned string before the buffer goes
    // away.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return ".";
}

// Empty when the link cannot be read; FindAssetsNear then finds nothing and assetsPath falls back
// to ".".
std::string ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

// The caller must hold state.mutex.
std::string ResolvePersistentLocked(PathState& state) {
    if (!state.persistentOverride.empty()) return Absolute(state.persistentOverride);
    const std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
    // Relative values are invalid for this variable and are ignored, as desktop tools do.
    const std::string name = Application::productName();
    // With the name "demo", "/data" gives "/data/demo", while "data" falls through to the home
    // folder.
    if (!xdg.empty() && xdg.front() == '/') return Absolute(xdg + "/" + name);
    return Absolute(HomeFolder() + "/.local/share/" + name);
}

}  // namespace

std::string Paths::persistentDataPath() {
    PathState& state = State();
    std::lock_guard lock(state.mutex);
    std::string path = ResolvePersistentLocked(state);
    if (path != state.createdFolder) {
        if (auto made = Files::CreateDirectories(path)) {
            // Remembered only on success, so a failed creation is tried again on the next call. A
            // changed override gives a different path and is created in turn.
            state.createdFolder = path;
        } else {
            Debug::LogError("The writable folder is not usable: " + made.error);
        }
    }
    return path;
}

std::optional<std::string> Paths::FindAssetsNear(const std::string& executableFolder) {
    if (executableFolder.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path exeDir(executableFolder);
    const fs::path installed = exeDir / ".." / "share" / Application::productName() / "assets";
    // The error_code overloads make an unreadable folder count as absent instead of throwing.
    if (fs::is_directory(installed, ec)) return Absolute(installed.string());
    // Starts at the executable's own folder: from /src/build/app it tries that, then /src/build,
    // then /src.
    for (fs::path dir = exeDir;; dir = dir.parent_path()) {
        if (fs::is_regular_file(dir / "CMakeLists.txt", ec) && fs::is_directory(dir / "assets", ec))
            return Absolute((dir / "assets").string());
        // The root is its own parent, which ends the climb; a relative path ends once it runs out
        // of parts.
        if (dir == dir.parent_path() || dir.empty()) break;
    }
    return std::nullopt;
}

std::string Paths::assetsPath() {
    PathState& state = State();
    {
        // The scope frees the lock before the search; the mutex is not recursive, so still holding
        // it at the second lock below would deadlock.
        std::lock_guard lock(state.mutex);
        if (!state.assetsOverride.empty()) return Absolute(state.assetsOverride);
    }
    const std::string variable = AssetsVariable();
    const std::string env = EnvOrEmpty(variable.c_str());
    // Taken without checking that the folder exists, so a wrong value does not fall back to the
    // search.
    if (!env.empty()) return Absolute(env);
    const std::string exeFolder = ExecutableFolder();
    if (auto found = FindAssetsNear(exeFolder)) return *found;

    const std::string fallback = Absolute((exeFolder.empty() ? std::string(".") : exeFolder) + "/../share/" +
                                       Application::productName() + "/assets");
    std::lock_guard lock(state.mutex);
    // Tested and set under the lock, so threads arriving together still log one warning.
    if (!state.warnedNoAssets) {
        state.warnedNoAssets = true;
        Debug::LogWarning("No assets folder found; expected it at '" + fallback + "' (set " + variable + ")");
    }
    return fallback;
}

std::string Paths::streamingAssetsPath() { return assetsPath() + "/StreamingAssets"; }
std::string Paths::resourcesPath() { return assetsPath() + "/Resources"; }

void Paths::SetPersistentDataPath(std::string path) {
    // The text is stored as given and made absolute on each read, so a relative override follows
    // the working directory.
    std::lock_guard lock(State().mutex);
    State().persistentOverride = std::move(path);
}

void Paths::SetAssetsPath(std::string path) {
    std::lock_guard lock(State().mutex);
    State().assetsOverride = std::move(path);
}

std::string Paths::PersistentDataPathOverride() {
    std::lock_guard lock(State().mutex);
    return State().persistentOverride;
}

std::string Paths::AssetsPathOverride() {
    std::lock_guard lock(State().mutex);
    return State().assetsOverride;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    // Every segment must be a plain file name, so "../x", "/etc/x" and "a//b" never resolve.
    std::string path = Paths::resourcesPath();
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        // For "Config/sfx" the slash is at 6, giving "Config", then start is 7 and the rest,
        // "sfx", is the last segment. After a trailing slash start equals the size, which substr
        // accepts as an empty segment.
        const std::string_view segment = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        auto joined = Files::SafeJoin(path, segment);
        if (!joined) {
            Debug::LogWarning("Refused text asset name '" + std::string(name) + "'");
            return std::nullopt;
        }
        // Each accepted segment becomes the base for the next join.
        path = std::move(*joined);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    for (const char* extension : {".txt", ".json", ".csv"}) {
        const std::string candidate = path + extension;
        if (!Files::FileExists(candidate)) continue;
        FileRead read = Files::ReadFile(candidate);
        // A file that exists but cannot be read ends the lookup; later extensions are not tried in
        // its place.
        if (!read) {
            Debug::LogError("Text asset '" + std::string(name) + "' is unreadable: " + read.error);
            return std::nullopt;
        }
        // compare clips to the data's length, so files shorter than three bytes simply do not
        // match.
        if (read.data.compare(0, 3, "\xEF\xBB\xBF") == 0) read.data.erase(0, 3);
        // A member is not moved implicitly on return, so without std::move the text would be
        // copied.
        return std::move(read.data);
    }
    return std::nullopt;
}

}  // namespace engine
