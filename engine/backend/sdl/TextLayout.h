// engine/backend/sdl/TextLayout.h — lines, wrapping and alignment of a UI text, in pixels.
//
// Pure: the font is reached through a TextMeasure, so the rules can be tested with a made-up
// font. Rules, as a text box behaves:
//   - Words are split at spaces; with wrapping on, a word that does not fit on the line starts the
//     next one (a single word wider than the box stays whole and overflows). "\n" always breaks.
//     Spaces at the start of a wrapped line are dropped.
//   - A line is as tall as its tallest piece × lineSpacing; pieces of a line share one baseline.
//   - Lines that do not fit the box's height are dropped when truncating, the first line excepted
//     (a label squeezed a little too small still says something).
//   - The block is placed in the box by the anchor (0 left/top, 0.5 centre, 1 right/bottom),
//     each line aligned on its own.
//   - Best fit tries sizes from the largest down and keeps the first whose layout fits.
//   - Eliding keeps the longest start of the text that fits with "…" after it (spaces before the
//     cut dropped), so a name too long for its row still ends inside it.
#pragma once

#include "engine/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual float Width(std::string_view utf8, const TextStyle& style) = 0;
    virtual float Ascent(const TextStyle& style) = 0;
    virtual float Height(const TextStyle& style) = 0;  // ascent + descent
};

struct TextSpan {
    std::string text;
    TextStyle style;
    Color color;
};

struct PlacedText {
    std::string text;
    TextStyle style;
    Color color;
    float x = 0.0f, y = 0.0f;  // top-left of the piece, pixels from the box's top-left
    float width = 0.0f;
};

struct TextBox {
    float width = 0.0f, height = 0.0f;
    bool wrap = true;
    bool truncate = true;
    float anchorX = 0.0f, anchorY = 0.0f;
    float lineSpacing = 1.0f;
};

struct TextLayoutResult {
    std::vector<PlacedText> pieces;
    float width = 0.0f, height = 0.0f;  // of the whole block
    int lines = 0;
    bool fits = true;  // nothing dropped, nothing wider than the box
};

TextLayoutResult LayoutText(const std::vector<TextSpan>& spans, const TextBox& box, TextMeasure& measure);

// Best fit: every span's size scaled so the base size runs from maxSize down to minSize; the first
// layout that fits wins, else the one at minSize.
TextLayoutResult LayoutTextBestFit(const std::vector<TextSpan>& spans, int baseSize, int minSize, int maxSize,
                                   const TextBox& box, TextMeasure& measure);

// The spans with every size scaled as the base size goes from baseSize to size (best fit's steps).
std::vector<TextSpan> ScaledSpans(const std::vector<TextSpan>& spans, int baseSize, int size);

// The layout of the whole text when it fits, else of its longest start that fits followed by "…"
// (only "…" when no character fits with it).
TextLayoutResult LayoutTextElided(const std::vector<TextSpan>& spans, const TextBox& box, TextMeasure& measure);

}  // namespace engine::sdl
