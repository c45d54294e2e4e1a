// The own-song beat file: what the game writes reads back to the same times, and damaged files
// cost single lines, never the song.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "songs/BeatFile.h"

namespace {

TEST(BeatFile, RoundTripKeepsEveryTimeAboveHalfASecondExactly) {
    std::vector<float> times = {0.1f, 0.5f, 0.5000001f, 2.3219955f, 10.0f, 61.25f, 1234.5678f,
                                std::numeric_limits<float>::quiet_NaN()};
    const std::string text = BeatFile::Format(times);
    // The caller's list loses what was not written, as the loader expects.
    EXPECT_EQ(times, (std::vector<float>{0.5000001f, 2.3219955f, 10.0f, 61.25f, 1234.5678f}));
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    EXPECT_NE(text.back(), '\n');  // no line break after the last time
    EXPECT_EQ(text.substr(0, text.find('\n')), "0.5000001");

    const BeatFile::ParseResult back = BeatFile::Parse(text);
    EXPECT_EQ(back.times, times);  // bit for bit
    EXPECT_EQ(back.skipped, 0);
}

TEST(BeatFile, NothingAboveHalfASecondWritesAnEmptyFileThatReadsAsNoTimes) {
    std::vector<float> times = {0.25f, 0.5f};
    const std::string text = BeatFile::Format(times);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(times.empty());
    const BeatFile::ParseResult back = BeatFile::Parse(text);
    EXPECT_TRUE(back.times.empty());
    EXPECT_EQ(back.skipped, 0);
}

TEST(BeatFile, ReadingSkipsBlankAndBrokenPieces) {
    struct Case {
        const char* text;
        std::vector<float> times;
        int skipped;
    };
    const Case cases[] = {
        {"1.5\n2.5", {1.5f, 2.5f}, 0},
        {"1.5\r\n2.5\r\n", {1.5f, 2.5f}, 0},          // written by an editor on another system
        {"\n\n1.5\n   \n2.5\n\n", {1.5f, 2.5f}, 0},   // blank lines
        {"  3.25  \n+4", {3.25f, 4.0f}, 0},
        {"1.5\nabc\n3.0x\n4", {1.5f, 4.0f}, 2},       // one broken line costs one note
        {"2,5\n3,25\n1,2,3\n1.5,2", {2.5f, 3.25f}, 2}, // a decimal comma reads as a point
        {"1e400\ninf\nnan\n2", {2.0f}, 3},             // out of range or not a time at all
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        const BeatFile::ParseResult result = BeatFile::Parse(c.text);
        EXPECT_EQ(result.times, c.times) << '"' << c.text << '"';
        EXPECT_EQ(result.skipped, c.skipped) << '"' << c.text << '"';
    }
}

}  // namespace
