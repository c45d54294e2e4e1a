// engine/ui/RichText.h — the small markup of the game's own texts.
//
// The game's own texts may carry `<size=N>`, `<color=#RRGGBB>` / `<color=#RRGGBBAA>`, `<b>` and `<i>`.
// ParseRichText splits such a text into runs, each with the style in force. Rules:
//   - A tag counts only when it is well formed and closed by its matching end tag in the right
//     nesting; anything else (an unknown tag, a bad value, an unclosed or stray end tag) stays in
//     the text literally, so a typo shows up on screen instead of swallowing the rest of the line.
//   - Texts that come from data (song names, authors, tags) are never parsed: a `Text` with
//     `richText` off shows every character as written.
//   - Invalid UTF-8 never reaches the renderer: SanitizeUtf8 replaces each bad byte with U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RichTextRun {
    std::string text;        // UTF-8, markup removed
    int size = 0;            // font size; 0 = the Text's own size
    bool hasColor = false;   // colour set by markup (else the Text's colour)
    std::uint32_t rgba = 0;  // 0xRRGGBBAA when hasColor
    bool bold = false;
    bool italic = false;

    bool operator==(const RichTextRun&) const = default;
};

// Splits `text` into styled runs. Adjacent runs with the same style are merged; empty runs dropped.
std::vector<RichTextRun> ParseRichText(std::string_view text);

// The characters a reader sees: markup removed by the same rules as ParseRichText.
std::string StripRichText(std::string_view text);

// `text` with every invalid UTF-8 byte (bad lead, missing continuation, overlong form, surrogate,
// beyond U+10FFFF) replaced by U+FFFD. Valid text comes back unchanged.
std::string SanitizeUtf8(std::string_view text);

}  // namespace engine
