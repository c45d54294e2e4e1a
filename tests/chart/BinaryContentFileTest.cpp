/*
 * Exercises the chart reader end to end: bytes of a Standard MIDI File go into Load, come out as
 * tracks of events, and are then merged into one combined track. The tests build their input in
 * memory with the helpers of MidiBytes.h; those that expect success mostly go through LoadOk,
 * while the rejection tests call Load directly to compare both error texts. Merging writes to the
 * events and may add a track, so checks on the file as read have to come before the first
 * CombinedTrack or CombineTracks call. The last tests cover damaged input, the size limit and tick
 * positions past 32 bits.
 */
#include "chart/BinaryContentFile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "MidiBytes.h"

using namespace Melvaran::Synth::BinaryContent;
using namespace chart_test;
using Channel = BinaryContentHelper::MidiChannelEvent;
using Meta = BinaryContentHelper::MidiMetaEvent;

namespace {

// Gives the tests a file by value. A failed load is recorded as a test failure together with the
// inner error, and the caller then gets a default-constructed file instead of a dereferenced empty
// result.
BinaryContentFile LoadOk(const Bytes& bytes) {
    auto load = BinaryContentFile::Load(bytes);
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function that returns something.
    EXPECT_TRUE(load) << load.innerError;
    if (!load) return BinaryContentFile{};
    // The move takes the file out of the local result; without it the dereferenced file is an
    // lvalue and would be copied.
    return std::move(*load.file);
}

// Reads a parameter slot as a number whichever integer type it holds. A slot that yields no number
// becomes 0xDEADBEEF, a value no test here expects, so the comparison fails with a visible marker
// instead of throwing.
std::uint32_t U32(const BinaryContentValue& v) { return ParameterAsUInt32(v).value_or(0xDEADBEEF); }

}  // namespace

// Running status lets an event leave out its status byte: 3E 50 after 91 3C 64 is another note-on
// on channel 1. The deltas 0, 10, 20, 5 and 0 put the five events at ticks 0, 10, 30, 35 and 35.
TEST(BinaryContentFile, ReadsChannelEventsWithRunningStatusAndVelocityZero) {
    // 90 3C 64 | running 3E 50 | running 3C 00 (velocity 0 ends the note) | 85 3E 40
    const Bytes bytes = Midi(480, {Track({Ev(0, {0x91, 0x3C, 0x64}), Ev(10, {0x3E, 0x50}), Ev(20, {0x3C, 0x00}),
                                          Ev(5, {0x81, 0x3E, 0x40}), EndOfTrack()})});
    auto file = LoadOk(bytes);
    ASSERT_EQ(file.Tracks.size(), 1u);
    const auto& track = file.Tracks[0];
    ASSERT_EQ(track.midiEvents.size(), 5u);
    EXPECT_EQ(file.MidiHeader().deltaTicksPerQuarterNote, 480);
    // Midi() writes format 1 unless told otherwise, hence MultiTrack.
    EXPECT_EQ(file.MidiHeader().MidiFormat, BinaryContentHelper::MidiFormat::MultiTrack);

    const auto& second = *track.midiEvents[1];
    EXPECT_EQ(second.midiChannelEvent, Channel::Note_On);
    EXPECT_EQ(second.channel, 1);
    EXPECT_EQ(second.parameter1, 0x3E);
    EXPECT_EQ(second.parameter2, 0x50);
    // For a channel event slot 0 holds the channel, and slots 1 and 2 repeat parameter1 and
    // parameter2.
    EXPECT_EQ(U32(second.Parameters()[0]), 1u);
    EXPECT_EQ(U32(second.Parameters()[1]), 0x3Eu);
    EXPECT_EQ(U32(second.Parameters()[2]), 0x50u);

    const auto& third = *track.midiEvents[2];
    // The running status is still a note-on, but velocity 0 turns the kind into Note_Off while the
    // note number is kept. Code that pairs notes can therefore look at the kind alone.
    EXPECT_EQ(third.midiChannelEvent, Channel::Note_Off);
    EXPECT_EQ(third.parameter1, 0x3C);
    EXPECT_EQ(third.deltaTime, 20u);
    EXPECT_EQ(third.deltaTimeFromStart, 30u);
    EXPECT_EQ(track.midiEvents[3]->midiChannelEvent, Channel::Note_Off);
    EXPECT_EQ(track.midiEvents[3]->deltaTimeFromStart, 35u);

    // Three 0x9n events, one of them a velocity-0 note-off, all count as played.
    EXPECT_EQ(track.notesPlayed, 3u);
    // The last position reached: 0 + 10 + 20 + 5, with the End of Track event adding 0.
    EXPECT_EQ(track.totalTime, 35u);
    EXPECT_TRUE(track.midiEvents[4]->midiMetaEvent == Meta::End_of_Track);
    EXPECT_FALSE(track.midiEvents[4]->isChannelEvent());
}

