#include "engine/backend/sdl/PictureCheck.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <unordered_map>

namespace engine::sdl {

std::optional<PictureStats> ReadPictureStats(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    PictureStats stats;
    stats.width = rgba->w;
    stats.height = rgba->h;
    std::unordered_map<unsigned, long> counts;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + x * 4;
            ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    long most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    stats.colours = static_cast<int>(counts.size());
    const long total = static_cast<long>(stats.width) * stats.height;
    stats.commonShare = total > 0 ? static_cast<double>(most) / static_cast<double>(total) : 1.0;
    return stats;
}

}  // namespace engine::sdl
