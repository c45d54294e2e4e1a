// platform/device/Storage.h — where the player's own music lives, and the permission to read it.
//
// Storage roots: the folders the own-song import searches for audio files and offers as quick
// links in its file browser, most useful first (the first is also where the browser opens).
// A phone reports its shared-storage volumes; on the desktop they are the XDG music folder
// (XDG_MUSIC_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Music) and the home folder. Only
// folders that exist are reported, each once. A setting replaces the list: SetStorageRoots (the
// app's --music-dir), or the environment variable GATEBEAT_STORAGE_ROOTS (':'-separated).
//
// Storage permission: the answers a phone gives (Denied, Granted, ShouldAsk: not decided yet, the
// game should explain and then ask). A desktop has no such gate, so both the check and a request
// answer Granted. Tests script the answers (SetStoragePermission).
//
// Any thread: the settings are guarded, and nothing here touches engine state.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class StoragePermission { Denied = 0, Granted = 1, ShouldAsk = 2 };

inline constexpr const char* kStorageRootsVariable = "GATEBEAT_STORAGE_ROOTS";

// The roots in order (see above). Empty when none of them exists.
std::vector<std::string> StorageRoots();
// The same joined with ':' (how a phone's bridge hands them over).
std::string StorageRootsText();
// Replaces the roots with `roots` (kept in order, missing folders dropped when asked for);
// an empty list goes back to the platform's own.
void SetStorageRoots(std::vector<std::string> roots);

// The desktop's own roots, from these places (exposed for tests): `home` and `configHome` as
// $HOME and $XDG_CONFIG_HOME would give them ("" = unset).
std::vector<std::string> DesktopStorageRoots(const std::string& home, const std::string& configHome);
// XDG_MUSIC_DIR from the text of a user-dirs.dirs file: "$HOME/..." expanded, an absolute path
// as it is; "" when the line is missing, malformed or names the home folder itself (which is how
// that file says "no music folder").
std::string MusicDirFromUserDirs(const std::string& userDirsText, const std::string& home);

StoragePermission CheckStoragePermission();
// Asks the player (a phone shows its dialog); the answer is also what later checks give.
StoragePermission RequestStoragePermission();
// Scripts the answers: what a check gives now, and what a request turns it into.
void SetStoragePermission(StoragePermission current, StoragePermission afterRequest);
// Back to the desktop's answers (Granted, Granted).
void ResetStoragePermission();

}  // namespace platform
