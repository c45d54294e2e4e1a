// Building the note list from chart bytes: the played window, its shift, the end taken from this
// song's own audio, and the grid snap of content-service songs.
#include <gtest/gtest.h>

#include <vector>

#include "chart/NoteData.h"
#include "engine/AudioClip.h"
#include "tests/chart/MidiBytes.h"
#include "tests/songs/LoaderScene.h"

namespace {

using loader_test::LoaderScene;
using Melvaran::ContentReader::NoteData;
namespace mb = chart_test;

void ExpectTimes(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "note " << i;
}

std::vector<NoteData> At(std::initializer_list<float> times) {
    std::vector<NoteData> notes;
    for (float t : times) notes.push_back(NoteData{t});
    return notes;
}

TEST(LoadContentWindow, KeepsNotesStrictlyInsideTheWindowShiftedToItsStart) {
    struct Case {
        float start, end;
        std::vector<NoteData> notes;
        std::vector<float> expected;
    };
    const Case cases[] = {
        // Both bounds are strict: a note at start + 0.5 or at the end is not played.
        {0.0f, 10.0f, At({0.25f, 0.5f, 0.5001f, 5.0f, 9.999f, 10.0f, 12.0f}), {0.5001f, 5.0f, 9.999f}},
        {10.0f, 60.0f, At({9.0f, 10.5f, 12.25f, 59.0f, 60.0f}), {2.25f, 49.0f}},
        // List order is kept, even where notes do not ascend (overlapping notes end out of order).
        {0.0f, 100.0f, At({3.0f, 2.0f, 4.0f}), {3.0f, 2.0f, 4.0f}},
        {0.0f, 100.0f, {}, {}},
        // A window that holds no note gives an empty list.
        {50.0f, 51.0f, At({1.0f, 2.0f}), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadDataSong::WindowNoteTimes(c.notes, c.start, c.end), c.expected)
            << "window " << c.start << ".." << c.end;
    }
}

// 480 ticks a quarter at 120 bpm: tick t is t / 960 s. Easy-tab taps at the given ticks.
mb::Bytes EasyChart(std::initializer_list<std::uint32_t> ticks) {
    mb::Bytes notes;
    std::uint32_t last = 0;
    for (std::uint32_t t : ticks) {
        mb::Append(notes, mb::NoteOn(t - last, 72));
        mb::Append(notes, mb::NoteOff(30, 72));
        last = t + 30;
    }
    mb::Append(notes, mb::EndOfTrack());
    mb::Bytes chart = mb::Header(1, 2, 480);
    mb::Append(chart, mb::Track({mb::Tempo(0, 500000), mb::EndOfTrack()}));
    mb::Bytes track = mb::Text("MTrk");
    mb::AppendU32(track, static_cast<std::uint32_t>(notes.size()));
    mb::Append(track, notes);
    mb::Append(chart, track);
    return chart;
}

TEST(LoadContent, AnEndBelowOneSecondBecomesThisSongsOwnLengthEvenWhenTheMenuHoldsAnotherClip) {
    LoaderScene s;
    BaseSong& song = s.AddBuiltIn("first_steps");  // 61.2 s of audio in the archive
    song.End_Time = 0.0f;
    s.store->dataConfig.lastSongPlay = 0;
    // The menu still plays another song's clip, 3 s long.
    s.music->clip = engine::AudioClip::FromFile(std::string(GATEBEAT_FIXTURES_DIR) + "/audio/clicks_mono_44k.mp3").clip;
    ASSERT_TRUE(s.music->clip);

    // Notes at 1 s, 30 s and 60.5 s: the last is past the other clip's end but inside this song.
    const mb::Bytes chart = EasyChart({960, 28800, 58080});
    s.loader->LoadContent(chart, 0);

    const float length = s.store->dataBaseSong.data[0].End_Time;
    EXPECT_NEAR(length, 61.2f, 0.05f);
    ExpectTimes(s.Notes(), {1.0f, 30.0f, 60.5f});
    EXPECT_FALSE(s.popup->activeSelf) << s.PopupText();
}

TEST(LoadContent, TheMenuClipCountsWhenItIsThisSongsAndTheEndIsKeptForTheProcess) {
    LoaderScene s;
    s.AddBuiltIn("first_steps");
    ASSERT_TRUE(s.loader->CheckData("first_steps", ""));  // puts the archive audio into the menu source
    ASSERT_TRUE(s.music->clip);
    EXPECT_EQ(s.music->clip->name(), "first_steps");

    s.loader->LoadContent(EasyChart({960, 1920}), 0);
    const float end = s.store->dataBaseSong.data[0].End_Time;
    EXPECT_FLOAT_EQ(end, s.music->clip->length());

    // A set end stays: a later load keeps it even with a different clip in the menu.
    s.music->clip = nullptr;
    s.loader->LoadContent(EasyChart({960, 1920}), 0);
    EXPECT_FLOAT_EQ(s.store->dataBaseSong.data[0].End_Time, end);
}

TEST(LoadContent, ContentServiceSongsSnapToTheirGridBeforeTheWindow) {
    LoaderScene s;
    BaseSong& song = s.AddBuiltIn("first_steps");
    song.GridSnap = Melvaran::ContentReader::GridSnap::OneByFour;  // 500 ms at 120 bpm
    song.End_Time = 30.0f;
    s.store->UsingQsm = true;
    // 1.0 s, 1.1 s (nearest to 1.0 again: dropped), 1.26 s (snaps to 1.5), 2.0 s.
    s.loader->LoadContent(EasyChart({960, 1056, 1210, 1920}), 0);
    EXPECT_EQ(s.Notes(), (std::vector<float>{1.0f, 1.5f, 2.0f}));

    s.store->UsingQsm = false;  // the same chart unsnapped keeps all four
    s.loader->LoadContent(EasyChart({960, 1056, 1210, 1920}), 0);
    EXPECT_EQ(s.Notes().size(), 4u);
}

TEST(LoadContent, AChartThatDoesNotReadOrHasNoNoteToPlayHidesThePanelAndSaysSongLoadFail) {
    struct Case {
        const char* what;
        mb::Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        // Reads, but its one note lies past the played part (the end is 30 s).
        {"no note inside the window", EasyChart({40 * 960})},
        {"not a chart", mb::Text("<html>404</html>")},
        {"unmatched note-off", [] {
             mb::Bytes chart = mb::Header(0, 1, 480);
             mb::Append(chart, mb::Track({mb::NoteOff(0, 72), mb::EndOfTrack()}));
             return chart;
         }()},
    };
    for (const Case& c : cases) {
        LoaderScene s;
        BaseSong& song = s.AddBuiltIn("first_steps");
        song.End_Time = 30.0f;
        s.StartSong(0);
        s.Notes() = {9.0f};  // left from an earlier song
        s.loader->LoadContent(c.bytes, 0);
        EXPECT_FALSE(s.loadingGame->activeSelf) << c.what;
        EXPECT_TRUE(s.RunUntil([&] { return s.popup->activeSelf; }, 1.0)) << c.what;
        EXPECT_EQ(s.PopupText(), "Song load fail!") << c.what;
        EXPECT_FALSE(s.PlayOpened()) << c.what;
    }
}

}  // namespace
