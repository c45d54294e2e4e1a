/*
 * Checks how chart bytes become playable notes: which tab a note number belongs to, how note-ons
 * and note-offs are paired and timed, and how results and failures reach the caller. Extract hands
 * its outcome back as a value, while the two GetNotes functions report through callbacks, so those
 * tests collect what the lambdas receive. The debug log is shared by the whole process, and tests
 * that provoke failures hold a LogRecorder to capture it and quieten it for their duration.
 */
#include "chart/ContentNoteGenerator.h"
#include "chart/NoteGeneration.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "MidiBytes.h"
#include "engine/Debug.h"

using namespace Melvaran::ContentReader;
using namespace chart_test;

namespace {

// Seconds per tick exactly as the extraction computes it, in float.
float SecondsPerTick(std::uint32_t microseconds, int ticksPerQuarter) {
    // The grouping matters: several tests compare floats with EXPECT_EQ, and another order of the
    // divisions could round differently in the last bit.
    return (static_cast<float>(microseconds) / 1000000.0f) / static_cast<float>(ticksPerQuarter);
}

// Returns the result even when it is not ok, so the caller's own checks still run and show what
// was produced.
NoteExtraction ExtractOk(const Bytes& bytes, NoteTab tab) {
    NoteExtraction result = ContentNoteGenerator::Extract(bytes, tab);
    EXPECT_TRUE(result.ok) << result.error;
    return result;
}

// Records the log while alive, silently.
struct LogRecorder {
    std::vector<std::pair<engine::LogType, std::string>> entries;
    // The callback holds this object's address, so a recorder must stay where it was created for
    // as long as it lives.
    LogRecorder() {
        engine::Debug::SetEcho(false);
        engine::Debug::SetCallback([this](const std::string& m, const std::string&, engine::LogType t) {
            entries.emplace_back(t, m);
        });
    }
    // Clearing the callback keeps the log from writing into entries after they are destroyed. Echo
    // is switched on regardless of how it was set before.
    ~LogRecorder() {
        engine::Debug::ClearCallback();
        engine::Debug::SetEcho(true);
    }
};

}  // namespace

// The cases sit at and around the band edges: 64 still gives 0 while 65 gives 1, and 102 gives 3
// while 103 gives 1. Tab 1 is also the fallback for notes between or outside the bands, down to 0
// and up to 255.
TEST(NoteExtraction, NoteTabBands) {
    const std::pair<int, int> cases[] = {{60, 0}, {64, 0}, {65, 1}, {66, 1}, {72, 1},  {76, 1},  {77, 1},
                                         {84, 2}, {88, 2}, {96, 3}, {100, 3}, {102, 3}, {103, 1}, {120, 4},
                                         {124, 4}, {125, 1}, {0, 1}, {255, 1}};
    for (auto [note, tab] : cases) EXPECT_EQ(ContentNoteGenerator::GetNoteTab(note), tab) << "note " << note;
}

TEST(NoteExtraction, TimesWithoutTempoAndTheShortNoteThreshold) {
    // No tempo event: bpm 0, timed at 500000 us per quarter note.
    const Bytes chart = Midi(480, {Track({NoteOn(960, 72), NoteOff(86, 72), NoteOn(0, 73), NoteOff(87, 73)})});
    // The notes run from tick 960 to 1046 and from 1046 to 1133. At 500000 us and 480 ticks a
    // quarter, 86 ticks last about 0.0896 s and 87 about 0.0906 s, so the limit between a short
    // and a held note lies between them.
    const auto result = ExtractOk(chart, NoteTab::Easy);
    EXPECT_EQ(result.bpm, 0.0f);
    ASSERT_EQ(result.notes.size(), 2u);

    const NoteData& shortNote = result.notes[0];
    // 960 ticks are two quarters of 0.5 s.
    EXPECT_FLOAT_EQ(shortNote.timeAppear, 1.0f);
    // A note below the limit has its length dropped to 0, not kept as 0.0896.
    EXPECT_EQ(shortNote.duration, 0.0f);
    EXPECT_EQ(shortNote.type, NoteDataType::Single);
    EXPECT_EQ(shortNote.nodeID, 72);
    EXPECT_EQ(shortNote.stringIndex, 0);
    EXPECT_EQ(shortNote.noteOrder, 0);

    const NoteData& longNote = result.notes[1];
    EXPECT_EQ(longNote.timeAppear, 1046.0f * SecondsPerTick(500000, 480));
    EXPECT_EQ(longNote.duration, 87.0f * SecondsPerTick(500000, 480));
    EXPECT_EQ(longNote.type, NoteDataType::Multi);
    EXPECT_EQ(longNote.stringIndex, 1);
    EXPECT_EQ(longNote.noteOrder, 1);
}