TEST(BinaryContentFile, ChannelEventsConsumeTheirDataBytes) {
    // Each event is followed by a note-on; a wrong byte count would misread it.
    const Bytes bytes = Midi(96, {Track({
                                     Ev(0, {0xA2, 0x3C, 0x10}), NoteOn(0, 61),
                                     Ev(0, {0xB3, 0x07, 0x64}), NoteOn(0, 62),
                                     Ev(0, {0xC4, 0x05}), NoteOn(0, 63),
                                     Ev(0, {0xD5, 0x20}), NoteOn(0, 64),
                                     Ev(0, {0xE6, 0x00, 0x40}), NoteOn(0, 65),
                                     Ev(0, {0xC9, 0x19}), Ev(0, {0xC4, 0x05}), Ev(0, {0xC4, 0x06}),
                                 })});
    auto file = LoadOk(bytes);
    const auto& events = file.Tracks[0].midiEvents;
    // Five pairs and three program changes. The track has no End of Track event, so it is the
    // chunk length that ends the reading.
    ASSERT_EQ(events.size(), 13u);
    const Channel kinds[] = {Channel::Note_Aftertouch, Channel::Controller, Channel::Program_Change,
                             Channel::Channel_Aftertouch, Channel::Pitch_Bend};
    // Pair i sits at indexes 2i and 2i + 1, and the statuses A2, B3, C4, D5, E6 raise the channel
    // along with the kind. For i = 2, event 4 is the program change on channel 4 and event 5 the
    // note-on for note 63.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[2 * i]->midiChannelEvent, kinds[i]);
        EXPECT_EQ(events[2 * i]->channel, 2 + i);
        EXPECT_EQ(U32(events[2 * i]->Parameters()[0]), static_cast<std::uint32_t>(2 + i));
        EXPECT_EQ(events[2 * i + 1]->midiChannelEvent, Channel::Note_On);
        EXPECT_EQ(events[2 * i + 1]->parameter1, 61 + i);
    }
    // The controller event B3 07 64: controller number 7 in slot 1 and value 0x64 = 100 in slot 2.
    EXPECT_EQ(U32(events[2]->Parameters()[1]), 7u);
    EXPECT_EQ(U32(events[2]->Parameters()[2]), 100u);
    EXPECT_EQ(U32(events[4]->Parameters()[1]), 5u);
    // Programs per channel kind, first seen first, no repeats, always led by 0.
    EXPECT_EQ(file.Tracks[0].programs, (std::vector<std::uint8_t>{0, 5, 6}));
    // Program 0x19 was sent on channel 9, the drum channel when counting from 0, so it is listed
    // here and not among the programs above. The second C4 05 adds nothing there, while C4 06
    // does.
    EXPECT_EQ(file.Tracks[0].drumPrograms, (std::vector<std::uint8_t>{0, 0x19}));
}

