/*
 * Splits the stored string into runs to draw, cleaning its UTF-8 before any markup is parsed.
 */
#include "engine/ui/Text.h"

namespace engine {

// Both functions rely on TextAnchor listing three anchors per row: MiddleRight is 5, giving column
// 2 (1.0) and row 1 (0.5).
float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float AnchorYFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

Text::Text() { raycastTarget = false; }

std::vector<RichTextRun> Text::Runs() const {
    const std::string clean = SanitizeUtf8(text);
    if (richText) return ParseRichText(clean);
    if (clean.empty()) return {};
    RichTextRun run;
    run.text = clean;
    return {run};
}

std::string Text::DisplayText() const {
    std::string out;
    for (const RichTextRun& r : Runs()) out += r.text;
    return out;
}

}  // namespace engine
