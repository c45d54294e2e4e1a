#include "songs/BeatFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/Files.h"
#include "engine/Text.h"

namespace BeatFile {

using engine::text::Trim;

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
            // One ',' and no '.': a decimal comma.
            std::string comma;
            if (std::count(piece.begin(), piece.end(), ',') == 1 && piece.find('.') == std::string_view::npos) {
                comma.assign(piece);
                comma[comma.find(',')] = '.';
                piece = comma;
            }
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

std::string FileName(std::string_view songName) {
    constexpr std::string_view kExtension = ".txt";
    constexpr std::size_t kMaxName = 255;  // the longest file name a folder takes
    std::string stem;
    if (engine::Files::SafeFileName(songName)) {
        stem.assign(songName);
    } else {
        // Only bytes the safe-name rule refuses are replaced, so the stand-in stays readable.
        for (const char c : songName) {
            const auto u = static_cast<unsigned char>(c);
            stem += (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) ? '_' : c;
        }
        if (stem.empty() || stem == "." || stem == "..") stem.insert(0, "_");
    }
    if (stem.size() + kExtension.size() > kMaxName) {
        std::size_t cut = kMaxName - kExtension.size();
        // Not inside a UTF-8 letter: back up over continuation bytes.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return stem + std::string(kExtension);
}

}  // namespace BeatFile