// Covers the slot layout of the meta events, which differs by type: a text may sit in slot 0 or
// slot 1, and a tempo also stores its data length. The indexes below follow the order of the list,
// from the tempo at 0 to End of Track at 13.
TEST(BinaryContentFile, ReadsMetaEvents) {
    const Bytes bytes = Midi(480, {Track({
                                      Tempo(0, 500000),
                                      MetaEv(0, 0x58, {4, 2, 24, 8}),
                                      MetaEv(0, 0x59, {0xFE, 0x01, 0x07, 0x08, 0x09, 0x0A}),
                                      MetaEv(0, 0x03, Text("Lead")),
                                      MetaEv(0, 0x03, Text("Melody")),
                                      MetaEv(0, 0x05, Text("la")),
                                      MetaEv(0, 0x06, Text("Verse")),
                                      MetaEv(0, 0x04, Text("Piano")),
                                      MetaEv(0, 0x20, {0x05}),
                                      MetaEv(0, 0x7F, {0x00, 0x01, 0x02}),
                                      MetaEv(0, 0x01, {'o', 0xFF, 'k'}),
                                      Ev(0, {0xFF, 0x51, 0x04, 0x07, 0xA1, 0x20, 0x99}),
                                      NoteOn(0, 60),
                                      EndOfTrack(),
                                  })});
    auto file = LoadOk(bytes);
    const auto& track = file.Tracks[0];
    const auto& e = track.midiEvents;
    ASSERT_EQ(e.size(), 14u);

    EXPECT_EQ(e[0]->midiMetaEvent, Meta::Tempo);
    // The held type is checked first because std::get throws on another alternative. A tempo read
    // from a file is unsigned, whereas the one added by a merge is signed.
    ASSERT_TRUE(std::holds_alternative<std::uint32_t>(e[0]->Parameters()[0]));
    EXPECT_EQ(std::get<std::uint32_t>(e[0]->Parameters()[0]), 500000u);
    // Slot 4 of a tempo holds the length the event declared, normally 3.
    EXPECT_EQ(U32(e[0]->Parameters()[4]), 3u);
    EXPECT_EQ(e[0]->midiChannelEvent, Channel::None);

    EXPECT_EQ(e[1]->midiMetaEvent, Meta::Time_Signature);
    const std::uint32_t signature[] = {4, 2, 24, 8};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(U32(e[1]->Parameters()[i]), signature[i]);
    // Six data bytes: the first four are kept, the rest skipped.
    EXPECT_EQ(e[2]->midiMetaEvent, Meta::Key_Signature);
    // Of FE 01 07 08 09 0A the slots 0 to 3 take FE 01 07 08. Slot 4 stays empty, which shows that
    // the fifth byte was not stored.
    EXPECT_EQ(U32(e[2]->Parameters()[3]), 8u);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(e[2]->Parameters()[4]));

    EXPECT_EQ(e[4]->midiMetaEvent, Meta::Sequence_Or_Track_Name);
    // Six is the byte count of "Melody"; the text itself is in slot 1.
    EXPECT_EQ(e[4]->parameter1, 6);
    EXPECT_EQ(std::get<std::string>(e[4]->Parameters()[1]), "Melody");
    // The track carries two name events, "Lead" and then "Melody": the later one replaces the
    // earlier, though both stay in the event list.
    EXPECT_EQ(track.trackName, "Melody");
    EXPECT_EQ(track.lyricText, "la");
    EXPECT_EQ(track.markerText, "Verse");
    // The instrument name is in slot 0, unlike the track name above.
    EXPECT_EQ(std::get<std::string>(e[7]->Parameters()[0]), "Piano");
    EXPECT_EQ(e[8]->midiMetaEvent, Meta::Midi_Channel_Prefix_Assignment);
    EXPECT_EQ(U32(e[8]->Parameters()[1]), 5u);
    EXPECT_EQ(e[9]->midiMetaEvent, Meta::Sequencer_Specific_Event);
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(e[9]->Parameters()[0]), (std::vector<std::uint8_t>{0, 1, 2}));
    // Broken UTF-8 in a text is replaced, never passed on.
    EXPECT_EQ(std::get<std::string>(e[10]->Parameters()[1]), "o\xEF\xBF\xBDk");
    // A tempo with an extra data byte still reads its three bytes and steps over the fourth.
    EXPECT_EQ(U32(e[11]->Parameters()[0]), 500000u);
    // The declared length of 4 is kept as it came, although the tempo value uses just the first
    // three bytes: 07 A1 20 is 500000.
    EXPECT_EQ(U32(e[11]->Parameters()[4]), 4u);
    // Had the extra byte 0x99 been left unread, it would have been taken as the start of the next
    // delta time and this note-on would not appear here.
    EXPECT_EQ(e[12]->midiChannelEvent, Channel::Note_On);
}

