/*
 * Turns sprite ids, texts and triangle lists into SDL draw calls. SdlTextures and SdlFonts are
 * caches that make a texture on first use, stamp it with the current frame and, in EndFrame, drop
 * what has gone unused; SdlPainter asks them for textures and sends the geometry. Images are
 * gathered in vertices_ and sent when the texture or clip changes or a text comes, so the painting
 * order is kept. Textures belong to the caches, and callers must not destroy them. EndFrame of
 * both caches is to be called once per frame after the drawing.
 */
#include "engine/backend/sdl/SdlDraw.h"

#include "engine/Debug.h"
#include "engine/Paths.h"
#include "engine/backend/sdl/SpriteArt.h"
#include "engine/backend/sdl/TextFit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine::sdl {
namespace {

// Counted in EndFrame calls: a texture last used in frame 10 is dropped when the counter reaches
// 311.
constexpr long kKeepFrames = 300;  // unused textures live this many frames
constexpr int kWorldSpriteSize = 512;  // gate pictures fill much of the screen
constexpr int kTileSize = 64;
constexpr float kTileShade = 0.5f;  // a tile between its marks

// Ids and font names become file names only when they are plain names.
bool PlainName(const std::string& s) {
    // Refusing a leading dot rules out "." and "..", and the character list below has no slash, so
    // a name cannot lead out of its folder.
    if (s.empty() || s.size() > 120 || s[0] == '.') return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' ')) return false;
    return true;
}

