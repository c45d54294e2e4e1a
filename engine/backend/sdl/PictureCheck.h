// engine/backend/sdl/PictureCheck.h — what a saved picture holds, for the screenshot smoke test.
//
// Reads a PNG (SDL2_image) and counts its colours, so a test can tell a drawn frame from an empty
// one without comparing pixels exactly.
#pragma once

#include <optional>
#include <string>

namespace engine::sdl {

struct PictureStats {
    int width = 0;
    int height = 0;
    int colours = 0;          // distinct colours at 4 bits a channel
    double commonShare = 0.0;  // share of the pixels that have the most common of those colours
};

// Nothing (and `error` says why) when the file is missing or not a picture.
std::optional<PictureStats> ReadPictureStats(const std::string& path, std::string& error);

}  // namespace engine::sdl
