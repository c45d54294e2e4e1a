#include "chart/BinaryContentFile.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "chart/ByteReader.h"

namespace Melvaran::Synth::BinaryContent {

namespace {

using Channel = BinaryContentHelper::MidiChannelEvent;
using Meta = BinaryContentHelper::MidiMetaEvent;

constexpr std::uint8_t kDrumChannel = 9;

std::string HexByte(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(value));
    return text;
}

bool IsContinuation(std::span<const std::uint8_t> bytes, std::size_t i) {
    return i < bytes.size() && (bytes[i] & 0xC0) == 0x80;
}

// Chart texts are meant to be UTF-8; a malformed sequence becomes U+FFFD so that whoever shows a
// track name later never meets broken text.
std::string DecodeUtf8(std::span<const std::uint8_t> bytes) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        std::size_t length = 0;
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            text.push_back(static_cast<char>(lead));
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000;
        }
        bool valid = length != 0;
        std::uint32_t codePoint = length == 0 ? 0 : (lead & (0x7F >> length));
        for (std::size_t k = 1; valid && k < length; ++k) {
            if (!IsContinuation(bytes, i + k)) {
                valid = false;
                length = k;  // resume at the byte that broke the sequence
            } else {
                codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
            }
        }
        if (valid && (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) {
            valid = false;
        }
        if (valid) {
            text.append(reinterpret_cast<const char*>(bytes.data() + i), length);
        } else {
            text += kReplacement;
        }
        i += std::max<std::size_t>(length, 1);
    }
    return text;
}

// Lengths are byte values, like every other number of a meta event; one that does not fit a byte
// keeps its full value rather than being cut.
BinaryContentValue LengthValue(std::uint32_t length) {
    if (length <= 0xFF) return static_cast<std::uint8_t>(length);
    return length;
}

std::uint8_t LengthByte(std::uint32_t length) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(length, 0xFF)); }

void AddProgram(std::vector<std::uint8_t>& list, std::uint8_t program) {
    if (std::find(list.begin(), list.end(), program) == list.end()) list.push_back(program);
}

struct TrackLists {
    BinaryContentTrack& track;
    std::vector<std::uint8_t> programs{0};
    std::vector<std::uint8_t> drumPrograms{0};
};

// Channel events: the reader sits on the first data byte (after the status byte, or straight after
// the delta when the status is running). `status` is the high nibble.
void ReadChannelEvent(ByteReader& reader, std::uint8_t status, std::uint8_t channel, BinaryContentEvent& event,
                      TrackLists& lists) {
    event.channel = channel;
    event.Parameters[0] = channel;
    switch (status) {
        case 0x80:
        case 0x90: {
            const std::uint8_t note = reader.ReadByte();
            const std::uint8_t velocity = reader.ReadByte();
            // A note-on of velocity 0 is how most writers end a note.
            event.midiChannelEvent = (status == 0x90 && velocity != 0) ? Channel::Note_On : Channel::Note_Off;
            event.parameter1 = note;
            event.parameter2 = velocity;
            event.Parameters[1] = note;
            event.Parameters[2] = velocity;
            if (status == 0x90) ++lists.track.notesPlayed;
            break;
        }
        case 0xA0:
            event.midiChannelEvent = Channel::Note_Aftertouch;
            event.parameter1 = reader.ReadByte();
            event.parameter2 = reader.ReadByte();
            break;
        case 0xB0:
            event.midiChannelEvent = Channel::Controller;
            event.parameter1 = reader.ReadByte();
            event.parameter2 = reader.ReadByte();
            event.Parameters[1] = event.parameter1;
            event.Parameters[2] = event.parameter2;
            break;
        case 0xC0:
            event.midiChannelEvent = Channel::Program_Change;
            event.parameter1 = reader.ReadByte();
            event.Parameters[1] = event.parameter1;
            AddProgram(channel == kDrumChannel ? lists.drumPrograms : lists.programs, event.parameter1);
            break;
        case 0xD0:
            event.midiChannelEvent = Channel::Channel_Aftertouch;
            event.parameter1 = reader.ReadByte();
            break;
        case 0xE0:
            event.midiChannelEvent = Channel::Pitch_Bend;
            event.parameter1 = reader.ReadByte();
            event.parameter2 = reader.ReadByte();
            break;
        default:
            throw MidiFormatError("Unsupported status byte " + HexByte(status));
    }
}

