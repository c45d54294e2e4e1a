#include "songs/OwnSongRules.h"

#include <cmath>

#include "data/BaseMySong.h"
#include "songs/BeatFile.h"

namespace ownsong {

std::string SongNameFromFileName(std::string_view fileName) {
    std::size_t end = fileName.size();
    for (int cut = 0; cut < 4 && end > 0; ++cut) {
        --end;
        // Back over the continuation bytes of a UTF-8 letter (at most three of them), so the cut
        // lands on the letter's first byte.
        int continuation = 0;
        while (end > 0 && continuation < 3 && (static_cast<unsigned char>(fileName[end]) & 0xC0) == 0x80) {
            --end;
            ++continuation;
        }
    }
    return std::string(fileName.substr(0, end));
}

std::string FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

int BpmFromOnsets(const std::vector<float>& times) {
    if (times.empty()) return 0;
    const float last = times.back();
    if (!(last > 0.0f)) return 0;
    const double rate = static_cast<double>(static_cast<float>(times.size()) / last);
    if (!std::isfinite(rate)) return 0;
    // Halves to the even neighbour, whatever the rounding mode happens to be.
    const double floor = std::floor(rate);
    const double fraction = rate - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    if (rounded > 2147483647.0) return 2147483647;
    return static_cast<int>(rounded);
}

bool HasPlayableOnset(const std::vector<float>& times) {
    for (float t : times)
        if (t > BeatFile::kMinTime) return true;
    return false;
}

std::string DistinctSongName(const std::string& name, const std::vector<BaseMySong>& songs) {
    const auto taken = [&songs](const std::string& candidate) {
        const std::string file = BeatFile::FileName(candidate);
        for (const BaseMySong& song : songs)
            if (song.Name_Song == candidate || BeatFile::FileName(song.Name_Song) == file) return true;
        return false;
    };
    if (!taken(name)) return name;
    // A very long name is shortened before its number, so the number survives in the file name.
    std::string base = name;
    constexpr std::size_t kLongest = 200;
    if (base.size() > kLongest) {
        std::size_t cut = kLongest;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
        base.resize(cut);
    }
    for (std::size_t n = 2;; ++n) {
        std::string candidate = base + " (" + std::to_string(n) + ")";
        if (!taken(candidate)) return candidate;
    }
}

std::optional<int> ImportBarSprite(std::optional<int> themeDefaultName) {
    if (!themeDefaultName) return 2;
    switch (*themeDefaultName) {
        case 0: return 3;
        case 3:
        case 4: return 6;
        case 5: return 8;
        case 1:
        case 2:
        case 6: return 2;
        default: return std::nullopt;
    }
}

}  // namespace ownsong
