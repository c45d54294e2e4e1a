// The own-song import's rules: the song name, the tempo value, distinct names and beat-file names,
// the panel's bar picture.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/BaseMySong.h"
#include "songs/BeatFile.h"
#include "songs/OwnSongRules.h"

namespace {

TEST(OwnSongRules, TheSongNameDropsTheLastFourCharacters) {
    struct Case {
        const char* file;
        const char* name;
    };
    const Case cases[] = {
        {"x.mp3", "x"},
        {"song.wave.mp3", "song.wave"},  // whatever they are
        {"Song.MP3", "Song"},
        {"abcd", ""},                    // four characters: nothing left
        {"ab", ""},                      // fewer: nothing left either
        {"", ""},
        {"caf\xC3\xA9.mp3", "caf\xC3\xA9"},  // a two-byte letter before the extension stays whole
        {"ab\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "ab"},  // four two-byte letters are four characters
        {"\xE6\x9B\xB2.mp3", "\xE6\x9B\xB2"},
    };
    for (const Case& c : cases) EXPECT_EQ(ownsong::SongNameFromFileName(c.file), c.name) << c.file;
    EXPECT_EQ(ownsong::FileNameOf("/home/me/Music/a b.mp3"), "a b.mp3");
    EXPECT_EQ(ownsong::FileNameOf("plain.mp3"), "plain.mp3");
}

TEST(OwnSongRules, BpmIsOnsetsPerSecondRoundedHalfToEven) {
    const auto onsets = [](int count, float last) {
        std::vector<float> times(static_cast<std::size_t>(count), 1.0f);
        if (count > 0) times.back() = last;
        return times;
    };
    EXPECT_EQ(ownsong::BpmFromOnsets(onsets(150, 50.0f)), 3);
    EXPECT_EQ(ownsong::BpmFromOnsets(onsets(5, 2.0f)), 2);   // 2.5 goes down to even 2
    EXPECT_EQ(ownsong::BpmFromOnsets(onsets(7, 2.0f)), 4);   // 3.5 goes up to even 4
    EXPECT_EQ(ownsong::BpmFromOnsets(onsets(1, 4.0f)), 0);   // 0.25
    EXPECT_EQ(ownsong::BpmFromOnsets(onsets(3, 4.0f)), 1);   // 0.75
    EXPECT_EQ(ownsong::BpmFromOnsets({}), 0);                // nothing to divide by
    EXPECT_EQ(ownsong::BpmFromOnsets({0.0f}), 0);
}

TEST(OwnSongRules, OnlyATimeAboveHalfASecondIsPlayable) {
    EXPECT_FALSE(ownsong::HasPlayableOnset({}));
    EXPECT_FALSE(ownsong::HasPlayableOnset({0.1f, 0.3f, 0.5f}));
    EXPECT_TRUE(ownsong::HasPlayableOnset({0.3f, 0.9f}));
}

TEST(OwnSongRules, ANameInUseGetsTheFirstFreeNumber) {
    const auto song = [](const std::string& name) { return BaseMySong(0, 0, name, "/m/" + name + ".mp3", 0, 0, 0, false, 100); };
    EXPECT_EQ(ownsong::DistinctSongName("beat", {}), "beat");
    EXPECT_EQ(ownsong::DistinctSongName("beat", {song("other")}), "beat");
    EXPECT_EQ(ownsong::DistinctSongName("beat", {song("beat")}), "beat (2)");
    EXPECT_EQ(ownsong::DistinctSongName("beat", {song("beat"), song("beat (2)")}), "beat (3)");
    EXPECT_EQ(ownsong::DistinctSongName("beat", {song("beat (2)")}), "beat");
    // "" and "_" would share the stand-in beat file "_.txt".
    EXPECT_EQ(ownsong::DistinctSongName("", {song("_")}), " (2)");
    // A name long enough to be cut in its file name keeps its number in the file name.
    const std::string longName(240, 'a');
    const std::string second = ownsong::DistinctSongName(longName, {song(longName)});
    EXPECT_NE(BeatFile::FileName(second), BeatFile::FileName(longName));
}

TEST(OwnSongRules, BeatFileNamesAreAlwaysPlainFileNames) {
    struct Case {
        std::string song;
        std::string file;
    };
    const Case cases[] = {
        {"My Song", "My Song.txt"},
        {"", "_.txt"},
        {".", "_..txt"},
        {"..", "_...txt"},
        {"../escape", ".._escape.txt"},
        {"a\\b\nc", "a_b_c.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(BeatFile::FileName(c.song), c.file) << c.song;
    EXPECT_EQ(BeatFile::FileName(std::string(300, 'x')).size(), 255u);
}

TEST(OwnSongRules, ThePanelBarFollowsTheStoredArtStyle) {
    EXPECT_EQ(ownsong::ImportBarSprite(std::nullopt), 2);
    const std::optional<int> expected[] = {3, 2, 2, 6, 6, 8, 2, std::nullopt};
    for (int style = 0; style < 8; ++style) EXPECT_EQ(ownsong::ImportBarSprite(style), expected[style]) << style;
    EXPECT_EQ(ownsong::ImportBarSprite(-1), std::nullopt);
    EXPECT_TRUE(ownsong::IsFreeImport(0));
    EXPECT_TRUE(ownsong::IsFreeImport(-3));
    EXPECT_FALSE(ownsong::IsFreeImport(1));
}

}  // namespace
