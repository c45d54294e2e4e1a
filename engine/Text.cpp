/*
 * Parses numbers through one template: NumberPart strips what the form allows, from_chars reads
 * the rest, and the result counts only if every character was used. Trim and Split return views,
 * so the text behind them must outlive the result, while Lower returns a string of its own.
 */
#include "engine/Text.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace engine::text {
namespace {

// The number's own characters, or nullopt when the form refuses what surrounds them.
std::optional<std::string_view> NumberPart(std::string_view text, const NumberForm& form) {
    if (form.blanks) text = Trim(text);
    // from_chars takes no leading plus, so "+5" is cut to "5" here. With a second sign the text
    // stays as it is, and "+-1" then fails in from_chars because of its plus.
    if (form.plusSign && text.size() > 1 && text.front() == '+' && text[1] != '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    return text;
}

template <class N>
std::optional<N> ParseWhole(std::string_view text, const NumberForm& form) {
    const std::optional<std::string_view> part = NumberPart(text, form);
    if (!part) return std::nullopt;
    N value{};
    const char* first = part->data();
    const char* last = first + part->size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<N>) {
        // Under fixed, "1e3" is read as 1 and reading stops at the 'e', which the end check below
        // refuses.
        result = std::from_chars(first, last, value, form.exponent ? std::chars_format::general : std::chars_format::fixed);
    } else {
        result = std::from_chars(first, last, value);
    }
    // For "12x" from_chars succeeds with 12 but leaves ptr at the 'x', short of last.
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
    if constexpr (std::is_floating_point_v<N>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The last piece runs to the end of the text, so "a," gives "a" and an empty piece.
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<int> ParseInt(std::string_view text, NumberForm form) { return ParseWhole<int>(text, form); }
std::optional<std::int64_t> ParseInt64(std::string_view text, NumberForm form) {
    return ParseWhole<std::int64_t>(text, form);
}
std::optional<float> ParseFloat(std::string_view text, NumberForm form) { return ParseWhole<float>(text, form); }
std::optional<double> ParseDouble(std::string_view text, NumberForm form) { return ParseWhole<double>(text, form); }

}  // namespace engine::text