// The last event has no status byte and depends on the 0x93 of the first one, with three meta and
// two system exclusive events in between. Clearing the running status at any of them would make
// the load fail.
TEST(BinaryContentFile, StepsOverUnknownMetaAndSystemExclusiveKeepingRunningStatus) {
    // A length of 200 does not fit in seven bits and is written as 81 48, that is 1 * 128 + 72, so
    // this text needs the multi-byte length path.
    Bytes longText(200, 'x');
    const Bytes bytes = Midi(480, {Track({
                                      NoteOn(0, 60, 90, 3),
                                      MetaEv(0, 0x00, {0x00, 0x07}),    // sequence number
                                      MetaEv(0, 0x60, {1, 2, 3, 4, 5}), // unknown type
                                      Ev(0, {0xF0, 0x03, 0x7E, 0x09, 0xF7}),
                                      Ev(0, {0xF7, 0x02, 0x01, 0x02}),
                                      MetaEv(0, 0x01, longText),        // two-byte length
                                      Ev(7, {0x3E, 0x40}),            // running status of the 0x93
                                  })});
    auto file = LoadOk(bytes);
    const auto& e = file.Tracks[0].midiEvents;
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[1]->midiMetaEvent, Meta::Sequence_Number);
    // An unknown event is not dropped: it stays in the list with both kinds set to None, and code
    // walking the list has to expect such entries.
    EXPECT_EQ(e[2]->midiMetaEvent, Meta::None);
    EXPECT_EQ(e[2]->midiChannelEvent, Channel::None);
    EXPECT_EQ(e[3]->midiMetaEvent, Meta::None);
    EXPECT_EQ(e[3]->midiChannelEvent, Channel::None);
    EXPECT_EQ(e[4]->midiChannelEvent, Channel::None);
    EXPECT_EQ(std::get<std::string>(e[5]->Parameters()[1]).size(), 200u);
    EXPECT_EQ(e[6]->midiChannelEvent, Channel::Note_On);
    EXPECT_EQ(e[6]->channel, 3);
    EXPECT_EQ(e[6]->parameter1, 0x3E);
    // The other deltas are 0, so the position is just this event's own delta of 7.
    EXPECT_EQ(e[6]->deltaTimeFromStart, 7u);
}

TEST(BinaryContentFile, HeaderFormatLengthAndTrackCount) {
    {
        // A longer header is honoured: its extra bytes are skipped, not read as a track.
        Bytes bytes = Header(0, 1, 96, 8, {0xAA, 0xBB});
        // The header declares 8 bytes, the standard six and the two extra ones, so the track chunk
        // starts at offset 16 instead of 14.
        Append(bytes, Track({NoteOn(0, 60), NoteOff(10, 60)}));
        auto file = LoadOk(bytes);
        EXPECT_EQ(file.MidiHeader().MidiFormat, BinaryContentHelper::MidiFormat::SingleTrack);
        ASSERT_EQ(file.Tracks.size(), 1u);
        EXPECT_EQ(file.Tracks[0].midiEvents.size(), 2u);
    }
    {
        // An unknown format number keeps the default.
        auto file = LoadOk(Midi(96, {}, 7));
        // Format 7 is not an error, it merely leaves the format at SingleTrack; format 2 below is
        // recognised as MultiSong.
        EXPECT_EQ(file.MidiHeader().MidiFormat, BinaryContentHelper::MidiFormat::SingleTrack);
        EXPECT_EQ(LoadOk(Midi(96, {}, 2)).MidiHeader().MidiFormat, BinaryContentHelper::MidiFormat::MultiSong);
    }
    {
        // Zero tracks is a valid file with nothing to merge.
        auto file = LoadOk(Midi(96, {}));
        EXPECT_TRUE(file.Tracks.empty());
        file.CombineTracks();
        // With no tracks there is no combined track even after an explicit merge, so callers have
        // to test the pointer before using it.
        EXPECT_EQ(file.CombinedTrack(), nullptr);
        // The defaults agree with each other: 60000000 / 500000 = 120.
        EXPECT_EQ(file.BeatsPerMinute, 120u);
        EXPECT_EQ(file.MicroSecondsPerQuarterNote(), 500000u);
    }
}

