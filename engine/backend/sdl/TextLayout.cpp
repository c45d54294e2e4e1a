/*
 * Breaks styled spans into words, spaces and line breaks, fills lines with them, then places the
 * lines in the box. Best fit and eliding are searches built on that one layout: each lays out
 * changed copies of the spans again and reads the fits flag to decide what to try next. No state
 * is kept between calls, so the result depends only on the arguments and on what the measure
 * returns.
 */
#include "engine/backend/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// A piece of one span with no space or line break inside, or a run of spaces.
struct Atom {
    std::string text;
    // Index into the spans the atoms were cut from; style and colour are looked up through it, so
    // that vector must stay unchanged during the layout.
    std::size_t span = 0;
    bool space = false;
    bool newline = false;
};

// Cuts at every change between space and non-space and at span ends, so a word with markup inside
// becomes several atoms that the layout joins again. "\r" is dropped, which makes "\r\n" a single
// break. An empty span yields no atom.
std::vector<Atom> Atoms(const std::vector<TextSpan>& spans) {
    std::vector<Atom> atoms;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const std::string& t = spans[s].text;
        std::size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                // The break carries its span so that the line it opens has a height even when
                // nothing follows on it.
                atoms.push_back({"", s, false, true});
                ++i;
                continue;
            }
            if (t[i] == '\r') {
                ++i;
                continue;
            }
            const bool space = t[i] == ' ';
            std::size_t j = i;
            while (j < t.size() && t[j] != '\n' && t[j] != '\r' && (t[j] == ' ') == space) ++j;
            atoms.push_back({t.substr(i, j - i), s, space, false});
            i = j;
        }
    }
    return atoms;
}

// Ascent and height are the largest among the styles seen on the line; width is also the x at
// which the next piece goes, before alignment.
struct Line {
    std::vector<PlacedText> pieces;
    float width = 0.0f;
    float ascent = 0.0f;
    float height = 0.0f;
};

}  // namespace

// Works in two passes: the first fills lines from left to right with x counted from the line's
// start, the second drops lines that are too low and shifts the pieces to their final place. There
// is at least one line even for empty text, as the first line is never dropped.
TextLayoutResult LayoutText(const std::vector<TextSpan>& spans, const TextBox& box, TextMeasure& measure) {
    const std::vector<Atom> atoms = Atoms(spans);
    std::vector<Line> lines(1);
    TextLayoutResult result;
    // The size of an empty line is that of the span it belongs to (or the first span).
    auto touch = [&](Line& line, const TextStyle& style) {
        line.ascent = std::max(line.ascent, measure.Ascent(style));
        line.height = std::max(line.height, measure.Height(style));
    };
    if (!spans.empty()) touch(lines.back(), spans.front().style);

    std::size_t i = 0;
    while (i < atoms.size()) {
        const Atom& atom = atoms[i];
        if (atom.newline) {
            lines.emplace_back();
            touch(lines.back(), spans[atom.span].style);
            ++i;
            continue;
        }
        // A word: this atom and the non-space atoms right after it (other spans of the same word).
        std::size_t end = i + 1;
        if (!atom.space)
            while (end < atoms.size() && !atoms[end].space && !atoms[end].newline) ++end;
        float wordWidth = 0.0f;
        // The whole word is measured before any of it is placed, so a word made of several spans
        // is not broken at a change of style.
        for (std::size_t k = i; k < end; ++k) wordWidth += measure.Width(atoms[k].text, spans[atoms[k].span].style);
        Line* line = &lines.back();
        // The line must already hold something, else a word wider than the box would open new
        // lines without gaining room. In a box of 100, a word of 40 after 70 makes 110 and wraps;
        // the 0.01 absorbs float error.
        if (box.wrap && !atom.space && !line->pieces.empty() && line->width + wordWidth > box.width + 0.01f) {
            // Trailing spaces do not count on a full line.
            while (!line->pieces.empty() && line->pieces.back().text.find_first_not_of(' ') == std::string::npos) {
                line->width -= line->pieces.back().width;
                line->pieces.pop_back();
            }
            lines.emplace_back();
            line = &lines.back();
        }
        if (atom.space && box.wrap && line->pieces.empty() && lines.size() > 1 && i > 0 && !atoms[i - 1].newline) {
            i = end;  // a wrapped line does not start with spaces
            continue;
        }
        for (std::size_t k = i; k < end; ++k) {
            const TextSpan& span = spans[atoms[k].span];
            const float w = measure.Width(atoms[k].text, span.style);
            touch(*line, span.style);
            // The x is the line's width so far. It gets the alignment shift, and y its value, once
            // the line is complete.
            line->pieces.push_back({atoms[k].text, span.style, span.color, line->width, 0.0f, w});
            line->width += w;
        }
        i = end;
    }

    // Vertical placement.
    float y = 0.0f;
    std::size_t kept = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const float h = lines[n].height * box.lineSpacing;
        // The test uses the bare height, since spacing below the last line needs no room. With
        // height 20 and spacing 1.5 the second line starts at 30 and ends at 50, so a box of 45
        // drops it.
        if (box.truncate && n > 0 && y + lines[n].height > box.height + 0.01f) {
            result.fits = false;
            break;
        }
        // Reached by the first line, or by any line when not truncating: it stays in the layout
        // but the text counts as not fitting.
        if (y + lines[n].height > box.height + 0.01f) result.fits = false;
        y += h;
        kept = n + 1;
    }
    lines.resize(kept);
    float blockHeight = 0.0f;
    for (std::size_t n = 0; n < lines.size(); ++n)
        blockHeight += n + 1 < lines.size() ? lines[n].height * box.lineSpacing : lines[n].height;
    // Negative when the block is taller than the box and the anchor is not 0: a block of 50 in a
    // box of 40, centred, starts at -5 and sticks out evenly at both ends.
    const float top = (box.height - blockHeight) * box.anchorY;
    float lineTop = top;
    for (Line& line : lines) {
        if (line.width > box.width + 0.01f) result.fits = false;
        const float left = (box.width - line.width) * box.anchorX;
        for (PlacedText& p : line.pieces) {
            if (p.text.find_first_not_of(' ') == std::string::npos) continue;  // spaces draw nothing
            p.x += left;
            // Puts the baselines level: on a line with ascent 24, a piece with ascent 12 starts 12
            // pixels lower.
            p.y = lineTop + line.ascent - measure.Ascent(p.style);
            result.pieces.push_back(std::move(p));
        }
        result.width = std::max(result.width, line.width);
        lineTop += line.height * box.lineSpacing;
    }
    result.height = blockHeight;
    result.lines = static_cast<int>(lines.size());
    return result;
}

