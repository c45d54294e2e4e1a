/*
 * Counts coarse colours in a picture file, and renders a single sprite into memory. The two halves
 * share no state: one loads, converts and tallies, while the other builds a throwaway renderer
 * with its own fonts, textures and painter and copies the pixels out. Both hand SDL's reason for a
 * failure back through the error argument.
 */
#include "engine/backend/sdl/PictureCheck.h"

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/ui/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <unordered_map>

namespace engine::sdl {

std::optional<PictureStats> ReadPictureStats(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // The conversion fixes the layout at four bytes R, G, B, A, which x * 4 and p[0] to p[2] below
    // rely on.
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
            // Keeps the top four bits of each channel in one key: (255, 128, 0) gives 0xF80. Alpha
            // is left out.
            ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    long most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    stats.colours = static_cast<int>(counts.size());
    const long total = static_cast<long>(stats.width) * stats.height;
    // A picture without pixels counts as one flat colour, which also avoids dividing by zero.
    stats.commonShare = total > 0 ? static_cast<double>(most) / static_cast<double>(total) : 1.0;
    return stats;
}

std::vector<std::uint8_t> DrawSpriteOffscreen(const std::string& id, int size, const Looks& looks, std::string& error) {
    // A portrait drawable of the screen's shape whose top square is the picture.
    const int w = std::max(size, 1), h = w * 16 / 9;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        error = SDL_GetError();
        if (target) SDL_FreeSurface(target);
        return {};
    }
    const bool startedFonts = TTF_WasInit() == 0 && TTF_Init() == 0;
    std::vector<std::uint8_t> out;
    {
        SDL_SetRenderDrawColor(renderer, 128, 128, 128, 255);
        SDL_RenderClear(renderer);
        // These three live in an inner block so that their textures and fonts are released before
        // the renderer and SDL_ttf go.
        SdlFonts fonts(renderer);
        SdlTextures textures(renderer, looks, fonts);
        SdlPainter painter(renderer, textures, fonts);
        const ScreenFit fit = ScreenFit::Fit(static_cast<float>(w), static_cast<float>(h), Canvas::kReferenceWidth,
                                             Canvas::kReferenceHeight);
        UiDraw d;
        // Canvas y runs upward, so the top square starts at 1920 - 1080 = 840; with size 90 the
        // target is 90 × 160 and the square fills its top 90 rows.
        d.rect = Rect(0, Canvas::kReferenceHeight - Canvas::kReferenceWidth, Canvas::kReferenceWidth, Canvas::kReferenceWidth);
        d.color = Color::white;
        d.sprite = id;
        painter.DrawUi({d}, fit);
        SDL_RenderPresent(renderer);
        out.resize(static_cast<std::size_t>(w) * w * 4);
        SDL_LockSurface(target);
        for (int y = 0; y < w; ++y) {
            // Rows are copied one by one because the surface's pitch may be larger than w * 4.
            const auto* row = static_cast<const Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch;
            std::copy(row, row + w * 4, out.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
        }
        SDL_UnlockSurface(target);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    if (startedFonts) TTF_Quit();
    return out;
}

}  // namespace engine::sdl