void StoreFirstBytes(BinaryContentEvent& event, std::span<const std::uint8_t> data) {
    for (std::size_t i = 0; i < std::min<std::size_t>(data.size(), 4); ++i) event.Parameters[i] = data[i];
}

// Meta events: FF, type, a variable-length length, then exactly that many data bytes.
void ReadMetaEvent(ByteReader& reader, BinaryContentEvent& event, TrackLists& lists) {
    const std::uint8_t type = reader.ReadByte();
    std::uint16_t used = 0;
    const std::uint32_t length = reader.ReadVarInt(used);
    const std::span<const std::uint8_t> data = reader.ReadBytes(length);

    auto storeText = [&](Meta kind, bool withLength) -> std::string {
        event.midiMetaEvent = kind;
        std::string text = DecodeUtf8(data);
        if (withLength) {
            event.parameter1 = LengthByte(length);
            event.Parameters[0] = LengthValue(length);
            event.Parameters[1] = text;
        } else {
            event.Parameters[0] = text;
        }
        return text;
    };

    switch (type) {
        case 0x00: event.midiMetaEvent = Meta::Sequence_Number; break;
        case 0x01: storeText(Meta::Text_Event, true); break;
        case 0x02: storeText(Meta::Copyright_Notice, true); break;
        case 0x03: lists.track.trackName = storeText(Meta::Sequence_Or_Track_Name, true); break;
        case 0x04: storeText(Meta::Instrument_Name, false); break;
        case 0x05: lists.track.lyricText = storeText(Meta::Lyric_Text, false); break;
        case 0x06: lists.track.markerText = storeText(Meta::Marker_Text, false); break;
        case 0x07: storeText(Meta::Cue_Point, false); break;
        case 0x20:
            event.midiMetaEvent = Meta::Midi_Channel_Prefix_Assignment;
            event.parameter1 = LengthByte(length);
            event.Parameters[0] = LengthValue(length);
            if (!data.empty()) event.Parameters[1] = data[0];
            break;
        case 0x2F: event.midiMetaEvent = Meta::End_of_Track; break;
        case 0x51: {
            // A tempo is three bytes; shorter would leave the tempo undefined and 0 would make
            // every tick last no time at all.
            if (data.size() < 3) throw MidiFormatError("Tempo event with " + std::to_string(length) + " data bytes");
            const std::uint32_t tempo =
                (std::uint32_t{data[0]} << 16) | (std::uint32_t{data[1]} << 8) | std::uint32_t{data[2]};
            if (tempo == 0) throw MidiFormatError("Tempo of 0 microseconds per quarter note");
            event.midiMetaEvent = Meta::Tempo;
            event.Parameters[4] = LengthValue(length);
            event.Parameters[0] = tempo;
            break;
        }
        case 0x54: event.midiMetaEvent = Meta::Smpte_Offset; StoreFirstBytes(event, data); break;
        case 0x58: event.midiMetaEvent = Meta::Time_Signature; StoreFirstBytes(event, data); break;
        case 0x59: event.midiMetaEvent = Meta::Key_Signature; StoreFirstBytes(event, data); break;
        case 0x7F:
            event.midiMetaEvent = Meta::Sequencer_Specific_Event;
            event.Parameters[4] = LengthValue(length);
            event.Parameters[0] = std::vector<std::uint8_t>(data.begin(), data.end());
            break;
        default: break;  // unknown meta type: both kinds stay None, its bytes are stepped over
    }
}

