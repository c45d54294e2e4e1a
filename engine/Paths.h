// engine/Paths.h — where the game's folders are, and text assets by name.
//
// The writable folder (persistentDataPath) holds everything the game saves: the key-value store
// (prefs.db), cached downloads, beat files. It is chosen, first match wins:
//   1. the folder given to SetPersistentDataPath (the app passes --data-dir here),
//   2. $XDG_DATA_HOME/<name>, when XDG_DATA_HOME is set to an absolute path,
//   3. $HOME/.local/share/<name> (HOME, else the account's home from the password database),
// where <name> is the application's name (Application::SetProductName).
// It is made absolute and created (with parents) the first time it is asked for; a failure to create
// it is logged and the path is still returned, so the callers' own writes report the error.
//
// The assets folder is read-only and holds StreamingAssets/ and Resources/. First match wins:
//   1. the folder given to SetAssetsPath,
//   2. $<NAME>_ASSETS, the name in upper case (the test runner sets GATEBEAT_ASSETS to the
//      source tree's assets/),
//   3. <folder of the executable>/../share/<name>/assets, the installed layout,
//   4. a source checkout: the nearest folder above the executable holding both CMakeLists.txt and
//      assets/ (so a binary run from build/dev/app/ finds the tree's assets),
//   5. otherwise the installed location of 3, with a warning logged once.
// Empty environment variables count as unset. All paths come back without a trailing '/'.
//
// Thread-safe. Set the overrides at start-up, before anything reads a path: nothing already opened
// (the key-value store, say) follows a later change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Paths {
public:
    static std::string persistentDataPath();
    static std::string streamingAssetsPath();  // <assets>/StreamingAssets
    static std::string resourcesPath();        // <assets>/Resources
    static std::string assetsPath();

    // An empty path removes the override.
    static void SetPersistentDataPath(std::string path);
    static void SetAssetsPath(std::string path);
    // The current overrides (empty when none); tests use them to restore what they changed.
    static std::string PersistentDataPathOverride();
    static std::string AssetsPathOverride();

    // Steps 3 and 4 of the assets search from a given executable folder; nullopt when neither
    // exists. Exposed so the search can be checked against a made-up tree.
    static std::optional<std::string> FindAssetsNear(const std::string& executableFolder);
};

// Text assets shipped in <assets>/Resources, looked up by name without extension.
class Resources {
public:
    // Reads Resources/<name> + ".txt", then ".json", then ".csv" (first that exists wins). The name
    // may hold sub-folders ("Config/sfx"); every segment must be a plain file name, so a name can
    // never reach outside Resources/. A leading UTF-8 byte-order mark is dropped. nullopt when no
    // such asset exists or it cannot be read (the latter is logged as an error).
    static std::optional<std::string> LoadText(std::string_view name);
};

}  // namespace engine