TEST(BinaryContentFile, TempoSetterDerivesBeatsPerMinute) {
    BinaryContentFile file;
    file.SetMicroSecondsPerQuarterNote(700000);
    EXPECT_EQ(file.BeatsPerMinute, 85u);  // 60000000 / 700000, integer division
    // Zero is ignored and both values stay as they were, which keeps it out of the division.
    file.SetMicroSecondsPerQuarterNote(0);
    EXPECT_EQ(file.MicroSecondsPerQuarterNote(), 700000u);
    EXPECT_EQ(file.BeatsPerMinute, 85u);
}

// A file with a single track is a special case of the merge: a track with its own tempo event is
// put in front of it. The test looks at the file before and after, since the merge changes what
// Tracks holds.
TEST(BinaryContentFile, SingleTrackGainsLeadingTempoTrackWhenMerged) {
    auto file = LoadOk(Midi(480, {Track({Tempo(0, 600000), NoteOn(0, 72), NoteOff(100, 72)})}, 0));
    // The last argument picks the source: true walks the tracks in order, false walks the combined
    // track. Before the merge the file's own tempo is the one found.
    ASSERT_EQ(file.getAllMidiEventsofType(Channel::None, Meta::Tempo, true).size(), 1u);

    // CombinedTrack merges on demand, as no CombineTracks call precedes it. Index 0 now means the
    // added track and the track that was read moves to index 1, so references into Tracks should
    // be taken after this call.
    const BinaryContentTrack* combined = file.CombinedTrack();
    ASSERT_NE(combined, nullptr);
    ASSERT_EQ(file.Tracks.size(), 2u);
    const auto& lead = file.Tracks[0];
    EXPECT_EQ(lead.programs, std::vector<std::uint8_t>{0});
    EXPECT_EQ(lead.drumPrograms, std::vector<std::uint8_t>{0});
    ASSERT_EQ(lead.midiEvents.size(), 2u);
    // The added tempo holds signed values and 0 as its length, where a tempo read from bytes holds
    // unsigned values and 3. Code using std::get has to know which one it has; U32 below reads
    // both.
    ASSERT_TRUE(std::holds_alternative<std::int32_t>(lead.midiEvents[0]->Parameters()[0]));
    EXPECT_EQ(std::get<std::int32_t>(lead.midiEvents[0]->Parameters()[0]), 571429);
    EXPECT_EQ(std::get<std::int32_t>(lead.midiEvents[0]->Parameters()[4]), 0);
    EXPECT_EQ(lead.midiEvents[1]->midiMetaEvent, Meta::End_of_Track);

    const auto asRead = file.getAllMidiEventsofType(Channel::None, Meta::Tempo, true);
    ASSERT_EQ(asRead.size(), 2u);
    // The added tempo comes first and the file's 600000 second, so a search that takes the first
    // tempo of the tracks finds 571429 after a merge.
    EXPECT_EQ(U32(asRead[0]->Parameters()[0]), 571429u);
    EXPECT_EQ(U32(asRead[1]->Parameters()[0]), 600000u);
    EXPECT_EQ(file.getAllMidiEventsofType(Channel::Note_On, Meta::None, false).size(), 1u);
    // Three events read plus the two of the added track; its End of Track is kept in the merge as
    // well.
    EXPECT_EQ(combined->midiEvents.size(), 5u);
    EXPECT_EQ(combined->notesPlayed, 1u);
}

