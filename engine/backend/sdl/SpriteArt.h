// engine/backend/sdl/SpriteArt.h — pictures for sprite and texture ids, drawn in code.
//
// The game names its pictures by id. No art is shipped: each id gets a simple shape and a colour,
// white unless the colour means something, so the widget's or the material's own colour shows
// through. The looks file (Looks.h) gives an id its picture, by its exact id or by word rules: an
// id that contains a rule's word (case-insensitive, first rule wins) gets that rule's shape and
// colour; an id no rule knows is a rounded rectangle. A PNG named <id>.png in <assets>/Sprites
// replaces the drawn picture (the SDL side checks that).
//   Pane   a see-through round pane with a bright rim and, when given, a hole (an opening)
//   Disc   a filled circle with an optional hole       Rails  a band along each tile (lines along a tube)
//   Stripes  a band across each tile (rings round a tube, dashes along a strip)
//   Gift   a wrapped box with its ribbon                Word   a word in bold letters
//   Folder a box with a tab on its top left, the tab a shade darker
//
// Rasterize draws the picture at any size with anti-aliased edges (signed distances), so a
// button keeps round corners of the same size whatever its rectangle.
#pragma once

#include "engine/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

enum class ArtShape {
    Rect, RoundedRect, Pill, Circle, Ring, Star, Diamond, Heart, Play, Pause, Cross, Check,
    Arrow, Glow, Stripes, Rails, Gradient, Pane, Disc, Gift, Folder, Word
};

// Lower-case names of the shapes, for data files ("rounded", "pane", "rails"...); nothing when unknown.
std::optional<ArtShape> ShapeFromName(std::string_view name);

struct SpriteArt {
    ArtShape shape = ArtShape::RoundedRect;
    Color fill = Color::white;
    // Pane and Disc: a round hole at (holeX, holeY), radius holeRadius, in units of half the
    // picture's shorter side, y up (0 radius: none).
    float holeX = 0.0f, holeY = 0.0f, holeRadius = 0.0f;
    // Word: the text the picture shows (drawn with the fonts by the SDL side, in `fill`).
    std::string text;
    // Shapes that only need a colour (Rect) are drawn without any picture at all.
    bool NeedsPicture() const { return shape != ArtShape::Rect; }
};

// A word rule: an id that contains `word` (lower case) is drawn as `shape` in `fill`.
struct WordRule {
    std::string word;
    ArtShape shape = ArtShape::RoundedRect;
    Color fill = Color::white;
};

// The picture of `id` by the first rule whose word it contains, ignoring case; the default
// picture (a white rounded rectangle) when none does.
SpriteArt ArtFor(std::string_view id, const std::vector<WordRule>& rules);

// RGBA bytes (R, G, B, A per pixel, top row first, straight alpha) of `art` at width × height.
// A Word comes out empty: letters need the fonts.
std::vector<std::uint8_t> Rasterize(const SpriteArt& art, int width, int height);

}  // namespace engine::sdl
