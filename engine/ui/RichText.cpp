/*
 * Turns marked-up text into styled runs in two stages and, independently, repairs broken UTF-8.
 * tokenize cuts the text into literals and well-formed tags, then marks the tags that pair up.
 * ParseRichText replays those tokens over a stack of open styles and prints unpaired tags from
 * their source characters. StripRichText joins the runs of the same parse, so both agree on what
 * counts as markup. Tokens only view the caller's text, while the finished runs own their
 * characters.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

enum class TagKind { Size, Color, Bold, Italic };

// The size and rgba fields carry meaning only for an opening tag of the matching kind.
struct Token {
    enum class Type { Literal, Open, Close } type = Type::Literal;
    std::string_view source;  // the exact characters, shown if the tag turns out invalid
    TagKind kind = TagKind::Size;
    int size = 0;
    std::uint32_t rgba = 0;
    bool valid = false;  // tags only: matched with their partner
};

// Font sizes past this are a typo, not a style; such a tag stays literal.
constexpr int kMaxMarkupSize = 1000;

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<std::uint32_t> parseHexColor(std::string_view v) {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    for (char c : v.substr(1)) {
        auto d = hexDigit(c);
        if (!d) return std::nullopt;
        // The length check above allows at most eight digits, which fill the 32 bits exactly, so
        // no digit is shifted out.
        value = (value << 4) | static_cast<std::uint32_t>(*d);
    }
    // The short form gets full alpha: #FF8000 becomes 0xFF8000FF.
    if (v.size() == 7) value = (value << 8) | 0xFFu;
    return value;
}

std::optional<int> parseSize(std::string_view v) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars stops at the first character that is not part of the number, so the end check is
    // what rejects "12px". Empty and overflowing values show up in ec.
    if (ec != std::errc{} || end != v.data() + v.size() || n < 1 || n > kMaxMarkupSize) return std::nullopt;
    return n;
}

// Reads a tag starting at text[pos] == '<'. Returns the token, or nothing when it is not a tag.
std::optional<Token> readTag(std::string_view text, std::size_t pos) {
    std::size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view inner = text.substr(pos + 1, close - pos - 1);
    Token t;
    t.source = text.substr(pos, close - pos + 1);
    if (!inner.empty() && inner[0] == '/') {
        std::string_view name = inner.substr(1);
        t.type = Token::Type::Close;
        // Names are compared exactly, so an upper-case or padded name leaves the tag literal.
        if (name == "size") t.kind = TagKind::Size;
        else if (name == "color") t.kind = TagKind::Color;
        else if (name == "b") t.kind = TagKind::Bold;
        else if (name == "i") t.kind = TagKind::Italic;
        else return std::nullopt;
        return t;
    }
    t.type = Token::Type::Open;
    if (inner == "b") { t.kind = TagKind::Bold; return t; }
    if (inner == "i") { t.kind = TagKind::Italic; return t; }
    std::size_t eq = inner.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view name = inner.substr(0, eq), value = inner.substr(eq + 1);
    if (name == "size") {
        auto n = parseSize(value);
        if (!n) return std::nullopt;
        t.kind = TagKind::Size;
        t.size = *n;
        return t;
    }
    if (name == "color") {
        auto c = parseHexColor(value);
        if (!c) return std::nullopt;
        t.kind = TagKind::Color;
        t.rgba = *c;
        return t;
    }
    return std::nullopt;
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t literalStart = 0, pos = 0;
    // Emits the plain text collected since the last tag; the check avoids empty tokens between
    // adjacent tags.
    auto flushLiteral = [&](std::size_t end) {
        if (end > literalStart) tokens.push_back({Token::Type::Literal, text.substr(literalStart, end - literalStart)});
    };
    while (pos < text.size()) {
        if (text[pos] == '<') {
            if (auto tag = readTag(text, pos)) {
                flushLiteral(pos);
                tokens.push_back(*tag);
                pos += tag->source.size();
                literalStart = pos;
                continue;
            }
        }
        // Skips just the '<' of a failed tag, so a real one behind it is still found: in "<<b>"
        // the second '<' opens the tag.
        ++pos;
    }
    flushLiteral(text.size());

    // Pair tags with strict nesting; whatever stays unpaired is shown as written.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Type::Open) {
            open.push_back(i);
        } else if (t.type == Token::Type::Close) {
            // Only the innermost open tag can be closed. In "<b><i>x</b>" the end tag meets the
            // open italic, so nothing pairs and the whole text stays literal.
            if (!open.empty() && tokens[open.back()].kind == t.kind) {
                tokens[open.back()].valid = true;
                t.valid = true;
                open.pop_back();
            }
        }
    }
    return tokens;
}

}  // namespace

std::vector<RichTextRun> ParseRichText(std::string_view text) {
    std::vector<Token> tokens = tokenize(text);
    std::vector<RichTextRun> runs;
    // Points into tokens, which must not grow or move while the loop below runs.
    std::vector<const Token*> styles;
    auto current = [&] {
        RichTextRun r;
        // Goes from the outermost tag to the innermost, so an inner size or colour overrides the
        // outer one, and the outer value returns once the inner tag is popped.
        for (const Token* s : styles) {
            switch (s->kind) {
                case TagKind::Size: r.size = s->size; break;
                case TagKind::Color: r.hasColor = true; r.rgba = s->rgba; break;
                case TagKind::Bold: r.bold = true; break;
                case TagKind::Italic: r.italic = true; break;
            }
        }
        return r;
    };
    auto append = [&](std::string_view chars) {
        if (chars.empty()) return;
        RichTextRun r = current();
        // Tags that leave the style unchanged do not split the text: "a<b></b>c" gives the single
        // run "ac".
        if (!runs.empty()) {
            RichTextRun& last = runs.back();
            if (last.size == r.size && last.hasColor == r.hasColor && last.rgba == r.rgba &&
                last.bold == r.bold && last.italic == r.italic) {
                last.text.append(chars);
                return;
            }
        }
        r.text.assign(chars);
        runs.push_back(std::move(r));
    };
    for (const Token& t : tokens) {
        if (t.type == Token::Type::Literal || !t.valid) {
            append(t.source);
        } else if (t.type == Token::Type::Open) {
            styles.push_back(&t);
        } else {
            styles.pop_back();  // pairing guarantees the top is this tag's partner
        }
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const RichTextRun& r : ParseRichText(text)) out += r.text;
    return out;
}

// Takes the expected length and the first payload bits from the lead byte, adds six bits per
// continuation byte, then checks that the decoded value is allowed for that length. Good sequences
// are copied as they are.
std::string SanitizeUtf8(std::string_view text) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        auto b0 = static_cast<unsigned char>(text[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (b0 < 0x80) { out.push_back(static_cast<char>(b0)); ++i; continue; }
        // Continuation bytes, 0xC0, 0xC1 and anything above 0xF4 match no range and keep len at 0,
        // which marks them as bad leads.
        if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; cp = b0 & 0x1F; }
        else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; cp = b0 & 0x0F; }
        else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; cp = b0 & 0x07; }
        // Tested before the continuation bytes are read, so a sequence cut off by the end of the
        // text does not read past it.
        bool ok = len != 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (b & 0x3F);
        }
        if (ok) {
            // Three bytes can also spell values that fit in fewer, such as E0 80 80 for zero, as
            // well as surrogates; the bit patterns alone do not reveal either.
            if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
            if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ok = false;
        }
        if (ok) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            out.append(kReplacement);
            // Moves on by one byte, not len, so a good character after a bad lead survives: E2 41
            // becomes U+FFFD and "A". A cut-off E2 82 gives two replacements.
            ++i;
        }
    }
    return out;
}

}  // namespace engine