// Keeps the proportions between spans: going from base 20 to 10, a span of 30 becomes 15. Sizes
// are rounded and stay at least 1, and a base below 1 counts as 1 to avoid dividing by zero.
std::vector<TextSpan> ScaledSpans(const std::vector<TextSpan>& spans, int baseSize, int size) {
    const float base = static_cast<float>(std::max(1, baseSize));
    std::vector<TextSpan> scaled = spans;
    for (TextSpan& s : scaled) s.style.pixelSize = std::max(1, static_cast<int>(std::lround(s.style.pixelSize * size / base)));
    return scaled;
}

TextLayoutResult LayoutTextBestFit(const std::vector<TextSpan>& spans, int baseSize, int minSize, int maxSize,
                                   const TextBox& box, TextMeasure& measure) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    TextLayoutResult last;
    for (int size = maxSize; size >= minSize; --size) {
        last = LayoutText(ScaledSpans(spans, baseSize, size), box, measure);
        if (last.fits) return last;
        // From 100 with a minimum of 10 this takes off 11 and the loop one more, so 88 is tried
        // next. Within 40 of the minimum every size is tried, and the minimum itself is never
        // skipped.
        if (size - minSize > 40) size -= (size - minSize) / 8;  // coarse steps from far away
    }
    return last;
}

TextLayoutResult LayoutTextElided(const std::vector<TextSpan>& spans, const TextBox& box, TextMeasure& measure) {
    TextLayoutResult whole = LayoutText(spans, box, measure);
    if (whole.fits || spans.empty()) return whole;
    // Where each character starts: its span and byte (continuation bytes of UTF-8 never start one).
    std::vector<std::pair<std::size_t, std::size_t>> starts;
    for (std::size_t s = 0; s < spans.size(); ++s)
        for (std::size_t b = 0; b < spans[s].text.size(); ++b)
            if ((static_cast<unsigned char>(spans[s].text[b]) & 0xC0) != 0x80) starts.emplace_back(s, b);
    // The first `kept` characters and "…".
    auto cut = [&](std::size_t kept) {
        // Character number `kept` is the first one dropped, so the text ends at its first byte and
        // no UTF-8 sequence is split. Past the last character the cut falls at the end of the last
        // span.
        const auto [span, byte] = kept < starts.size() ? starts[kept] : std::pair{spans.size() - 1, spans.back().text.size()};
        std::vector<TextSpan> out(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(span) + 1);
        out.back().text.resize(byte);
        while (out.size() > 1 && out.back().text.find_first_not_of(" \n") == std::string::npos) out.pop_back();
        std::string& last = out.back().text;
        while (!last.empty() && (last.back() == ' ' || last.back() == '\n')) last.pop_back();
        // Added to the last span that still has visible text, so the dots take that span's style
        // and colour.
        last += "\u2026";
        return LayoutText(out, box, measure);
    };
    // The fallback with no characters kept, returned even if the dots alone do not fit.
    TextLayoutResult best = cut(0);
    // Binary search over the number of characters kept, taking it that a shorter start fits
    // whenever a longer one does. Keeping all of them is left out because the whole text has just
    // failed. Since lo starts at 1, mid - 1 can not wrap below zero.
    std::size_t lo = 1, hi = starts.empty() ? 0 : starts.size() - 1;
    while (lo <= hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        TextLayoutResult r = cut(mid);
        if (r.fits) {
            best = std::move(r);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine::sdl