TEST(NoteExtraction, FirstTempoTimesTheWholeChart) {
    // The tempo track comes first; a later tempo change is ignored.
    const Bytes chart = Midi(96, {Track({Tempo(0, 600000), Tempo(192, 300000)}),
                                  Track({NoteOn(384, 74), NoteOff(10, 74)})});
    // Tick 384 is four quarters of 0.6 s, which gives 2.4 s. Following the tempo change at tick
    // 192 would give 1.2 + 0.6 = 1.8 s instead.
    const auto result = ExtractOk(chart, NoteTab::Easy);
    EXPECT_FLOAT_EQ(result.bpm, 100.0f);
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_EQ(result.notes[0].timeAppear, 384.0f * SecondsPerTick(600000, 96));
    EXPECT_FLOAT_EQ(result.notes[0].timeAppear, 2.4f);
}

TEST(NoteExtraction, KeepsOnlyTheRequestedTab) {
    // One pair per band edge, plus notes of no band (they count as Easy).
    const int notes[] = {60, 64, 66, 72, 76, 84, 88, 96, 102, 103, 120, 124};
    Bytes body;
    for (int n : notes) {
        Append(body, NoteOn(0, n));
        Append(body, NoteOff(10, n));
    }
    // Track takes a fixed list of events, so a body filled in a loop gets its chunk header here by
    // hand.
    Bytes chart = Header(1, 1, 96);
    Append(chart, Text("MTrk"));
    AppendU32(chart, static_cast<std::uint32_t>(body.size()));
    Append(chart, body);

    // The last row asks for a tab number outside the enum's bands: that is an ok result without
    // notes, not an error.
    const std::pair<NoteTab, std::vector<int>> cases[] = {
        {NoteTab::SupperEasy, {60, 64}}, {NoteTab::Easy, {66, 72, 76, 103}}, {NoteTab::Medium, {84, 88}},
        {NoteTab::Hard, {96, 102}},      {NoteTab::Expert, {120, 124}},     {static_cast<NoteTab>(9), {}},
    };
    for (const auto& [tab, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(tab));
        const auto result = ExtractOk(chart, tab);
        std::vector<int> got;
        for (const NoteData& n : result.notes) got.push_back(n.nodeID);
        EXPECT_EQ(got, expected);
        // Orders are given after filtering and start at 0 for each tab. Note 103 is the tenth pair
        // in the chart but has order 3 in Easy.
        for (std::size_t i = 0; i < result.notes.size(); ++i) EXPECT_EQ(result.notes[i].noteOrder, static_cast<int>(i));
    }
}

TEST(NoteExtraction, PairsLastInFirstOutAndListsInNoteOffOrder) {
    // Note 72 is struck twice before either ends: the later note-on pairs with the first note-off.
    // Note 74 starts after 72's first strike and ends first, so it is listed first.
    const Bytes chart = Midi(480, {
                                      Track({NoteOn(0, 72), NoteOn(100, 72), NoteOff(100, 72), NoteOff(200, 72)}),
                                      Track({NoteOn(50, 74, 90, 5), Ev(10, {0x95, 74, 0})}),  // ended by velocity 0
                                  });
    // In ticks, 72 goes on at 0 and 100 and off at 200 and 400, and 74 sounds from 50 to 60.
    // Consumers cannot take the list as sorted by timeAppear: here it runs 50, 100, 0.
    const auto result = ExtractOk(chart, NoteTab::Easy);
    const float spt = SecondsPerTick(500000, 480);
    ASSERT_EQ(result.notes.size(), 3u);
    EXPECT_EQ(result.notes[0].nodeID, 74);
    EXPECT_EQ(result.notes[0].timeAppear, 50.0f * spt);
    EXPECT_EQ(result.notes[1].nodeID, 72);
    EXPECT_EQ(result.notes[1].timeAppear, 100.0f * spt);  // on at 100, off at 200
    EXPECT_EQ(result.notes[1].duration, 100.0f * spt);
    EXPECT_EQ(result.notes[2].timeAppear, 0.0f);           // on at 0, off at 400
    EXPECT_EQ(result.notes[2].duration, 400.0f * spt);
    EXPECT_EQ(result.notes[2].noteOrder, 2);
}

TEST(NoteExtraction, PairsAcrossTracksAndConsumesOtherTabs) {
    // A note-on in one track may be ended by a note-off of another; a pair of another tab is dropped
    // but still consumes its note-on.
    const Bytes chart = Midi(96, {Track({NoteOn(0, 72, 100, 1), NoteOn(0, 60)}),
                                  Track({NoteOff(96, 72, 7), NoteOff(0, 60), NoteOn(0, 60), NoteOff(1, 60)})});
    const auto easy = ExtractOk(chart, NoteTab::Easy);
    // Note 72 goes on with channel 1 and off with channel 7 and still makes a pair: pairing goes
    // by note number and ignores the channel.
    ASSERT_EQ(easy.notes.size(), 1u);
    EXPECT_EQ(easy.notes[0].nodeID, 72);
    EXPECT_EQ(easy.notes[0].duration, 96.0f * SecondsPerTick(500000, 96));
    const auto superEasy = ExtractOk(chart, NoteTab::SupperEasy);
    // Note 60 sounds from tick 0 to 96 and again from 96 to 97.
    ASSERT_EQ(superEasy.notes.size(), 2u);
}