// A sprite id as a path under <assets>/Sprites: plain names, at most one folder ("Balls/ball_01").
std::optional<std::filesystem::path> SpriteFile(const std::string& id) {
    // Splits at the first slash. In "a/b/c" the rest is "b/c", which PlainName refuses, so deeper
    // paths give nothing.
    const std::size_t slash = id.find('/');
    if (slash == std::string::npos) {
        if (!PlainName(id)) return std::nullopt;
        return std::filesystem::path(id + ".png");
    }
    const std::string folder = id.substr(0, slash), name = id.substr(slash + 1);
    if (!PlainName(folder) || !PlainName(name)) return std::nullopt;
    return std::filesystem::path(folder) / (name + ".png");
}

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(const Color& c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Rounds a side to a multiple of 4 between 4 and 1024, so a slowly growing picture reuses
// textures: 101 becomes 100, 0 becomes 4.
int Quantize(float px) { return std::clamp(static_cast<int>(std::lround(px / 4.0f)) * 4, 4, 1024); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Textures

SdlTextures::~SdlTextures() {
    // Needs the renderer to be alive still, so the cache has to go before it.
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    for (auto& [key, e] : pngs_)
        if (e) SDL_DestroyTexture(e->texture);
}

// Uploads w * h pixels of four bytes without padding between rows. Null when SDL can not make the
// texture; otherwise the caller stores the result and owns it.
SDL_Texture* SdlTextures::FromPixels(const std::vector<std::uint8_t>& rgba, int w, int h) {
    // RGBA32 is R, G, B, A in memory order, as Rasterize writes them.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, rgba.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Looks for a PNG once per id and remembers the outcome, also when there is none. That spares the
// disk on later frames and logs an unreadable file once, but a file added later is not noticed.
// These textures are not aged by EndFrame.
SdlTextures::Entry* SdlTextures::Png(const std::string& id) {
    auto it = pngs_.find(id);
    if (it == pngs_.end()) {
        std::optional<Entry> entry;
        if (const auto file = SpriteFile(id)) {
            const std::filesystem::path path = std::filesystem::path(Paths::assetsPath()) / "Sprites" / *file;
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) {
                if (SDL_Surface* s = IMG_Load(path.c_str())) {
                    Entry e;
                    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
                    // Width over height, so a 200 × 100 picture gives 2.0; 0 tells callers that
                    // the shape is unknown.
                    e.aspect = s->h > 0 ? static_cast<float>(s->w) / static_cast<float>(s->h) : 0.0f;
                    SDL_FreeSurface(s);
                    if (e.texture) {
                        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
                        entry = e;
                    }
                } else {
                    Debug::LogWarning(std::string("sprite picture ") + path.string() + " could not be read: " + IMG_GetError());
                }
            }
        }
        it = pngs_.emplace(id, entry).first;
    }
    return it->second ? &*it->second : nullptr;
}

// Tries the PNG first, then the look's word or shape. Null means a plain coloured area, which SDL
// draws from geometry without a texture. For a shape, aspect stays 0 and the picture is stretched
// to the caller's rectangle.
SDL_Texture* SdlTextures::Sprite(const std::string& id, int w, int h, float* aspect, bool* keepAspect) {
    if (aspect) *aspect = 0.0f;
    if (keepAspect) *keepAspect = false;
    if (id.empty()) return nullptr;
    if (Entry* png = Png(id)) {
        if (aspect) *aspect = png->aspect;
        return png->texture;
    }
    const SpriteArt art = looks_.Art(id);
    if (!art.NeedsPicture()) return nullptr;
    if (art.shape == ArtShape::Word) {
        // Letters as tall as the picture allows, in steps so a growing label is not redrawn
        // every frame.
        const int px = std::clamp((static_cast<int>(h * 0.8f) / 8) * 8, 8, 256);
        // Words, tiles and shapes share entries_; the marker and the separator character keep
        // their keys apart. The width is not part of this key because the letters' size depends on
        // the height alone.
        const std::string key = "word\x1f" + id + "\x1f" + std::to_string(px);
        Entry& e = entries_[key];
        // An entry whose texture could not be made stays null and is tried again at the next
        // request.
        if (!e.texture) {
            TextStyle style;
            style.pixelSize = px;
            style.bold = true;
            if (SDL_Surface* surface = fonts_.RenderSurface(art.text, style, ToSdl(art.fill))) {
                e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                e.aspect = surface->h > 0 ? static_cast<float>(surface->w) / static_cast<float>(surface->h) : 0.0f;
                SDL_FreeSurface(surface);
                if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            }
        }
        e.lastUsed = frame_;
        if (aspect) *aspect = e.aspect;
        // Tells DrawImage to keep the letters' proportions even when the draw itself did not ask
        // for it.
        if (keepAspect) *keepAspect = true;
        return e.texture;
    }
    const int qw = Quantize(static_cast<float>(w)), qh = Quantize(static_cast<float>(h));
    const std::string key = id + "\x1f" + std::to_string(qw) + "x" + std::to_string(qh);
    Entry& e = entries_[key];
    // Drawn at the rounded size; the scaling to the real rectangle hides the difference of a few
    // pixels.
    if (!e.texture) e.texture = FromPixels(Rasterize(art, qw, qh), qw, qh);
    e.lastUsed = frame_;
    return e.texture;
}

// Makes the repeating surface picture from the id's look at one fixed size. PNG files are not
// consulted here.
SDL_Texture* SdlTextures::Tile(const std::string& id) {
    const std::string key = "tile\x1f" + id;
    Entry& e = entries_[key];
    if (!e.texture) {
        const SpriteArt art = looks_.Art(id);
        std::vector<std::uint8_t> px = Rasterize(art, kTileSize, kTileSize);
        // Opaque: between the marks the picture's own colour, darker, so a surface keeps its tint.
        const float fill[3] = {art.fill.r, art.fill.g, art.fill.b};
        for (std::size_t i = 0; i < px.size(); i += 4) {
            const float a = px[i + 3] / 255.0f;
            // Lays the mark over the shaded fill by its alpha. With a fill of 0.8 and alpha 0 the
            // channel becomes 0.4, stored as 102; with full alpha the mark's own value remains.
            for (int c = 0; c < 3; ++c) px[i + c] = Byte(kTileShade * fill[c] * (1 - a) + px[i + c] / 255.0f * a);
            px[i + 3] = 255;
        }
        e.texture = FromPixels(px, kTileSize, kTileSize);
    }
    e.lastUsed = frame_;
    return e.texture;
}

// Advances the clock that lastUsed is compared with and drops old entries. erase hands back the
// next iterator, so the loop steps forward itself only when it keeps an entry.
void SdlTextures::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Fonts

SdlFonts::~SdlFonts() {
    for (auto& [key, p] : pieces_) SDL_DestroyTexture(p.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

// Returns the first existing file, or an empty path. The family's own plain face is preferred to
// the default family: bold text in a family with just a regular file gets that file, not
// DejaVuSans-Bold.
std::string SdlFonts::FileFor(const TextStyle& style) const {
    const std::string family = PlainName(family_) ? family_ : "DejaVuSans";
    std::vector<std::string> suffixes;
    if (style.bold && style.italic) suffixes = {"-BoldOblique", "-BoldItalic", "-Bold", ""};
    else if (style.bold) suffixes = {"-Bold", ""};
    else if (style.italic) suffixes = {"-Oblique", "-Italic", ""};
    else suffixes = {""};
    // The game's own Fonts folder comes first, so a file there wins over the system's file of the
    // same name.
    const std::vector<std::filesystem::path> folders{std::filesystem::path(Paths::assetsPath()) / "Fonts",
                                                     "/usr/share/fonts/truetype/dejavu"};
    std::error_code ec;
    for (const std::string& name : {family, std::string("DejaVuSans")})
        for (const std::string& suffix : suffixes)
            for (const auto& folder : folders) {
                const auto path = folder / (name + suffix + ".ttf");
                if (std::filesystem::is_regular_file(path, ec)) return path.string();
            }
    return {};
}

// Finds the open font through three steps: the last answer, the file known for this face, then the
// font opened at this size. Fonts stay open until the destructor runs, which is what keeps last_
// and the keys in Render valid.
TTF_Font* SdlFonts::Font(const TextStyle& style) {
    const int size = std::clamp(style.pixelSize, 4, 400);
    // Measuring a text asks for the same face many times in a row; finding its file looks at the
    // disk, so each family and style is looked up once.
    if (last_.font && last_.size == size && last_.bold == style.bold && last_.italic == style.italic &&
        last_.family == family_)
        return last_.font;
    // The literal is split because "\x1fb" would be read as one longer hex escape, swallowing the
    // b.
    const std::string faceKey = family_ + (style.bold ? "\x1f" "b" : "\x1f") + (style.italic ? "i" : "");
    auto file = files_.find(faceKey);
    if (file == files_.end()) file = files_.emplace(faceKey, FileFor(style)).first;
    const std::string key = file->second + "\x1f" + std::to_string(size);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        // A failure is stored as a null font, so it is not tried again for this file and size;
        // failed_ limits the log to the first one.
        TTF_Font* font = file->second.empty() ? nullptr : TTF_OpenFont(file->second.c_str(), size);
        if (!font && failed_.empty()) {
            failed_ = file->second.empty() ? std::string("no DejaVu font found (package fonts-dejavu-core)") : TTF_GetError();
            Debug::LogError("texts can not be drawn: " + failed_);
        }
        it = fonts_.emplace(key, font).first;
    }
    if (it->second) last_ = LastFont{family_, size, style.bold, style.italic, it->second};
    return it->second;
}

float SdlFonts::Width(std::string_view utf8, const TextStyle& style) {
    TTF_Font* font = Font(style);
    if (!font || utf8.empty()) return 0.0f;
    int w = 0, h = 0;
    // The view need not end in a zero byte, which SDL_ttf requires, so it is copied.
    const std::string s(utf8);
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

float SdlFonts::Ascent(const TextStyle& style) {
    TTF_Font* font = Font(style);
    // Without a font, an estimate from the pixel size keeps the layout's numbers sensible; Height
    // does likewise.
    return font ? static_cast<float>(TTF_FontAscent(font)) : static_cast<float>(style.pixelSize) * 0.8f;
}

float SdlFonts::Height(const TextStyle& style) {
    TTF_Font* font = Font(style);
    return font ? static_cast<float>(TTF_FontHeight(font)) : static_cast<float>(style.pixelSize);
}

// Returns a cached texture with its size in w and h, or null. The cache owns the texture, and
// EndFrame may destroy it once it falls out of use.
SDL_Texture* SdlFonts::Render(const std::string& utf8, const TextStyle& style, int& w, int& h) {
    w = h = 0;
    if (utf8.empty()) return nullptr;
    TTF_Font* font = Font(style);
    if (!font) return nullptr;
    // The font's address stands for file and size together. A font closed while pieces remain
    // could pass its address on to another one, so fonts must not be closed earlier.
    const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(font)) + "\x1f" + utf8;
    Piece& p = pieces_[key];
    if (!p.texture) {
        // Rendered in white so that one texture serves all colours; DrawText tints it when
        // drawing.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
            p.texture = SDL_CreateTextureFromSurface(renderer_, s);
            p.w = s->w;
            p.h = s->h;
            SDL_FreeSurface(s);
            if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        }
    }
    p.lastUsed = frame_;
    w = p.w;
    h = p.h;
    return p.texture;
}

// Unlike Render this caches nothing, and the caller has to free the surface. The colour is part of
// the pixels.
SDL_Surface* SdlFonts::RenderSurface(const std::string& utf8, const TextStyle& style, SDL_Color color) {
    if (utf8.empty()) return nullptr;
    // Pictures made of words always use the game's default face, whatever text was drawn last.
    const std::string family = family_;
    // Font reads family_, so it is exchanged for the one call and put back right after.
    family_ = "DejaVuSans";
    TTF_Font* font = Font(style);
    family_ = family;
    return font ? TTF_RenderUTF8_Blended(font, utf8.c_str(), color) : nullptr;
}

void SdlFonts::EndFrame() {
    ++frame_;
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = pieces_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Painter

void SdlPainter::DrawWorld(const std::vector<DrawTriangle>& triangles, const std::vector<std::string>& textureIds) {
    // Looks up each texture once, so a triangle needs nothing but its index into this list.
    std::vector<SDL_Texture*> textures(textureIds.size(), nullptr);
    for (std::size_t i = 0; i < textureIds.size(); ++i) {
        const std::string& id = textureIds[i];
        // "tile:brick" asks Tile for "brick"; an id without the prefix is an ordinary sprite at
        // the fixed world size.
        textures[i] = id.rfind("tile:", 0) == 0 ? textures_.Tile(id.substr(5))
                                                : textures_.Sprite(id, kWorldSpriteSize, kWorldSpriteSize);
    }
    std::size_t i = 0;
    while (i < triangles.size()) {
        // Joins neighbouring triangles with the same texture into one call and does not reorder
        // them, since they come sorted and later ones cover earlier ones. Textures 0, 0, 1, 0 make
        // three calls.
        const int texture = triangles[i].texture;
        // An index outside the list means no texture, and the vertex colours alone are drawn.
        SDL_Texture* t = texture >= 0 && texture < static_cast<int>(textures.size()) ? textures[static_cast<std::size_t>(texture)] : nullptr;
        vertices_.clear();
        for (; i < triangles.size() && triangles[i].texture == texture; ++i)
            for (const DrawVertex& v : triangles[i].v)
                vertices_.push_back(SDL_Vertex{{v.x, v.y}, ToSdl(v.color), {v.u, v.v}});
        SDL_RenderGeometry(renderer_, t, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    }
}

// Limits drawing to the picture and, if the draw has a clip, to the overlap of the two.
void SdlPainter::SetClip(const UiDraw& d, const ScreenFit& fit) {
    float x0 = fit.x, y0 = fit.y, x1 = fit.x + fit.width, y1 = fit.y + fit.height;
    if (d.clip) {
        // The window's y runs down, so the top-left corner comes from xMin and yMax, and the
        // bottom-right one from xMax and yMin.
        const Vector2 a = fit.CanvasToWindow({d.clip->xMin(), d.clip->yMax()}, Canvas::kReferenceWidth, Canvas::kReferenceHeight);
        const Vector2 b = fit.CanvasToWindow({d.clip->xMax(), d.clip->yMin()}, Canvas::kReferenceWidth, Canvas::kReferenceHeight);
        x0 = std::max(x0, a.x);
        y0 = std::max(y0, a.y);
        x1 = std::min(x1, b.x);
        y1 = std::min(y1, b.y);
    }
    // Rounds outward, so partly covered pixels stay in: 10.4 to 20.2 becomes x = 10 with width 11.
    // Areas that do not overlap would give a negative size, which is raised to 0.
    const SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                     std::max(0, static_cast<int>(std::ceil(x1) - std::floor(x0))),
                     std::max(0, static_cast<int>(std::ceil(y1) - std::floor(y0)))};
    if (clipSet_ && r.x == clip_.x && r.y == clip_.y && r.w == clip_.w && r.h == clip_.h) return;
    // What is waiting in vertices_ belongs to the old clip and has to be drawn before it changes.
    Flush();
    clip_ = r;
    clipSet_ = true;
    SDL_RenderSetClipRect(renderer_, &r);
}

// Must be called before the new picture's vertices are added, because it sends those of the
// previous texture first.
void SdlPainter::Batch(SDL_Texture* texture) {
    if (!vertices_.empty() && texture != batchTexture_) Flush();
    batchTexture_ = texture;
}

void SdlPainter::Flush() {
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    vertices_.clear();
}

// Images in a row that share a picture and a clip go out as one call: triangles of one call are
// drawn in order, so the picture is the same as with a call each.
void SdlPainter::DrawUi(const std::vector<UiDraw>& draws, const ScreenFit& fit) {
    // DrawWorld uses the same buffer and leaves its last run in it; without this the first Flush
    // would draw those triangles again.
    vertices_.clear();
    // The renderer's clip may have been changed since the last call, so the remembered one no
    // longer counts.
    clipSet_ = false;
    for (const UiDraw& d : draws) {
        if (!CanShow(d)) continue;
        SetClip(d, fit);
        if (d.kind == UiDraw::Kind::Text) DrawText(d, fit);
        else DrawImage(d, fit);
    }
    // The last batch has no successor that would send it.
    Flush();
}

// Adds the image's triangles to the batch. The rectangle is fitted and turned in canvas units, and
// the points become pixels at the very end.
void SdlPainter::DrawImage(const UiDraw& d, const ScreenFit& fit) {
    const float scale = fit.width / Canvas::kReferenceWidth;
    // In canvas units (y up) until the turn is applied.
    float left = d.rect.xMin(), bottom = d.rect.yMin(), w = d.rect.width, h = d.rect.height;
    float aspect = 0.0f;
    bool keepAspect = false;
    SDL_Texture* t = textures_.Sprite(d.sprite, static_cast<int>(w * scale), static_cast<int>(h * scale), &aspect, &keepAspect);
    if ((d.preserveAspect || keepAspect) && aspect > 0.0f) {
        // Takes the largest rectangle of the picture's shape and centres it: a square picture in
        // 200 × 100 becomes 100 × 100, moved 50 to the right.
        const float fitW = std::min(w, h * aspect), fitH = fitW / aspect;
        left += (w - fitW) * 0.5f;
        bottom += (h - fitH) * 0.5f;
        w = fitW;
        h = fitH;
    }
    const SDL_Color c = ToSdl(d.color);
    Batch(t);
    auto add = [&](Vector2 unit) {
        const Vector2 p = fit.CanvasToWindow(d.turn.Apply({left + unit.x * w, bottom + unit.y * h}), Canvas::kReferenceWidth,
                                             Canvas::kReferenceHeight);
        // unit runs from 0 to 1 with y up, while texture rows start at the top, hence 1 - y.
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {unit.x, 1.0f - unit.y}});
    };
    if (d.filled) {
        // The points of fill come in threes, since without an index list SDL takes each three
        // vertices as one triangle.
        for (const Vector2& p : d.fill) add(p);
    } else {
        // Two triangles that share the diagonal from (0, 0) to (1, 1) cover the whole rectangle.
        for (const Vector2 p : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 0}, Vector2{1, 1}, Vector2{0, 1}}) add(p);
    }
}

