// gatebeat_png_check FILE [--min-colours N] [--max-common SHARE] — the screenshot smoke test's
// judge: exits 0 when FILE is a picture with at least N colours and no single colour covering
// more than SHARE of it (an empty window is one colour), and says what it found.
#include "engine/backend/sdl/PictureCheck.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: gatebeat_png_check FILE [--min-colours N] [--max-common SHARE]\n", stderr);
        return 2;
    }
    int minColours = 16;
    double maxCommon = 0.9;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i], value = argv[i + 1];
        if (name == "--min-colours") std::from_chars(value.data(), value.data() + value.size(), minColours);
        else if (name == "--max-common") std::from_chars(value.data(), value.data() + value.size(), maxCommon);
    }
    std::string error;
    const auto stats = engine::sdl::ReadPictureStats(argv[1], error);
    if (!stats) {
        std::fprintf(stderr, "%s: not a picture: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::printf("%s: %dx%d, %d colours, the commonest covers %.1f%%\n", argv[1], stats->width, stats->height,
                stats->colours, stats->commonShare * 100.0);
    return stats->colours >= minColours && stats->commonShare <= maxCommon ? 0 : 1;
}
