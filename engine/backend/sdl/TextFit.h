// engine/backend/sdl/TextFit.h — a UI text laid out as the desktop draws it, and the texts that do
// not fit their rectangles.
//
// LayoutUiText turns a Text (its runs of markup, size, style, wrapping, best fit) into the pixel
// layout of TextLayout.h at `scale` window pixels per canvas unit, with the DejaVu fonts. The
// painter draws from it, and FindTextOverflows runs it over every text the canvases show now, so
// a test can check that the built scenes' labels fit at the window's size: a text fits when no
// line is wider than its box, no line was dropped, and the block is no taller than the box.
#pragma once

#include "engine/Color.h"
#include "engine/backend/sdl/TextLayout.h"
#include "engine/ui/Rect.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace engine::sdl {

class SdlFonts;

TextLayoutResult LayoutUiText(const Text& text, const Rect& rect, Color color, float scale, SdlFonts& fonts);

struct TextOverflow {
    std::string path;  // the text's object, from its root ("Vornell/Home/TopBar/Gems/Value")
    std::string text;
    float boxWidth = 0.0f, boxHeight = 0.0f;    // window pixels
    float textWidth = 0.0f, textHeight = 0.0f;  // what the layout needed
    int lines = 0;
};

// Every text drawn now that does not fit, at a window `windowWidth` pixels wide (the canvas keeps
// its portrait shape). Empty with `error` set when the fonts can not be opened.
std::vector<TextOverflow> FindTextOverflows(float windowWidth, std::string& error);

}  // namespace engine::sdl
