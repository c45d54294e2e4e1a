// engine/backend/sdl/SdlDraw.h — the SDL half of drawing (internal to the backend).
//
// SdlTextures turns sprite ids into textures (a PNG from <assets>/Sprites when one exists, else
// the picture SpriteArt draws, made at the size it is shown so edges stay crisp); SdlFonts opens
// DejaVu fonts with SDL2_ttf, measures for TextLayout and caches rendered pieces of text;
// SdlPainter draws a frame's world triangles and UI draws with SDL_RenderGeometry, which needs
// no GPU and works under Xvfb. Unused textures are dropped after a few seconds.
#pragma once

#include "engine/backend/sdl/Looks.h"
#include "engine/backend/sdl/ScreenFit.h"
#include "engine/backend/sdl/TextLayout.h"
#include "engine/backend/sdl/UiPainter.h"
#include "engine/backend/sdl/WorldPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

class SdlFonts;

class SdlTextures {
public:
    SdlTextures(SDL_Renderer* renderer, const Looks& looks, SdlFonts& fonts)
        : renderer_(renderer), looks_(looks), fonts_(fonts) {}
    ~SdlTextures();
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;

    // The picture of `id` for a w × h pixel rectangle; null when it is a plain colour.
    // `aspect` receives the picture's own width / height when it has one (a PNG, a word; else 0)
    // and `keepAspect` whether it must keep it (a word is never stretched).
    SDL_Texture* Sprite(const std::string& id, int w, int h, float* aspect = nullptr, bool* keepAspect = nullptr);
    // A repeating surface picture for world materials: opaque, its colour at half between the marks.
    SDL_Texture* Tile(const std::string& id);
    void EndFrame();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
        float aspect = 0.0f;
    };
    SDL_Texture* FromPixels(const std::vector<std::uint8_t>& rgba, int w, int h);
    Entry* Png(const std::string& id);

    SDL_Renderer* renderer_;
    const Looks& looks_;
    SdlFonts& fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, std::optional<Entry>> pngs_;  // nullopt: no PNG for that id
    long frame_ = 0;
};

class SdlFonts final : public TextMeasure {
public:
    explicit SdlFonts(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The family used for the next calls (a Text's `font`); unknown families fall back to DejaVuSans.
    void SetFamily(const std::string& family) { family_ = family; }
    float Width(std::string_view utf8, const TextStyle& style) override;
    float Ascent(const TextStyle& style) override;
    float Height(const TextStyle& style) override;
    // White text of `style`; tint it with colour and alpha mods. Null when the text is empty.
    SDL_Texture* Render(const std::string& utf8, const TextStyle& style, int& w, int& h);
    // The same as a surface in `color`, for pictures made of words; the caller frees it.
    SDL_Surface* RenderSurface(const std::string& utf8, const TextStyle& style, SDL_Color color);
    void EndFrame();
    bool ok() const { return failed_.empty(); }

private:
    TTF_Font* Font(const TextStyle& style);
    std::string FileFor(const TextStyle& style) const;

    struct Piece {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::string family_ = "DejaVuSans";
    struct LastFont {
        std::string family;
        int size = 0;
        bool bold = false, italic = false;
        TTF_Font* font = nullptr;
    };
    std::map<std::string, TTF_Font*> fonts_;  // file + size
    std::unordered_map<std::string, std::string> files_;  // family + style -> font file ("" none)
    LastFont last_;
    std::unordered_map<std::string, Piece> pieces_;
    std::string failed_;
    long frame_ = 0;
};

class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, SdlTextures& textures, SdlFonts& fonts)
        : renderer_(renderer), textures_(textures), fonts_(fonts) {}

    void DrawWorld(const std::vector<DrawTriangle>& triangles, const std::vector<std::string>& textureIds);
    void DrawUi(const std::vector<UiDraw>& draws, const ScreenFit& fit);

private:
    void DrawImage(const UiDraw& d, const ScreenFit& fit);
    void DrawText(const UiDraw& d, const ScreenFit& fit);
    void SetClip(const UiDraw& d, const ScreenFit& fit);
    // UI images are gathered into vertices_ while they share a texture and a clip.
    void Batch(SDL_Texture* texture);
    void Flush();

    SDL_Renderer* renderer_;
    SdlTextures& textures_;
    SdlFonts& fonts_;
    std::vector<SDL_Vertex> vertices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_Rect clip_{};
    bool clipSet_ = false;
};

}  // namespace engine::sdl
