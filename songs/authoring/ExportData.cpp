/*
 * Turns a chart file from the streaming assets into a text list of note times. Export checks the
 * name, reads the file, parses it into Data, flattens Data with KeyTimesText and passes the text
 * to AuthoringOutput, each step running only if the one before succeeded. A failure is logged and
 * returned as a status.
 */
#include "songs/authoring/ExportData.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/Paths.h"
#include "songs/authoring/AuthoringOutput.h"

namespace {

// streamingAssets/<name>, where the name may hold sub-folders but every segment is a plain name,
// so an input name never reaches outside the folder.
std::optional<std::string> StreamingAssetPath(const std::string& name) {
    std::string path = engine::Paths::streamingAssetsPath();
    std::size_t at = 0;
    if (name.empty()) return std::nullopt;
    // With "packs/one.json" the first pass joins "packs", at moves to 6, and the second pass joins
    // "one.json" and ends the loop. The <= lets a name ending in a slash pass its empty last
    // segment to SafeJoin too.
    while (at <= name.size()) {
        const std::size_t slash = name.find('/', at);
        const std::size_t end = slash == std::string::npos ? name.size() : slash;
        auto joined = engine::Files::SafeJoin(path, std::string_view(name).substr(at, end - at));
        if (!joined) return std::nullopt;
        path = std::move(*joined);
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    return path;
}

}  // namespace

std::string ExportData::KeyTimesText(const DataSong& data) {
    std::vector<float> seconds;
    // Order follows the chart and is not sorted here: keys at 1500 and 250 come out as 1.5 and
    // then 0.25.
    for (const Sector& sector : data.section)
        for (const Key& key : sector.keys) seconds.push_back(key.time / 1000.0f);
    return AuthoringOutput::JoinFloats(seconds);
}

engine::FileStatus ExportData::Export() {
    const auto path = StreamingAssetPath(filename);
    if (!path) {
        engine::Debug::LogError("ExportData: '" + filename + "' is not a file name under the streaming assets");
        return {false, "bad input name"};
    }
    if (!engine::Files::FileExists(*path)) {
        engine::Debug::LogWarning("ExportData: no input file " + *path);
        return {false, "no input file"};
    }
    const engine::FileRead read = engine::Files::ReadFile(*path);
    if (!read) {
        engine::Debug::LogError("ExportData: " + read.error);
        return {false, read.error};
    }
    std::string error;
    if (!Data.LoadFormJson(read.data, &error)) {
        engine::Debug::LogError("ExportData: " + filename + " is not a chart: " + error);
        return {false, error};
    }
    // Reached only after a successful parse, so a bad input leaves an earlier export untouched.
    engine::FileStatus written = AuthoringOutput::Write(namefinal, KeyTimesText(Data));
    if (!written) engine::Debug::LogError("ExportData: export to " + namefinal + " failed: " + written.error);
    return written;
}