void SdlPainter::DrawText(const UiDraw& d, const ScreenFit& fit) {
    const Text& text = *d.text;
    const float scale = fit.width / Canvas::kReferenceWidth;
    // The layout is given the scale so that letters are rendered at their final pixel size and not
    // enlarged afterwards.
    const TextLayoutResult layout = LayoutUiText(text, d.rect, d.color, scale, fonts_);
    if (layout.pieces.empty()) return;
    Flush();  // letters are drawn at once, over what came before them
    // Letters stay upright; a turned parent only carries the text's box with it.
    const Vector2 centre = d.rect.center(), moved = d.turn.Apply(centre);
    // Shifts the box by the way its centre moved: a centre turned from (540, 960) to (600, 960)
    // moves the text 60 units right. The result is the box's top-left corner, from which the
    // pieces are placed.
    const Vector2 origin = fit.CanvasToWindow({d.rect.xMin() + moved.x - centre.x, d.rect.yMax() + moved.y - centre.y},
                                              Canvas::kReferenceWidth, Canvas::kReferenceHeight);
    for (const PlacedText& p : layout.pieces) {
        int w = 0, h = 0;
        SDL_Texture* t = fonts_.Render(p.text, p.style, w, h);
        if (!t) continue;
        const SDL_Color c = ToSdl(p.color);
        // The texture is shared by texts of other colours and keeps its last tint, so colour and
        // alpha are set before each copy.
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        const SDL_FRect dst{origin.x + p.x, origin.y + p.y, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    }
}

}  // namespace engine::sdl