BinaryContentTrack ReadTrack(std::span<const std::uint8_t> chunk) {
    BinaryContentTrack track;
    TrackLists lists{track};
    ByteReader reader(chunk, "track");
    std::uint8_t previousStatus = 0;
    std::uint8_t previousChannel = 0;
    std::uint64_t absoluteTick = 0;

    while (!reader.AtEnd()) {
        auto event = std::make_shared<BinaryContentEvent>();
        std::uint16_t used = 0;
        const std::uint32_t delta = reader.ReadVarInt(used);
        event->sampleTime = delta;
        event->deltaTime = delta;
        absoluteTick += delta;
        event->deltaTimeFromStart = absoluteTick;

        std::uint8_t status = reader.PeekByte();
        if (status < 0x80) {
            // Running status: the data bytes follow the delta directly.
            if (previousStatus == 0) {
                throw MidiFormatError("Data byte " + HexByte(status) + " at track offset " +
                                      std::to_string(reader.position()) + " with no earlier status");
            }
            ReadChannelEvent(reader, previousStatus, previousChannel, *event, lists);
        } else {
            reader.Skip(1);
            if (status == 0xFF) {
                ReadMetaEvent(reader, *event, lists);
            } else if (status == 0xF0 || status == 0xF7) {
                const std::uint32_t length = reader.ReadVarInt(used);
                reader.Skip(length);
            } else if (status > 0xF0) {
                throw MidiFormatError("Unsupported status byte " + HexByte(status) + " at track offset " +
                                      std::to_string(reader.position() - 1));
            } else {
                // Meta and system-exclusive events leave the running status alone.
                previousStatus = status & 0xF0;
                previousChannel = static_cast<std::uint8_t>(BinaryContentFile::GetChannel(status));
                ReadChannelEvent(reader, previousStatus, previousChannel, *event, lists);
            }
        }

        track.totalTime += event->sampleTime;
        track.midiEvents.push_back(std::move(event));
    }

    track.programs = std::move(lists.programs);
    track.drumPrograms = std::move(lists.drumPrograms);
    return track;
}

}  // namespace

BinaryContentLoad BinaryContentFile::Load(std::span<const std::uint8_t> bytes) {
    BinaryContentLoad result;
    try {
        BinaryContentFile file;
        file.ReadMidiStream(bytes);
        result.file.emplace(std::move(file));
    } catch (const std::exception& e) {
        result.error = kLoadFailed;
        result.innerError = e.what();
    } catch (...) {
        result.error = kLoadFailed;
        result.innerError = "Unknown failure";
    }
    return result;
}

void BinaryContentFile::SetMicroSecondsPerQuarterNote(std::uint32_t value) {
    if (value == 0) return;
    microSecondsPerQuarterNote_ = value;
    BeatsPerMinute = 60000000u / value;
}

void BinaryContentFile::ReadMidiStream(std::span<const std::uint8_t> bytes) {
    combinedTrack_.reset();
    ByteReader reader(bytes, "data");

    if (reader.remaining() < 4) throw MidiFormatError("Not a valid midi file ahihi!");
    const auto magic = reader.ReadBytes(4);
    if (!std::equal(magic.begin(), magic.end(), "MThd")) throw MidiFormatError("Not a valid midi file ahihi!");

    header_ = BinaryContentHeader{};
    const std::uint32_t headerLength = reader.ReadUInt32();
    if (headerLength < 6) throw MidiFormatError("Header length " + std::to_string(headerLength) + " is below 6");
    const std::uint16_t format = reader.ReadUInt16();
    header_.setMidiFormat(format);
    const std::uint16_t trackCount = reader.ReadUInt16();
    const std::uint16_t division = reader.ReadUInt16();
    header_.deltaTicksPerQuarterNote = division & 0x7FFF;
    header_.TimeFormat = (division & 0x8000) ? BinaryContentHelper::MidiTimeFormat::FamesPerSecond
                                             : BinaryContentHelper::MidiTimeFormat::TicksPerBeat;
    // Note times are ticks over ticks-per-quarter; other timings cannot give seconds here.
    if (header_.TimeFormat == BinaryContentHelper::MidiTimeFormat::FamesPerSecond) {
        throw MidiFormatError("Frames-per-second timing is not supported");
    }
    if (header_.deltaTicksPerQuarterNote == 0) throw MidiFormatError("Division of 0 ticks per quarter note");
    // Later versions of the format may lengthen the header; what we do not know is skipped.
    reader.Skip(headerLength - 6);

    Tracks.clear();
    // Each track takes at least its 8-byte chunk header, so the count cannot ask for more room
    // than the data could fill.
    Tracks.reserve(std::min<std::size_t>(trackCount, reader.remaining() / 8));
    for (std::uint16_t i = 0; i < trackCount; ++i) {
        if (reader.remaining() < 4) throw MidiFormatError("Invalid track!");
        const auto chunkId = reader.ReadBytes(4);
        if (!std::equal(chunkId.begin(), chunkId.end(), "MTrk")) throw MidiFormatError("Invalid track!");
        const std::uint32_t length = reader.ReadUInt32();
        if (length > reader.remaining()) {
            throw MidiFormatError("Track " + std::to_string(i) + " chunk length " + std::to_string(length) +
                                  " is beyond the data (" + std::to_string(reader.remaining()) + " bytes left)");
        }
        Tracks.push_back(ReadTrack(reader.ReadBytes(length)));
    }
}

