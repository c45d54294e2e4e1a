#include "songs/authoring/AuthoringOutput.h"

#include <charconv>
#include <mutex>

#include "engine/Paths.h"

namespace {
std::mutex folderMutex;
std::string folderOverride;
}  // namespace

std::string AuthoringOutput::Folder() {
    {
        std::lock_guard lock(folderMutex);
        if (!folderOverride.empty()) return folderOverride;
    }
    return engine::Paths::persistentDataPath() + "/Parse";
}

void AuthoringOutput::SetFolder(std::string path) {
    std::lock_guard lock(folderMutex);
    folderOverride = std::move(path);
}

engine::FileStatus AuthoringOutput::Write(std::string_view name, std::string_view text) {
    const std::string folder = Folder();
    const auto path = engine::Files::SafeJoin(folder, name);
    if (!path) return {false, "'" + std::string(name) + "' is not a plain file name"};
    if (auto made = engine::Files::CreateDirectories(folder); !made) return made;
    return engine::Files::WriteFileAtomic(*path, text);
}

std::string AuthoringOutput::FloatText(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string AuthoringOutput::JoinFloats(std::span<const float> values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ' ';
        out += FloatText(values[i]);
    }
    return out;
}
