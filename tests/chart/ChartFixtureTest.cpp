// Reads a chart written by tests/fixtures/chart/make_fixtures.py, a writer independent of ours.
#include "chart/BinaryContentFile.h"
#include "chart/NoteGeneration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

using namespace Melvaran::ContentReader;
using Melvaran::Synth::BinaryContent::BinaryContentFile;

namespace {

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// vector, which the test catches before parsing.
std::vector<std::uint8_t> ReadFixture(const char* name) {
    std::ifstream in(std::string(GATEBEAT_FIXTURES_DIR) + "/chart/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
    std::vector<NoteData> notes;
    // Stays at -1 if the completion callback does not run; 0 would not do, as a chart without a
    // tempo reports 0.
    float bpm = -1.0f;
    std::string error;
};

// Turns the callback interface into a return value. The lambdas write to a local by reference, so
// this relies on GetNotes calling them before it returns.
Outcome Notes(const std::vector<std::uint8_t>& chart, NoteTab tab) {
    Outcome out;
    NoteGeneration::GetNotes(
        chart, tab,
        [&](std::vector<NoteData> notes, float bpm) {
            out.notes = std::move(notes);
            out.bpm = bpm;
        },
        [&](const std::string& message) { out.error = message; });
    return out;
}

}  // namespace

TEST(ChartFixture, TwoTabsReadsBothBands) {
    const auto chart = ReadFixture("two_tabs.bin");
    ASSERT_FALSE(chart.empty());

    auto load = BinaryContentFile::Load(chart);
    ASSERT_TRUE(load) << load.innerError;
    ASSERT_EQ(load.file->Tracks.size(), 2u);
    EXPECT_EQ(load.file->Tracks[0].trackName, "Tempo");
    EXPECT_EQ(load.file->Tracks[1].trackName, "Notes");
    EXPECT_EQ(load.file->Tracks[1].notesPlayed, 20u);  // 8 Easy on + 8 velocity-0 off + 4 Hard on

    const Outcome easy = Notes(chart, NoteTab::Easy);
    ASSERT_TRUE(easy.error.empty()) << easy.error;
    EXPECT_EQ(easy.bpm, 120.0f);
    ASSERT_EQ(easy.notes.size(), 8u);
    for (int beat = 0; beat < 8; ++beat) {
        SCOPED_TRACE(beat);
        const NoteData& n = easy.notes[static_cast<std::size_t>(beat)];
        // At 120 bpm a beat lasts 0.5 s. Beat 6, for example, appears at 3.0 s as note 73 in lane
        // 1, since 6 % 5 = 1.
        EXPECT_FLOAT_EQ(n.timeAppear, 0.5f * static_cast<float>(beat));
        EXPECT_EQ(n.nodeID, 72 + beat % 5);
        EXPECT_EQ(n.stringIndex, beat % 5);
        EXPECT_EQ(n.type, NoteDataType::Single);
    }
    // Lane 2 holds the third and the eighth beat.
    EXPECT_EQ(NoteGeneration::Filter(easy.notes, NoteLine::LineThree).size(), 2u);

    const Outcome hard = Notes(chart, NoteTab::Hard);
    ASSERT_EQ(hard.notes.size(), 4u);
    // These notes lie in the 96 to 102 band. They are held for 0.25 s, half a beat, and so come
    // out as Multi with a duration, unlike the Easy ones.
    const int hardNotes[] = {96, 98, 100, 102};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const NoteData& n = hard.notes[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(n.timeAppear, static_cast<float>(i));
        EXPECT_EQ(n.nodeID, hardNotes[i]);
        EXPECT_FLOAT_EQ(n.duration, 0.25f);
        EXPECT_EQ(n.type, NoteDataType::Multi);
    }
    // An eighth grid at 120 bpm steps 250 ms: every Hard note is already on it.
    const auto snapped = NoteGeneration::Translate(hard.bpm, hard.notes, GridSnap::OneByEight);
    ASSERT_EQ(snapped.size(), 4u);
    // 3.0 s is exactly 12 steps of 250 ms, so snapping must leave it in place.
    EXPECT_FLOAT_EQ(snapped[3].timeAppear, 3.0f);
    EXPECT_TRUE(Notes(chart, NoteTab::Expert).notes.empty());
}