TEST(BinaryContentFile, MergesTracksByTickWithFirstTrackFirstOnTies) {
    auto file = LoadOk(Midi(480, {
                                     Track({Tempo(0, 500000), Ev(0, {0xC0, 0x05}), NoteOn(100, 72), NoteOff(50, 72)}),
                                     Track({NoteOn(100, 73), Ev(0, {0xC9, 0x10}), NoteOff(20, 73), NoteOn(0, 74)}),
                                 }));
    const auto* combined = file.CombinedTrack();
    ASSERT_NE(combined, nullptr);
    ASSERT_EQ(combined->midiEvents.size(), 8u);
    // Names an event by where it was read, track and then index in that track, and gives the
    // sampleTime it must have after the merge.
    struct Expect { int track; int index; std::uint32_t sampleTime; };
    // The first track's events are at ticks 0, 0, 100, 150 and the second's at 100, 100, 120, 120.
    // On the tie at 100 the first track goes first. sampleTime is the distance to the previous
    // merged event: the last one, at 150, follows one at 120 and gets 30, while its own deltaTime
    // remains 50.
    const Expect order[] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 100}, {1, 0, 0}, {1, 1, 0}, {1, 2, 20}, {1, 3, 0}, {0, 3, 30}};
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // The combined track holds the tracks' own event objects.
        EXPECT_EQ(combined->midiEvents[i], file.Tracks[order[i].track].midiEvents[order[i].index]);
        // Because the objects are shared, this value can also be read through the tracks' own
        // lists.
        EXPECT_EQ(combined->midiEvents[i]->sampleTime, order[i].sampleTime);
    }
    // Read deltas and positions survive the merge.
    EXPECT_EQ(file.Tracks[0].midiEvents[3]->deltaTime, 50u);
    EXPECT_EQ(file.Tracks[0].midiEvents[3]->deltaTimeFromStart, 150u);
    EXPECT_EQ(combined->totalTime, 150u);
    // One note-on from the first track and two from the second.
    EXPECT_EQ(combined->notesPlayed, 3u);
    // Both tracks' lists are joined with a single leading 0, and the drum program 0x10 stays in
    // its own list.
    EXPECT_EQ(combined->programs, (std::vector<std::uint8_t>{0, 5}));
    EXPECT_EQ(combined->drumPrograms, (std::vector<std::uint8_t>{0, 16}));
    // Merged: scanning without the flag reads the combined order.
    const auto ons = file.getAllMidiEventsofType(Channel::Note_On, Meta::None, false);
    ASSERT_EQ(ons.size(), 3u);
    // Notes 72 and 73 both start at tick 100, so this order also comes from the tie rule.
    EXPECT_EQ(ons[0]->parameter1, 72);
    EXPECT_EQ(ons[1]->parameter1, 73);
}

// One input that must not load. The name labels the output when a check fails, and inner tells
// which check has to be the one that refused the bytes.
struct RejectCase {
    const char* name;
    Bytes bytes;
    const char* inner;  // part of the first fault's message
};

