// Every song of the built-in catalog loads offline from a fresh data folder, through the loading
// panel as the menu starts it, and its notes fall on sounds of its audio.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Paths.h"
#include "tests/songs/LoaderScene.h"

namespace {

using loader_test::LoaderScene;

// The file names of the song rows of the built-in catalog (rows from 5 on, field 1).
std::vector<std::string> CatalogFileNames() {
    const auto text = engine::Resources::LoadText("dataConfig");
    EXPECT_TRUE(text.has_value());
    std::vector<std::string> names;
    std::size_t begin = 0;
    for (int row = 0; text && begin < text->size(); ++row) {
        std::size_t end = text->find('\n', begin);
        if (end == std::string::npos) end = text->size();
        const std::string line = text->substr(begin, end - begin);
        begin = end + 1;
        if (row < 5 || line.find_first_not_of(" \r\t") == std::string::npos) continue;
        const std::size_t a = line.find(',');
        const std::size_t b = line.find(',', a + 1);
        names.push_back(line.substr(a + 1, b - a - 1));
    }
    return names;
}

// Mean absolute level of the clip in [t, t + seconds).
float Level(const engine::AudioClip& clip, float t, float seconds) {
    const int from = static_cast<int>(t * clip.frequency());
    const int count = std::max(1, static_cast<int>(seconds * clip.frequency()));
    std::vector<float> buffer(static_cast<std::size_t>(count * clip.channels()));
    clip.GetData(buffer, from);
    float sum = 0.0f;
    for (float v : buffer) sum += std::fabs(v);
    return sum / static_cast<float>(buffer.size());
}

TEST(BuiltInSongs, EverySongOfTheCatalogLoadsOfflineFromAFreshDataFolder) {
    const std::vector<std::string> names = CatalogFileNames();
    ASSERT_GE(names.size(), 4u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        LoaderScene s;
        for (const std::string& name : names) s.AddBuiltIn(name);
        platform::SetOffline(true);
        s.StartSong(static_cast<int>(i));
        ASSERT_TRUE(s.RunUntil([&] { return s.PlayOpened() || s.popup->activeSelf; }, 8.0)) << names[i];
        ASSERT_TRUE(s.PlayOpened()) << names[i] << ": " << s.PopupText();

        const BaseSong& song = s.store->dataBaseSong.data[i];
        ASSERT_TRUE(s.music->clip) << names[i];
        const float length = s.music->clip->length();
        EXPECT_GE(length, 60.0f) << names[i];
        EXPECT_LE(length, 120.0f) << names[i];
        EXPECT_FLOAT_EQ(song.End_Time, length) << names[i];
        const std::vector<float>& notes = s.Notes();
        ASSERT_GE(notes.size(), 20u) << names[i];
        EXPECT_TRUE(std::is_sorted(notes.begin(), notes.end())) << names[i];
        EXPECT_GT(notes.front(), 0.5f) << names[i];
        EXPECT_LT(notes.back(), length) << names[i];

        // On the beat: just after each note the song is clearly louder than just before it.
        int onBeat = 0;
        for (float t : notes) {
            if (Level(*s.music->clip, t, 0.04f) > 1.5f * Level(*s.music->clip, t - 0.06f, 0.04f)) ++onBeat;
        }
        EXPECT_GE(onBeat, static_cast<int>(notes.size() * 9 / 10)) << names[i];
        // Nothing was written: built-in songs are read where they lie.
        EXPECT_FALSE(engine::Files::FileExists(s.CacheFile(names[i] + ".mp3"))) << names[i];
    }
}

TEST(BuiltInSongs, TheTutorialSongIsTheShortestAndSparsest) {
    const std::vector<std::string> names = CatalogFileNames();
    ASSERT_FALSE(names.empty());
    float tutorialSeconds = 0.0f, tutorialRate = 0.0f;
    for (std::size_t i = 0; i < names.size(); ++i) {
        LoaderScene s;
        s.AddBuiltIn(names[i]);
        ASSERT_TRUE(s.loader->CheckData(names[i], ""));
        const std::string chart = loader_test::ReadAll(loader_test::ArchiveFile(names[i] + ".bin"));
        s.loader->LoadContent(std::span(reinterpret_cast<const std::uint8_t*>(chart.data()), chart.size()), 0);
        const float seconds = s.music->clip->length();
        const float rate = static_cast<float>(s.Notes().size()) / seconds;
        if (i == 0) {
            tutorialSeconds = seconds;
            tutorialRate = rate;
            EXPECT_LE(seconds, 75.0f);
        } else {
            EXPECT_GT(seconds, tutorialSeconds) << names[i];
            EXPECT_GT(rate, tutorialRate) << names[i];
        }
    }
}

}  // namespace
