/*
 * Turns names and URLs into paths in the writable, shipped and media folders, and reads and writes
 * whole files. Saves are written atomically, and a quick repeat for the same path is dropped,
 * using a replaceable clock and a table of save times that share one mutex. Trace text passes
 * through the key masking before it is logged.
 */
#include "contentsdk/Utilities.h"

#include <chrono>
#include <mutex>

#include "contentsdk/EventData.h"
#include "contentsdk/QsmSettings.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/Paths.h"

namespace Melvaran::Qsm {
namespace {

std::mutex& StateMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<double()>& Clock() {
    static std::function<double()> clock;
    return clock;
}

// Path of the last written save -> when it was written, on the throttle clock.
std::map<std::string, double>& SaveTimes() {
    static std::map<std::string, double> times;
    return times;
}

constexpr double kSaveThrottleSeconds = 1.0;

std::string Resolve(std::string_view filePath, bool isAbsolutePath) {
    return isAbsolutePath ? std::string(filePath) : Utilities::GetWritablePath(filePath);
}

// "/data/qsm/a.mp3" gives "/data/qsm", "/a.mp3" gives the root "/", and a bare "a.mp3" gives ".",
// so CreateDirectories() is never handed an empty path for these.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

double Utilities::Now() {
    {
        // A replaced clock runs with the mutex held, so it must not call Now(), SetClock(),
        // ResetSaveTimes() or SaveFile().
        std::lock_guard lock(StateMutex());
        if (Clock()) return Clock()();
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Utilities::SetClock(std::function<double()> nowSeconds) {
    std::lock_guard lock(StateMutex());
    Clock() = std::move(nowSeconds);
}

void Utilities::ResetSaveTimes() {
    std::lock_guard lock(StateMutex());
    SaveTimes().clear();
}

std::string Utilities::GetWritablePath(std::string_view relativeFilePath) {
    return engine::Paths::persistentDataPath() + "/" + std::string(relativeFilePath);
}

std::string Utilities::GetStreamingAssetPath(std::string_view name) {
    return engine::Paths::streamingAssetsPath() + "/" + std::string(name);
}

std::optional<std::string> Utilities::GetMediaPath(std::string_view name) {
    return engine::Files::SafeJoin(GetWritablePath(MediaFolder), name);
}

std::optional<std::string> Utilities::GetAndCheckLocalFileWithStreamingAsset(std::string_view path) {
    const auto name = engine::Files::SafeFileName(GetLocalFileName(path));
    if (!name) return std::nullopt;
    // The writable copy wins over the shipped one. A writable file that exists but cannot be read
    // ends the search; the shipped copy is not tried.
    for (const std::string& candidate : {GetWritablePath(*name), GetStreamingAssetPath(*name)}) {
        if (!engine::Files::FileExists(candidate)) continue;
        engine::FileRead read = engine::Files::ReadFile(candidate);
        if (!read) {
            OnTrace("Cannot read local file " + *name + ": " + read.error);
            return std::nullopt;
        }
        // read.data is a member of a local, which a plain return would copy.
        return std::move(read.data);
    }
    return std::nullopt;
}

std::optional<std::string> Utilities::LoadFile(std::string_view filePath, bool isAbsolutePath) {
    if (filePath.empty()) return std::nullopt;
    const std::string path = Resolve(filePath, isAbsolutePath);
    if (!engine::Files::FileExists(path)) return std::nullopt;
    engine::FileRead read = engine::Files::ReadFile(path);
    if (!read) return std::nullopt;
    return std::move(read.data);
}

Utilities::SaveResult Utilities::SaveFile(std::string_view bytes, std::string_view filePath, bool isAbsolutePath) {
    if (filePath.empty()) return SaveResult::Failed;
    const std::string path = Resolve(filePath, isAbsolutePath);
    // Taken before the lock below, since Now() locks the same non-recursive mutex.
    const double now = Now();
    {
        std::lock_guard lock(StateMutex());
        // After a save at 10.0, a call at 11.0 is Skipped and one at 11.5 writes. A clock that has
        // gone back also writes.
        const auto it = SaveTimes().find(path);
        // A repeat within the second is dropped, but only while the first save's file is still there.
        if (it != SaveTimes().end() && now >= it->second && now - it->second <= kSaveThrottleSeconds &&
            engine::Files::FileExists(path))
            return SaveResult::Skipped;
    }
    if (const auto made = engine::Files::CreateDirectories(FolderOf(path)); !made) {
        engine::Debug::LogError("Save file fail: " + made.error);
        return SaveResult::Failed;
    }
    if (const auto written = engine::Files::WriteFileAtomic(path, bytes); !written) {
        engine::Debug::LogError("Save file fail: " + written.error);
        return SaveResult::Failed;
    }
    // Only a finished write is recorded, so a failed one does not hold up the next try. The time
    // stored is the one from before the write.
    std::lock_guard lock(StateMutex());
    SaveTimes()[path] = now;
    return SaveResult::Written;
}

bool Utilities::IsFileExist(std::string_view filePath, bool isAbsolutePath) {
    if (filePath.empty()) return false;
    return engine::Files::FileExists(Resolve(filePath, isAbsolutePath));
}

std::string Utilities::GetLocalFileName(std::string_view urlSongData) {
    std::string_view text = urlSongData;
    // The query goes first because it may hold slashes: "a/b.mp3?u=x/y" gives "b.mp3". An address
    // ending in a slash gives an empty name.
    if (const auto cut = text.find_first_of("?#"); cut != std::string_view::npos) text = text.substr(0, cut);
    if (const auto slash = text.find_last_of('/'); slash != std::string_view::npos) text = text.substr(slash + 1);
    return std::string(text);
}

std::string Utilities::GetLocalSongFilePath(std::string_view urlSongData, bool isLocal) {
    // The shipped case keeps any sub-folders in the text. The other case keeps only the last
    // segment and gives an empty path when GetMediaPath() returns nothing, which LoadFile() and
    // SaveFile() turn down.
    if (isLocal) return GetStreamingAssetPath(urlSongData);
    return GetMediaPath(GetLocalFileName(urlSongData)).value_or(std::string());
}

bool Utilities::IsAndroid() { return engine::Application::platform == engine::RuntimePlatform::Android; }
bool Utilities::IsIOS() { return engine::Application::platform == engine::RuntimePlatform::IPhonePlayer; }

void Utilities::OnTrace(std::string_view text) {
    // Redact() reads the current settings, so a trace may be what first loads them.
    engine::Debug::Log(std::string("Qsm v") + EventData::VERSION_SDK + " | " + QsmSettings::Redact(text));
}

std::string Utilities::IPManager::GetLocalIPAddress() { return {}; }

}  // namespace Melvaran::Qsm
