/*
 * Checks how chart notes are moved onto a tempo grid and how they are picked by lane. NotesAt
 * builds notes whose nodeID is their place in the input; Times and Ids reduce a result to plain
 * vectors, so a test sees both where notes landed and which ones survived. Tests that expect a
 * failure hold an ErrorLog during the call, because the error is reported through the engine log.
 */
#include "chart/NoteGeneration.h"
#include "chart/NoteTranslator.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Debug.h"

using namespace Melvaran::ContentReader;

namespace {

// size() is read before the push, so the first note gets 0 as ID, lane and order. The lane wraps
// at 12: the note with ID 13 is in lane 1.
std::vector<NoteData> NotesAt(std::initializer_list<float> times) {
    std::vector<NoteData> notes;
    for (float t : times) {
        NoteData n;
        n.timeAppear = t;
        n.nodeID = static_cast<int>(notes.size());
        n.stringIndex = static_cast<int>(notes.size()) % 12;
        n.noteOrder = static_cast<int>(notes.size());
        notes.push_back(n);
    }
    return notes;
}

std::vector<float> Times(const std::vector<NoteData>& notes) {
    std::vector<float> t;
    for (const NoteData& n : notes) t.push_back(n.timeAppear);
    return t;
}

std::vector<int> Ids(const std::vector<NoteData>& notes) {
    std::vector<int> ids;
    for (const NoteData& n : notes) ids.push_back(n.nodeID);
    return ids;
}

// Captures engine errors for its own lifetime. The callback holds this, so the destructor has to
// clear it before the vector goes away.
struct ErrorLog {
    std::vector<std::string> errors;
    ErrorLog() {
        engine::Debug::SetEcho(false);
        engine::Debug::SetCallback([this](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors.push_back(m);
        });
    }
    ~ErrorLog() {
        engine::Debug::ClearCallback();
        engine::Debug::SetEcho(true);
    }
};

}  // namespace

TEST(NoteTranslator, GridUnits) {
    // The expected units are 512 divided by the grid's number, rounded down: 512 / 12 = 42.67
    // gives 42. The two cast values at the end give 1.
    const std::pair<GridSnap, int> cases[] = {
        {GridSnap::OneByFour, 128},      {GridSnap::OneByEight, 64},     {GridSnap::OneByTwelve, 42},
        {GridSnap::OneBySixTeen, 32},    {GridSnap::OneByTwentyFour, 21}, {GridSnap::OneByThirtyTwo, 16},
        {GridSnap::OneByFortyEight, 10}, {GridSnap::OneBySixtyFour, 8},  {GridSnap::OneByNinetySix, 5},
        {static_cast<GridSnap>(9), 1},   {static_cast<GridSnap>(-1), 1},
    };
    for (auto [grid, units] : cases) EXPECT_EQ(NoteTranslator::GridUnits(grid), units) << static_cast<int>(grid);
}

TEST(NoteTranslator, SnapsToTheNearestNewGridPoint) {
    // 120 bpm, quarter notes: a 500 ms grid.
    const auto snapped = NoteGeneration::Translate(120.0f, NotesAt({0.1f, 0.26f, 0.74f, 0.76f}), GridSnap::OneByFour);
    EXPECT_EQ(Times(snapped), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(Ids(snapped), (std::vector<int>{0, 1, 3}));  // 0.74 s would reuse 0.5 s and is dropped

    // A time half-way between two points goes to the lower one; a first note far from 0 moves on.
    EXPECT_EQ(Times(NoteGeneration::Translate(120.0f, NotesAt({0.25f, 0.75f}), GridSnap::OneByFour)),
              (std::vector<float>{0.0f, 0.5f}));
    EXPECT_EQ(Times(NoteGeneration::Translate(120.0f, NotesAt({2.2f, 2.1f, 3.0f}), GridSnap::OneByFour)),
              (std::vector<float>{2.0f, 3.0f}));

    // A twelfth grid steps 42 units, not 42.67: 1 s lands on 6 x 164.0625 ms.
    const auto twelfths = NoteGeneration::Translate(120.0f, NotesAt({0.0f, 1.0f}), GridSnap::OneByTwelve);
    // One unit is 500 / 128 = 3.90625 ms, so 42 units make 164.0625 ms. The seventh point, at
    // about 1.148 s, is further from 1 s than the sixth.
    EXPECT_EQ(Times(twelfths), (std::vector<float>{0.0f, 0.984375f}));
}

TEST(NoteTranslator, WithoutTempoOnlyTheFirstNoteSurvives) {
    const auto snapped = NoteGeneration::Translate(0.0f, NotesAt({1.5f, 2.0f, 9.0f}), GridSnap::OneByEight);
    EXPECT_EQ(Times(snapped), std::vector<float>{0.0f});
    EXPECT_TRUE(NoteGeneration::Translate(120.0f, {}, GridSnap::OneByFour).empty());
}

TEST(NoteTranslator, AGridThatCannotAdvanceIsAnErrorAndKeepsTheNotes) {
    const auto notes = NotesAt({0.5f, 1.0f});
    // Neither tempo may lose or move a note. The log is declared inside the loop so that each
    // tempo starts with an empty error list.
    for (float bpm : {-120.0f, 1e30f}) {
        SCOPED_TRACE(bpm);
        ErrorLog log;
        const auto result = NoteGeneration::Translate(bpm, notes, GridSnap::OneByFour);
        EXPECT_EQ(Times(result), Times(notes));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors[0].rfind("[Content Reader] Translate error. ", 0), 0u) << log.errors[0];
    }
    // A note at an endless time cannot be reached either.
    ErrorLog log;
    const auto result =
        NoteGeneration::Translate(120.0f, NotesAt({0.5f, std::numeric_limits<float>::infinity()}), GridSnap::OneByFour);
    EXPECT_EQ(result.size(), 2u);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(NoteTranslator, FiltersByLane) {
    // Lanes 0..11 then 0..2 again.
    std::vector<NoteData> notes = NotesAt({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    EXPECT_EQ(Ids(NoteGeneration::Filter(notes, NoteLine::All)), Ids(notes));
    // IDs 0 and 12 share lane 0 because 12 % 12 = 0. The value 6 matches nothing, although lanes 5
    // to 11 hold notes.
    const std::pair<NoteLine, std::vector<int>> cases[] = {
        {NoteLine::LineOne, {0, 12}}, {NoteLine::LineTwo, {1, 13}}, {NoteLine::LineThree, {2, 14}},
        {NoteLine::LineFour, {3}},    {NoteLine::LineFive, {4}},    {static_cast<NoteLine>(6), {}},
    };
    for (const auto& [line, ids] : cases) {
        EXPECT_EQ(Ids(NoteGeneration::Filter(notes, line)), ids) << static_cast<int>(line);
    }
}
