// contentsdk/Utilities.h — the SDK's file and path helpers, platform tests and trace line.
//
// Where files go:
// - The stored configuration sits in the writable folder itself (GetWritablePath("Qsm_Config.json")).
// - Downloaded song files sit in a media folder of their own, <writable folder>/qsm/, named after
//   the last segment of their link with any query or fragment removed. The name must pass the safe
//   file-name check, so no link can name a file anywhere else; a refused name gives an empty path
//   and the download is reported as failed.
//
// Saves (SaveFile) are atomic: the bytes go to a temporary file that is then renamed over the target,
// so a crash or a full disk leaves the old file or the new one, never half of either. Repeated saves
// of one path within 1 s are skipped (the first one's bytes stay) — except when the file is missing,
// which is always written.
//
// SDK trace lines ("Qsm v2.1 | " + text) always reach the engine log, whatever the game's own log
// switch says; the SDK key is stripped from them first.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Melvaran::Qsm {

class Utilities {
public:
    static constexpr const char* MediaFolder = "qsm";

    enum class SaveResult { Written, Skipped, Failed };

    // <writable folder>/<relativeFilePath>.
    static std::string GetWritablePath(std::string_view relativeFilePath);
    // <streaming assets>/<name>.
    static std::string GetStreamingAssetPath(std::string_view name);
    // <writable folder>/qsm/<name> for a safe plain file name, else nullopt.
    static std::optional<std::string> GetMediaPath(std::string_view name);

    // The text of the file named like the last segment of `path`: the writable folder's copy when one
    // is there, else the streaming assets' copy; nullopt when neither exists (or the name is refused).
    static std::optional<std::string> GetAndCheckLocalFileWithStreamingAsset(std::string_view path);

    // The file's bytes; nullopt for an empty path or a missing or unreadable file. A relative path is
    // taken from the writable folder.
    static std::optional<std::string> LoadFile(std::string_view filePath, bool isAbsolutePath);
    // Writes the bytes (rules above). A relative path is taken from the writable folder. Failures
    // are logged as "Save file fail: " + reason.
    static SaveResult SaveFile(std::string_view bytes, std::string_view filePath, bool isAbsolutePath);
    static bool IsFileExist(std::string_view filePath, bool isAbsolutePath);

    // The last path segment of a URL or path, without query ("?...") or fragment ("#...").
    static std::string GetLocalFileName(std::string_view urlSongData);
    // isLocal: <streaming assets>/<urlSongData>; otherwise the media path of its last segment (empty
    // when that name is refused).
    static std::string GetLocalSongFilePath(std::string_view urlSongData, bool isLocal = false);

    static bool acceptMp3(std::string_view name) { return name.find(".mp3") != std::string_view::npos; }
    static bool acceptBlueprint(std::string_view name) { return name.find(".blueprint") != std::string_view::npos; }

    // Platform tests. The desktop build loads its configuration like a phone does, with an empty
    // advertising id; IsAndroid and IsIOS follow the engine's running platform.
    static bool IsAndroid();
    static bool IsIOS();
    static bool IsIOSorAndroid() { return IsAndroid() || IsIOS(); }
    static bool IsEditor() { return false; }
    static bool IsDesktop() { return !IsIOSorAndroid(); }
    // Platforms that load the content configuration and reload it when focus comes back.
    static bool LoadsConfiguration() { return IsIOSorAndroid() || IsDesktop(); }

    static void OnTrace(std::string_view text);

    struct IPManager {
        // The device's IPv4 address on a phone; empty on the desktop.
        static std::string GetLocalIPAddress();
    };

    // The clock of the save throttle, in seconds; nullptr restores the steady clock. Tests set it.
    static void SetClock(std::function<double()> nowSeconds);
    // Forgets the save times (tests).
    static void ResetSaveTimes();

private:
    static double Now();
};

}  // namespace Melvaran::Qsm
