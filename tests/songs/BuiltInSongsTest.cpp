// Every song of the built-in catalog loads offline from a fresh data folder, through the loading
// panel as the menu starts it, and its notes fall on sounds of its audio.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "data/CatalogParser.h"
#include "engine/Paths.h"
#include "tests/songs/LoaderScene.h"

namespace {

using loader_test::LoaderScene;

// The built-in catalog's songs, read by the game's own catalog parser (the built-in copy is split
// at LF only). Content-service mode reads each row's own tab, lane and grid columns.
std::vector<BaseSong> CatalogSongs(bool usingQsm) {
    const auto text = engine::Resources::LoadText("dataConfig");
    EXPECT_TRUE(text.has_value());
    if (!text) return {};
    CatalogParseResult parsed = ParseCatalog(SplitCatalogLines(*text, CatalogLineBreaks::LfOnly), usingQsm);
    EXPECT_TRUE(parsed) << parsed.error;
    return parsed ? parsed.catalog->songs : std::vector<BaseSong>{};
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
    for (bool usingQsm : {false, true}) {
        const std::vector<BaseSong> songs = CatalogSongs(usingQsm);
        ASSERT_GE(songs.size(), 4u);
        for (std::size_t i = 0; i < songs.size(); ++i) {
            const std::string name = songs[i].File_name + (usingQsm ? " (content-service mode)" : "");
            LoaderScene s;
            s.store->dataBaseSong.data = songs;
            s.store->UsingQsm = usingQsm;
            platform::SetOffline(true);
            s.StartSong(static_cast<int>(i));
            ASSERT_TRUE(s.RunUntil([&] { return s.PlayOpened() || s.popup->activeSelf; }, 8.0)) << name;
            ASSERT_TRUE(s.PlayOpened()) << name << ": " << s.PopupText();

            const BaseSong& song = s.store->dataBaseSong.data[i];
            ASSERT_TRUE(s.music->clip) << name;
            const float length = s.music->clip->length();
            EXPECT_GE(length, 60.0f) << name;
            EXPECT_LE(length, 120.0f) << name;
            EXPECT_FLOAT_EQ(song.End_Time, length) << name;
            const std::vector<float>& notes = s.Notes();
            ASSERT_GE(notes.size(), 20u) << name;
            EXPECT_TRUE(std::is_sorted(notes.begin(), notes.end())) << name;
            EXPECT_GT(notes.front(), 0.5f) << name;
            EXPECT_LT(notes.back(), length) << name;

            // On the beat. Every note stands on the song's sixteenth grid (the grid snap of its row
            // keeps it there)...
            const float step = 60.0f / song.bpm / 4.0f;
            for (float t : notes) {
                const float off = std::fabs(t / step - std::round(t / step)) * step;
                ASSERT_LT(off, 0.005f) << name << " note at " << t;
            }
            // ...and where the played tab is the drums' (every beat), the song is clearly louder
            // just after each note than just before it.
            if (song.Tab == Melvaran::ContentReader::NoteTab::Easy) {
                int onBeat = 0;
                for (float t : notes) {
                    if (Level(*s.music->clip, t, 0.04f) > 1.5f * Level(*s.music->clip, t - 0.06f, 0.04f)) ++onBeat;
                }
                EXPECT_GE(onBeat, static_cast<int>(notes.size() * 9 / 10)) << name;
            }
            // Nothing was written: built-in songs are read where they lie.
            EXPECT_FALSE(engine::Files::FileExists(s.CacheFile(songs[i].File_name + ".mp3"))) << name;
        }
    }
}

TEST(BuiltInSongs, TheCatalogOffersFreeAdsAndPricedSongsAndSeveralTabsLanesAndGrids) {
    const std::vector<BaseSong> songs = CatalogSongs(true);
    std::set<std::string> unlocks;
    std::set<int> tabs, lines, grids;
    for (const BaseSong& song : songs) {
        unlocks.insert(song.Type_Unlock.empty() ? "free" : song.Type_Unlock);
        tabs.insert(static_cast<int>(song.Tab));
        lines.insert(static_cast<int>(song.Line));
        grids.insert(static_cast<int>(song.GridSnap));
        EXPECT_TRUE(song.Link_mp3.empty()) << song.File_name;  // built-in: never fetched
    }
    EXPECT_EQ(unlocks, (std::set<std::string>{"free", "ads", "diamond"}));
    EXPECT_GE(tabs.size(), 3u);
    EXPECT_GE(lines.size(), 2u);
    EXPECT_GE(grids.size(), 3u);
    ASSERT_FALSE(songs.empty());
    EXPECT_TRUE(songs[0].Type_Unlock.empty());  // the tutorial song is free
}

TEST(BuiltInSongs, TheTutorialSongIsTheShortestAndSparsest) {
    std::vector<std::string> names;
    for (const BaseSong& song : CatalogSongs(false)) names.push_back(song.File_name);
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
