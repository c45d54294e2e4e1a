// engine/ui/Text.h — a line or block of UTF-8 text.
//
// With richText on (the game's own texts: "57<size=20>%</size>"), the markup of RichText.h styles
// the runs; with it off — the default, and the only right choice for texts from data such as song
// names, authors and tags — every character is shown as written. Invalid UTF-8 is shown as U+FFFD.
// Texts are labels: raycastTarget is off by default, so a label never swallows a press meant for
// what lies under it (turn it on for a text that must catch touches).
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// 0 left / top, 0.5 centre, 1 right / bottom.
float AnchorX(TextAnchor a);
float AnchorYFromTop(TextAnchor a);

class Text : public Graphic {
public:
    Text();

    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // A text that does not fit its rectangle (at the smallest size, with best fit) is cut short and
    // ends in "…" where it is drawn; `text` keeps all of it.
    bool elide = false;

    // Best fit from the current fontSize down to `minSize`: full size while it fits, smaller when not.
    void ShrinkToFit(int minSize) {
        resizeTextForBestFit = true;
        resizeTextMaxSize = fontSize;
        resizeTextMinSize = minSize;
    }
    // Best fit down to `minSize`, then "…" for what still does not fit (names from files and data).
    void ShrinkThenElide(int minSize) {
        ShrinkToFit(minSize);
        elide = true;
    }

    // What to draw: runs with their sizes (0 = fontSize) and colours, UTF-8 made valid.
    std::vector<RichTextRun> Runs() const;
    // The characters a reader sees (markup removed when richText is on).
    std::string DisplayText() const;
};

}  // namespace engine
