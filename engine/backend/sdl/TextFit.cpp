/*
 * Turns a UI text's markup runs into styled pixel spans and lays them out plainly, by best fit or
 * elided. The overflow search runs the same path over the texts among the collected UI draws and
 * records those whose layout comes out too big. It starts the font library only when it is not
 * already running, and then stops it again at the end.
 */
#include "engine/backend/sdl/TextFit.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/UiPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// Walks up the parents, putting each name in front: "Value" becomes "Gems/Value", and so on to the
// root. A null transform gives an empty path.
std::string PathOf(const Transform* t) {
    std::string path;
    for (; t; t = t->parent()) path = t->gameObject()->name + (path.empty() ? "" : "/") + path;
    return path;
}

}  // namespace

TextLayoutResult LayoutUiText(const Text& text, const Rect& rect, Color color, float scale, SdlFonts& fonts) {
    fonts.SetFamily(text.font);
    const bool bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
    const bool italic = text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic;
    std::vector<TextSpan> spans;
    for (const RichTextRun& run : text.Runs()) {
        TextSpan s;
        s.text = run.text;
        const int size = run.size > 0 ? run.size : text.fontSize;
        // Never below one pixel, however small the window. A run with size 0 in a text of fontSize
        // 24 at scale 0.5 gets 12.
        s.style.pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
        s.style.bold = bold || run.bold;
        s.style.italic = italic || run.italic;
        if (run.hasColor) {
            // The run's own colour replaces the text's, but its alpha is still multiplied by
            // color.a, so coloured runs fade with the rest: alpha byte 0x80 at color.a 0.5 gives
            // about 0.25.
            s.color = Color{((run.rgba >> 24) & 0xff) / 255.0f, ((run.rgba >> 16) & 0xff) / 255.0f,
                            ((run.rgba >> 8) & 0xff) / 255.0f, (run.rgba & 0xff) / 255.0f * color.a};
        } else {
            s.color = color;
        }
        spans.push_back(std::move(s));
    }
    if (spans.empty()) return {};
    TextBox box;
    box.width = rect.width * scale;
    box.height = rect.height * scale;
    box.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    box.truncate = text.verticalOverflow == VerticalWrapMode::Truncate;
    box.anchorX = AnchorX(text.alignment);
    box.anchorY = AnchorYFromTop(text.alignment);
    box.lineSpacing = text.lineSpacing > 0 ? text.lineSpacing : 1.0f;
    // The spans are already in window pixels while the best-fit sizes are in canvas units; only
    // their ratio to fontSize counts. With fontSize 20 at scale 0.5 a span has 10 pixels, and
    // trying size 30 gives 15.
    TextLayoutResult layout = text.resizeTextForBestFit
                                  ? LayoutTextBestFit(spans, text.fontSize, text.resizeTextMinSize, text.resizeTextMaxSize, box, fonts)
                                  : LayoutText(spans, box, fonts);
    if (layout.fits || !text.elide) return layout;
    // Best fit has already failed at its smallest size, so the cut is made at that size.
    return LayoutTextElided(text.resizeTextForBestFit ? ScaledSpans(spans, text.fontSize, std::max(1, text.resizeTextMinSize)) : spans,
                            box, fonts);
}

std::vector<TextOverflow> FindTextOverflows(float windowWidth, std::string& error) {
    const bool startedFonts = TTF_WasInit() == 0 && TTF_Init() == 0;
    std::vector<TextOverflow> out;
    {
        SdlFonts fonts(nullptr);  // measuring only: nothing is rendered
        const float scale = windowWidth / Canvas::kReferenceWidth;
        for (const UiDraw& d : CollectUi()) {
            if (d.kind != UiDraw::Kind::Text || d.text == nullptr) continue;
            const TextLayoutResult layout = LayoutUiText(*d.text, d.rect, d.color, scale, fonts);
            const float boxWidth = d.rect.width * scale, boxHeight = d.rect.height * scale;
            // Half a pixel of slack for rounding.
            if (layout.fits && layout.width <= boxWidth + 0.5f && layout.height <= boxHeight + 0.5f) continue;
            out.push_back({PathOf(d.text->transform()), d.text->text, boxWidth, boxHeight, layout.width, layout.height,
                           layout.lines});
        }
        if (!fonts.ok()) error = "the fonts could not be opened";
    }
    // The block above has ended, so the fonts object is destroyed before the library shuts down.
    if (startedFonts) TTF_Quit();
    return out;
}

}  // namespace engine::sdl