TEST(BinaryContentFile, RejectsBrokenFilesWithOneMessage) {
    // Declares 100 header bytes while just six follow.
    Bytes longHeader = Header(1, 0, 96, 100);
    const Bytes goodTrack = Track({NoteOn(0, 60), NoteOff(10, 60)});
    // The header promises two tracks, so the reader looks for a second chunk where the data has
    // already ended.
    Bytes twoDeclaredOneGiven = Header(1, 2, 96);
    Append(twoDeclaredOneGiven, goodTrack);
    Bytes chunkTooLong = Header(1, 1, 96);
    Append(chunkTooLong, Text("MTrk"));
    // The track data starts at offset 22. In 32-bit arithmetic 22 + 0xFFFFFFF0 wraps round to 6,
    // which would look like an end inside the file, so this length tests the bound check against
    // overflow as well as size.
    AppendU32(chunkTooLong, 0xFFFFFFF0u);
    Append(chunkTooLong, {0x00, 0x90, 0x3C, 0x40});
    Bytes badChunk = Header(1, 1, 96);
    Append(badChunk, Text("MTrx"));
    AppendU32(badChunk, 0);

    // Some rows rest on the format's rules. Division 0xE728 has its top bit set, which means
    // frames per second: 0xE7 is -25 and 0x28 is 40 ticks a frame. A delta time may take four
    // bytes, so a fourth byte that still has its continuation bit set is refused. The length FF FF
    // FF 7F is 0x0FFFFFFF, the largest that can be written.
    const std::vector<RejectCase> cases = {
        {"empty", {}, "Not a valid midi file ahihi!"},
        {"short magic", Text("MTh"), "Not a valid midi file ahihi!"},
        {"wrong magic", Text("RIFF....chunk"), "Not a valid midi file ahihi!"},
        {"truncated header", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}, "Read past the end"},
        {"header length below 6", Header(1, 0, 96, 5), "Header length 5"},
        {"header length beyond data", longHeader, "Read past the end"},
        {"division of 0", Midi(0, {goodTrack}), "Division of 0"},
        {"frames per second", Midi(0xE728, {goodTrack}), "Frames-per-second"},
        {"not a track chunk", badChunk, "Invalid track!"},
        {"missing track", twoDeclaredOneGiven, "Invalid track!"},
        {"chunk length beyond data", chunkTooLong, "beyond the data"},
        {"data byte as first status", Midi(96, {Track({Ev(0, {0x3C, 0x40})})}), "no earlier status"},
        {"running status after meta only", Midi(96, {Track({Tempo(0, 500000), Ev(0, {0x3C, 0x40})})}),
         "no earlier status"},
        {"status F1", Midi(96, {Track({Ev(0, {0xF1, 0x00})})}), "0xF1"},
        {"status F8", Midi(96, {Track({NoteOn(0, 60), Ev(0, {0xF8})})}), "0xF8"},
        {"status FE", Midi(96, {Track({Ev(0, {0xFE})})}), "0xFE"},
        {"delta of four bytes all continued", Midi(96, {Track({Bytes{0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x40}})}),
         "Invalid Var Int"},
        {"delta cut off", Midi(96, {Track({Bytes{0x81}})}), "Read past the end of the track"},
        {"note cut off", Midi(96, {Track({Ev(0, {0x90, 0x3C})})}), "Read past the end of the track"},
        {"status cut off", Midi(96, {Track({Bytes{0x00}})}), "Read past the end of the track"},
        {"meta length beyond track", Midi(96, {Track({Ev(0, {0xFF, 0x01, 0x7F, 'a'})})}), "Read past the end"},
        {"meta length absurd", Midi(96, {Track({Ev(0, {0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0x7F})})}), "Read past the end"},
        {"sysex length beyond track", Midi(96, {Track({Ev(0, {0xF0, 0x10, 0x01})})}), "Read past the end"},
        {"tempo of 0", Midi(96, {Track({Tempo(0, 0)})}), "Tempo of 0"},
        {"tempo too short", Midi(96, {Track({Ev(0, {0xFF, 0x51, 0x02, 0x07, 0xA1})})}), "Tempo event with 2"},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto load = BinaryContentFile::Load(c.bytes);
        EXPECT_FALSE(load);
        // The outer message is the same for all causes; the cause itself is found in innerError
        // alone.
        EXPECT_EQ(load.error, "Midi Failed to Load!");
        EXPECT_NE(load.innerError.find(c.inner), std::string::npos) << load.innerError;
    }
}

TEST(BinaryContentFile, EveryCutOrCorruptedFileEndsCleanly) {
    const Bytes good = Midi(480, {
                                     Track({Tempo(0, 500000), MetaEv(0, 0x03, Text("Name")), MetaEv(0, 0x58, {4, 2, 24, 8})}),
                                     Track({NoteOn(0, 72), Ev(10, {0x4C, 0x40}), NoteOff(100, 72), NoteOff(0, 76),
                                            Ev(0, {0xF0, 0x02, 0x01, 0xF7}), EndOfTrack()}),
                                 });
    // The intact file has to load first, or the cuts below would fail for some other reason and
    // prove nothing.
    ASSERT_TRUE(BinaryContentFile::Load(good));
    // A file cut anywhere lacks part of its last chunk.
    for (std::size_t size = 0; size < good.size(); ++size) {
        // The sizes run from 0 to one byte short of the whole, so the empty input is included and
        // the complete file is not.
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(BinaryContentFile::Load(cut)) << "cut at " << size;
    }
    // Corrupted bytes may read or fail, but never read outside the data (checked under ASan) or hang.
    std::mt19937 random(1234);
    for (int round = 0; round < 2000; ++round) {
        Bytes bad = good;
        const int flips = 1 + static_cast<int>(random() % 4);
        // Positions start at 14, behind the complete header chunk, so the damage lands in the
        // track chunks. A flip may hit the same byte twice or write the value already there, which
        // is one reason why a round is allowed to load.
        for (int k = 0; k < flips; ++k) bad[14 + random() % (bad.size() - 14)] = static_cast<std::uint8_t>(random());
        auto load = BinaryContentFile::Load(bad);
        // Whatever loads is merged too, so odd but readable events also pass through the merge.
        if (load) load.file->CombineTracks();
        else EXPECT_EQ(load.error, "Midi Failed to Load!");
    }
}