TEST(NoteExtraction, Failures) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"empty data", {}, "MIDI file is empty"},
        {"unreadable chart", Text("not a chart"), "Midi Failed to Load!"},
        {"no tracks", Midi(96, {}), "Chart has no tracks"},
        {"note off never struck", Midi(96, {Track({NoteOn(0, 72), NoteOff(10, 73)})}), "Note off without a note on"},
        {"note off twice", Midi(96, {Track({NoteOn(0, 72), NoteOff(10, 72), NoteOff(10, 72)})}),
         "Note off without a note on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop, so its entries belong to this case alone.
        LogRecorder log;
        const auto result = ContentNoteGenerator::Extract(c.bytes, NoteTab::Easy);
        EXPECT_FALSE(result.ok);
        // Holds for the doubled note-off too, where the first pair was complete before the
        // failure: a failed extraction gives no partial list.
        EXPECT_TRUE(result.notes.empty());
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        if (c.bytes.empty()) {
            ASSERT_EQ(log.entries.size(), 1u);
            EXPECT_EQ(log.entries[0].first, engine::LogType::Warning);
            EXPECT_EQ(log.entries[0].second, "Trying to parse note data from empty MIDI content, stopping progress...");
        }
    }
}

TEST(NoteGeneration, CallbacksReportTheOutcome) {
    const Bytes chart = Midi(480, {Track({Tempo(0, 500000), NoteOn(480, 72), NoteOff(10, 72)})});
    {
        // Counts the calls, because checks inside a callback that is not run would pass unnoticed.
        int completed = 0;
        std::vector<std::string> errors;
        NoteGeneration::GetNotes(
            chart, NoteTab::Easy,
            [&](std::vector<NoteData> notes, float bpm) {
                ++completed;
                // A fatal assertion in a lambda leaves just the lambda, so the test itself goes on
                // to the checks below.
                ASSERT_EQ(notes.size(), 1u);
                // The note starts after 480 ticks, one quarter at 500000 us.
                EXPECT_FLOAT_EQ(notes[0].timeAppear, 0.5f);
                EXPECT_FLOAT_EQ(bpm, 120.0f);
            },
            [&](const std::string& message) { errors.push_back(message); });
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(errors.empty());
    }
    {
        // The generator reports progress before completion.
        std::vector<std::string> calls;
        ContentNoteGenerator().GetNotes(
            chart, NoteTab::Easy,
            [&](float progress, const std::vector<NoteData>& notes) {
                calls.push_back("progress " + std::to_string(progress) + " " + std::to_string(notes.size()));
            },
            [&](std::vector<NoteData>, float) { calls.push_back("complete"); }, nullptr);
        // There is one progress call, with the value 1 and the full list of notes, and then
        // completion. std::to_string prints a float with six decimals.
        EXPECT_EQ(calls, (std::vector<std::string>{"progress 1.000000 1", "complete"}));
    }
    {
        // A failed read reaches only the error callback; absent callbacks are fine.
        LogRecorder log;
        int completed = 0;
        std::vector<std::string> errors;
        NoteGeneration::GetNotes(
            Text("MThd"), NoteTab::Easy, [&](std::vector<NoteData>, float) { ++completed; },
            [&](const std::string& message) { errors.push_back(message); });
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(errors, std::vector<std::string>{"Midi Failed to Load!"});
        // Empty data fails before any parsing, and with both callbacks null that failure has to
        // pass without a call through either.
        NoteGeneration::GetNotes({}, NoteTab::Easy, nullptr, nullptr);
    }
}

TEST(NoteGeneration, ExceptionsFromCallbacksNeverEscape) {
    const Bytes chart = Midi(480, {Track({NoteOn(0, 72), NoteOff(10, 72)})});
    LogRecorder log;
    std::vector<std::string> errors;
    // The caller's own work inside the completion callback fails like an extraction would.
    NoteGeneration::GetNotes(
        chart, NoteTab::Easy, [](std::vector<NoteData>, float) { throw std::runtime_error("window failed"); },
        [&](const std::string& message) { errors.push_back(message); });
    // The text of the exception reaches the error callback as its message, with nothing added.
    EXPECT_EQ(errors, std::vector<std::string>{"window failed"});

    // If the error callback throws as well there is nobody left to tell, so the second exception
    // has to end up in the log as an Error.
    EXPECT_NO_THROW(NoteGeneration::GetNotes(
        chart, NoteTab::Easy, [](std::vector<NoteData>, float) { throw std::runtime_error("first"); },
        [](const std::string&) { throw std::runtime_error("second"); }));
    bool logged = false;
    // Looks for the text anywhere in the message and among all entries, so other log lines do not
    // disturb the check.
    for (const auto& [type, message] : log.entries) {
        if (type == engine::LogType::Error && message.find("second") != std::string::npos) logged = true;
    }
    EXPECT_TRUE(logged);
}