const BinaryContentTrack* BinaryContentFile::CombinedTrack() {
    if (!combinedTrack_) CombineTracks();
    return combinedTrack_ ? &*combinedTrack_ : nullptr;
}

void BinaryContentFile::CombineTracks() {
    if (Tracks.empty()) return;

    if (Tracks.size() == 1) {
        // A lone track merges against a tempo track, as multi-track files always have one.
        BinaryContentTrack tempoTrack;
        tempoTrack.programs = {0};
        tempoTrack.drumPrograms = {0};
        auto tempo = std::make_shared<BinaryContentEvent>();
        tempo->midiMetaEvent = Meta::Tempo;
        tempo->Parameters[0] = kSingleTrackTempo;
        tempo->Parameters[4] = std::int32_t{0};
        auto end = std::make_shared<BinaryContentEvent>();
        end->midiMetaEvent = Meta::End_of_Track;
        tempoTrack.midiEvents = {std::move(tempo), std::move(end)};
        Tracks.insert(Tracks.begin(), std::move(tempoTrack));
    }

    std::uint64_t eventCount = 0;
    std::uint64_t notesPlayed = 0;
    std::vector<std::uint8_t> programs;
    std::vector<std::uint8_t> drumPrograms;
    for (const BinaryContentTrack& track : Tracks) {
        eventCount += track.midiEvents.size();
        notesPlayed += track.notesPlayed;
        for (std::uint8_t p : track.programs) AddProgram(programs, p);
        for (std::uint8_t p : track.drumPrograms) AddProgram(drumPrograms, p);
    }

    // Group by absolute tick; within a tick, track order then event order.
    std::map<std::uint32_t, std::vector<std::shared_ptr<BinaryContentEvent>>> groups;
    for (BinaryContentTrack& track : Tracks) {
        std::uint32_t tick = 0;
        for (auto& event : track.midiEvents) {
            tick += event->sampleTime;  // wraps at 32 bits, as the stored ticks do
            event->sampleTime = tick;
            groups[tick].push_back(event);
        }
    }

    BinaryContentTrack combined;
    combined.programs = std::move(programs);
    combined.drumPrograms = std::move(drumPrograms);
    combined.midiEvents.reserve(eventCount);
    std::uint32_t previousTick = 0;
    for (auto& [tick, events] : groups) {
        for (auto& event : events) {
            event->sampleTime = tick - previousTick;
            previousTick = tick;
            combined.totalTime += event->sampleTime;
            combined.midiEvents.push_back(event);
        }
    }
    combined.notesPlayed = static_cast<std::uint32_t>(notesPlayed);
    combinedTrack_ = std::move(combined);
}

std::vector<std::shared_ptr<BinaryContentEvent>> BinaryContentFile::getAllMidiEventsofType(
    BinaryContentHelper::MidiChannelEvent channelEvent, BinaryContentHelper::MidiMetaEvent metaEvent,
    bool fromTracks) const {
    std::vector<std::shared_ptr<BinaryContentEvent>> found;
    auto scan = [&](const BinaryContentTrack& track) {
        for (const auto& event : track.midiEvents) {
            if (event->midiChannelEvent == channelEvent && event->midiMetaEvent == metaEvent) found.push_back(event);
        }
    };
    if (!combinedTrack_ || fromTracks) {
        for (const BinaryContentTrack& track : Tracks) scan(track);
    } else {
        scan(*combinedTrack_);
    }
    return found;
}

}  // namespace Melvaran::Synth::BinaryContent