TEST(BinaryContentFile, RefusesChartsOverTheSizeLimit) {
    // Exactly at the limit still reads: one track whose text event fills the rest.
    Bytes atLimit = Header(1, 1, 96);
    // The 8 bytes taken off are the track chunk's id and its length field.
    const std::size_t trackBody = BinaryContentFile::kMaxChartBytes - atLimit.size() - 8;
    const std::size_t textLength = trackBody - 3 - 4 - 4;  // delta FF 01, four length bytes, a note-on
    Bytes body = Ev(0, {0xFF, 0x01});
    Append(body, Vlq(static_cast<std::uint32_t>(textLength)));
    body.resize(body.size() + textLength, 'x');
    Append(body, NoteOn(0, 60, 100));
    // Holds while the text length takes exactly four bytes, that is from 2097152 to 268435455. If
    // kMaxChartBytes changes so that it does not, the test stops here instead of loading a file of
    // the wrong size.
    ASSERT_EQ(body.size(), trackBody);
    Append(atLimit, Text("MTrk"));
    AppendU32(atLimit, static_cast<std::uint32_t>(body.size()));
    Append(atLimit, body);
    ASSERT_EQ(atLimit.size(), BinaryContentFile::kMaxChartBytes);
    auto load = BinaryContentFile::Load(atLimit);
    ASSERT_TRUE(load) << load.innerError;
    EXPECT_EQ(load.file->Tracks[0].midiEvents.size(), 2u);

    // One byte more is enough. The message check below makes sure that the size is the reason, and
    // not a stray byte after the last chunk.
    atLimit.push_back(0x00);
    load = BinaryContentFile::Load(atLimit);
    EXPECT_FALSE(load);
    EXPECT_EQ(load.error, "Midi Failed to Load!");
    EXPECT_NE(load.innerError.find("over the limit"), std::string::npos) << load.innerError;
}

TEST(BinaryContentFile, MergeOrdersByThirtyTwoBitTickWhenATrackWrapsPastIt) {
    // Seventeen deltas of 0x0FFFFFFF take the first track past 2^32: its last event wraps to
    // tick 0x0FFFFFEF and merges before the second track's event at 0x0FFFFFF0.
    Bytes first = Ev(0, {0xFF, 0x01, 0x00});
    // 0x0FFFFFFF is the largest delta a four-byte quantity can hold, so going past 2^32 takes 17
    // of them. The chunk is put together by hand because Track takes a fixed list, not events made
    // in a loop.
    for (int i = 0; i < 17; ++i) Append(first, NoteOn(0x0FFFFFFF, 60 + i % 5));
    Bytes firstTrack = Text("MTrk");
    AppendU32(firstTrack, static_cast<std::uint32_t>(first.size()));
    Append(firstTrack, first);
    auto file = LoadOk(Midi(96, {firstTrack, Track({NoteOn(0x0FFFFFF0, 72)})}));
    // The stored position is wider than 32 bits and keeps the full 4563402735; the wrap shows just
    // in the merge order and in sampleTime.
    ASSERT_EQ(file.Tracks[0].midiEvents[17]->deltaTimeFromStart, 17ull * 0x0FFFFFFF);

    const auto* combined = file.CombinedTrack();
    ASSERT_NE(combined, nullptr);
    ASSERT_EQ(combined->midiEvents.size(), 19u);
    struct Expect { int track; int index; std::uint32_t sampleTime; };
    // After the wrapped event at 0x0FFFFFEF come the second track's at 0x0FFFFFF0, 1 tick later,
    // and the first note at 0x0FFFFFFF, 0x0F later. An event can thus be merged ahead of earlier
    // ones from its own track. The 14 events after these five are not compared.
    const Expect order[] = {{0, 0, 0}, {0, 17, 0x0FFFFFEF}, {1, 0, 1}, {0, 1, 0x0F}, {0, 2, 0x0FFFFFFF}};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(combined->midiEvents[i], file.Tracks[order[i].track].midiEvents[order[i].index]);
        EXPECT_EQ(combined->midiEvents[i]->sampleTime, order[i].sampleTime);
    }
}
