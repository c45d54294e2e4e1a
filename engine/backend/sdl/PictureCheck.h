// engine/backend/sdl/PictureCheck.h — what a picture holds, for tests that look at pictures.
//
// Reads a PNG (SDL2_image) and counts its colours, so a test can tell a drawn frame from an empty
// one without comparing pixels exactly; and draws one sprite id off screen through the desktop's
// own painter (its PNG, its look or its word rule), so a test can compare the pictures players see.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

struct PictureStats {
    int width = 0;
    int height = 0;
    int colours = 0;          // distinct colours at 4 bits a channel
    double commonShare = 0.0;  // share of the pixels that have the most common of those colours
};

// Nothing (and `error` says why) when the file is missing or not a picture.
std::optional<PictureStats> ReadPictureStats(const std::string& path, std::string& error);

class Looks;

// RGBA bytes of `id` drawn white-tinted on mid grey into a square of `size` pixels, through
// SDL's software renderer (no window, no display). Empty (and `error` says why) when SDL fails.
std::vector<std::uint8_t> DrawSpriteOffscreen(const std::string& id, int size, const Looks& looks, std::string& error);

}  // namespace engine::sdl
