// songs/authoring/AuthoringOutput.h — where the authoring tools write, and the number form they
// write in.
//
// The tools' outputs ("Parse/" + name) cannot go to the streaming-asset folder of an installed
// game, which is read-only, so they go to a development folder: by default "Parse" in the writable
// folder (engine::Paths::persistentDataPath()), or whatever SetFolder chose. Output names must be
// plain file names (no folders, no ".."), so a name typed into a tool never writes elsewhere.
// Writes are atomic: an interrupted export leaves the previous file whole.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/Files.h"

class AuthoringOutput {
public:
    static std::string Folder();
    // An empty path goes back to the default.
    static void SetFolder(std::string path);

    // Writes `text` to Folder()/name, replacing it; creates the folder when needed.
    static engine::FileStatus Write(std::string_view name, std::string_view text);

    // The shortest text that reads back to the same float ("0.5", "0.0005", "120"; "1E-05" below 0.0001, "1E+15" from 1e15 up), '.' always.
    static std::string FloatText(float value);
    // The values' FloatTexts joined by single blanks, none after the last.
    static std::string JoinFloats(std::span<const float> values);
};
