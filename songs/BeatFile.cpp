#include "songs/BeatFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace BeatFile {

namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

ParseResult Parse(std::string_view text) {
    ParseResult result;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = Trim(text.substr(begin, end - begin));
        if (!piece.empty()) {
            // from_chars takes no leading '+'; accept it, since some writers put one.
            if (piece.front() == '+') piece.remove_prefix(1);
            float value = 0.0f;
            const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            if (ec == std::errc() && ptr == piece.data() + piece.size() && std::isfinite(value)) {
                result.times.push_back(value);
            } else {
                ++result.skipped;
            }
        }
        begin = end + 1;
    }
    return result;
}

std::string FormatTime(float seconds) {
    char buffer[32];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

std::string Format(std::vector<float>& times) {
    // NaN fails the comparison and goes too: it can never be read back as a time.
    std::erase_if(times, [](float t) { return !(t > kMinTime) || !std::isfinite(t); });
    std::string text;
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (i > 0) text += '\n';
        text += FormatTime(times[i]);
    }
    return text;
}

}  // namespace BeatFile
