#include "chart/BinaryContentFile.h"

#include <algorithm>
#include <cstdio>
#include <queue>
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

std::uint8_t LengthByte(std::uint32_t length) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(length, 0xFF)); }

void AddProgram(std::vector<std::uint8_t>& list, std::uint8_t program) {
    if (std::find(list.begin(), list.end(), program) == list.end()) list.push_back(program);
}

// Reads the tracks of one file into its event array.
struct TrackReader {
    TrackReader(std::vector<BinaryContentEvent>& eventArray, std::vector<std::uint8_t>& metaByteArray)
        : events(eventArray), metaBytes(metaByteArray) {}

    std::vector<BinaryContentEvent>& events;
    std::vector<std::uint8_t>& metaBytes;
    // (event index, offset in metaBytes) of each meta event with values; its pointer is set once
    // metaBytes has stopped growing.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> metaEvents;

    BinaryContentTrack Read(std::span<const std::uint8_t> chunk);
    void SetMetaPointers();

private:
    void ReadChannelEvent(ByteReader& reader, std::uint8_t status, std::uint8_t channel, BinaryContentEvent& event);
    void ReadMetaEvent(ByteReader& reader, BinaryContentEvent& event);
    void KeepMetaBytes(std::span<const std::uint8_t> lengthAndData);

    BinaryContentTrack* track_ = nullptr;
    std::vector<std::uint8_t> programs_;
    std::vector<std::uint8_t> drumPrograms_;
};

// Channel events: the reader sits on the first data byte (after the status byte, or straight after
// the delta when the status is running). `status` is the high nibble. Values are kept in the
// event's own fields; `Parameters()` derives the rest from them.
void TrackReader::ReadChannelEvent(ByteReader& reader, std::uint8_t status, std::uint8_t channel,
                                   BinaryContentEvent& event) {
    event.channel = channel;
    switch (status) {
        case 0x80:
        case 0x90: {
            event.parameter1 = reader.ReadByte();
            event.parameter2 = reader.ReadByte();
            // A note-on of velocity 0 is how most writers end a note.
            event.midiChannelEvent = (status == 0x90 && event.parameter2 != 0) ? Channel::Note_On : Channel::Note_Off;
            if (status == 0x90) ++track_->notesPlayed;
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
            break;
        case 0xC0:
            event.midiChannelEvent = Channel::Program_Change;
            event.parameter1 = reader.ReadByte();
            AddProgram(channel == kDrumChannel ? drumPrograms_ : programs_, event.parameter1);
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

void TrackReader::KeepMetaBytes(std::span<const std::uint8_t> lengthAndData) {
    metaEvents.emplace_back(static_cast<std::uint32_t>(events.size()), static_cast<std::uint32_t>(metaBytes.size()));
    metaBytes.insert(metaBytes.end(), lengthAndData.begin(), lengthAndData.end());
}

// Meta events: FF, type, a variable-length length, then exactly that many data bytes. The kinds
// with values keep their length field and data; `Parameters()` decodes them when asked.
void TrackReader::ReadMetaEvent(ByteReader& reader, BinaryContentEvent& event) {
    const std::uint8_t type = reader.ReadByte();
    const std::uint8_t* lengthField = reader.here();
    std::uint16_t used = 0;
    const std::uint32_t length = reader.ReadVarInt(used);
    const std::span<const std::uint8_t> data = reader.ReadBytes(length);
    const std::span<const std::uint8_t> lengthAndData(lengthField, used + data.size());

    auto withValues = [&](Meta kind) {
        event.midiMetaEvent = kind;
        KeepMetaBytes(lengthAndData);
    };
    // The track keeps the text of the last such event.
    auto trackText = [&](Meta kind, std::size_t slot, std::optional<std::string>& field) {
        withValues(kind);
        event.metaData = metaBytes.data() + metaEvents.back().second;  // valid until metaBytes grows
        field = std::get<std::string>(event.Parameters()[slot]);
        event.metaData = nullptr;
    };

    switch (type) {
        case 0x00: event.midiMetaEvent = Meta::Sequence_Number; break;
        case 0x01: withValues(Meta::Text_Event); event.parameter1 = LengthByte(length); break;
        case 0x02: withValues(Meta::Copyright_Notice); event.parameter1 = LengthByte(length); break;
        case 0x03:
            trackText(Meta::Sequence_Or_Track_Name, 1, track_->trackName);
            event.parameter1 = LengthByte(length);
            break;
        case 0x04: withValues(Meta::Instrument_Name); break;
        case 0x05: trackText(Meta::Lyric_Text, 0, track_->lyricText); break;
        case 0x06: trackText(Meta::Marker_Text, 0, track_->markerText); break;
        case 0x07: withValues(Meta::Cue_Point); break;
        case 0x20:
            withValues(Meta::Midi_Channel_Prefix_Assignment);
            event.parameter1 = LengthByte(length);
            break;
        case 0x2F: event.midiMetaEvent = Meta::End_of_Track; break;
        case 0x51: {
            // A tempo is three bytes; shorter would leave the tempo undefined and 0 would make
            // every tick last no time at all.
            if (data.size() < 3) throw MidiFormatError("Tempo event with " + std::to_string(length) + " data bytes");
            if (data[0] == 0 && data[1] == 0 && data[2] == 0) {
                throw MidiFormatError("Tempo of 0 microseconds per quarter note");
            }
            withValues(Meta::Tempo);
            break;
        }
        case 0x54: withValues(Meta::Smpte_Offset); break;
        case 0x58: withValues(Meta::Time_Signature); break;
        case 0x59: withValues(Meta::Key_Signature); break;
        case 0x7F: withValues(Meta::Sequencer_Specific_Event); break;
        default: break;  // unknown meta type: both kinds stay None, its bytes are stepped over
    }
}

BinaryContentTrack TrackReader::Read(std::span<const std::uint8_t> chunk) {
    BinaryContentTrack track;
    track_ = &track;
    programs_.assign(1, 0);
    drumPrograms_.assign(1, 0);
    ByteReader reader(chunk, "track");
    std::uint8_t previousStatus = 0;
    std::uint8_t previousChannel = 0;
    std::uint64_t absoluteTick = 0;
    const auto first = static_cast<std::uint32_t>(events.size());

    while (!reader.AtEnd()) {
        BinaryContentEvent event;
        std::uint16_t used = 0;
        const std::uint32_t delta = reader.ReadVarInt(used);
        event.sampleTime = delta;
        event.deltaTime = delta;
        absoluteTick += delta;
        event.deltaTimeFromStart = absoluteTick;

        std::uint8_t status = reader.PeekByte();
        if (status < 0x80) {
            // Running status: the data bytes follow the delta directly.
            if (previousStatus == 0) {
                throw MidiFormatError("Data byte " + HexByte(status) + " at track offset " +
                                      std::to_string(reader.position()) + " with no earlier status");
            }
            ReadChannelEvent(reader, previousStatus, previousChannel, event);
        } else {
            reader.Skip(1);
            if (status == 0xFF) {
                ReadMetaEvent(reader, event);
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
                ReadChannelEvent(reader, previousStatus, previousChannel, event);
            }
        }

        track.totalTime += event.sampleTime;
        events.push_back(event);
    }

    track.programs = std::move(programs_);
    track.drumPrograms = std::move(drumPrograms_);
    track.midiEvents = BinaryContentEventList(&events, first, static_cast<std::uint32_t>(events.size() - first));
    track_ = nullptr;
    return track;
}

void TrackReader::SetMetaPointers() {
    for (const auto& [index, offset] : metaEvents) events[index].metaData = metaBytes.data() + offset;
}

// Each track's event indices in order, by the 32-bit tick each event's `sampleTime` now holds.
struct TrackRun {
    std::uint32_t next;
    std::uint32_t end;
    std::size_t track;
};

// The merge order: by tick, ties in track order then event order. Tracks whose ticks never wrap
// (every real chart) are already sorted, so a k-way merge by index does it in one pass; a track
// whose 32-bit ticks wrap falls back to a stable sort of everything, which gives the same order.
std::vector<std::uint32_t> MergeOrder(const std::vector<BinaryContentEvent>& events,
                                      const std::vector<BinaryContentTrack>& tracks, std::size_t total) {
    std::vector<std::uint32_t> order;
    order.reserve(total);
    bool sorted = true;
    for (const BinaryContentTrack& track : tracks) {
        for (std::size_t i = 1; sorted && i < track.midiEvents.size(); ++i) {
            sorted = track.midiEvents[i - 1]->sampleTime <= track.midiEvents[i]->sampleTime;
        }
    }
    if (!sorted) {
        for (const BinaryContentTrack& track : tracks) {
            for (std::size_t i = 0; i < track.midiEvents.size(); ++i) order.push_back(track.midiEvents.IndexAt(i));
        }
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return events[a].sampleTime < events[b].sampleTime;
        });
        return order;
    }

    // A heap of the tracks' next events: lowest tick first, then lowest track.
    auto later = [&](const TrackRun& a, const TrackRun& b) {
        const std::uint32_t ta = events[a.next].sampleTime;
        const std::uint32_t tb = events[b.next].sampleTime;
        return ta != tb ? ta > tb : a.track > b.track;
    };
    std::priority_queue<TrackRun, std::vector<TrackRun>, decltype(later)> heads(later);
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        const BinaryContentEventList& list = tracks[t].midiEvents;
        if (list.empty()) continue;
        const std::uint32_t first = list.IndexAt(0);
        heads.push({first, first + static_cast<std::uint32_t>(list.size()), t});
    }
    while (!heads.empty()) {
        TrackRun run = heads.top();
        heads.pop();
        order.push_back(run.next);
        // A lone remaining track needs no heap.
        if (heads.empty()) {
            for (std::uint32_t i = run.next + 1; i < run.end; ++i) order.push_back(i);
            break;
        }
        if (++run.next < run.end) heads.push(run);
    }
    return order;
}

}  // namespace

BinaryContentFile::BinaryContentFile() : store_(std::make_unique<Store>()) {}

BinaryContentLoad BinaryContentFile::Load(std::span<const std::uint8_t> bytes) {
    BinaryContentLoad result;
    try {
        if (bytes.size() > kMaxChartBytes) {
            throw MidiFormatError("Chart of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                                  std::to_string(kMaxChartBytes));
        }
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
    store_ = std::make_unique<Store>();
    // A note event takes three bytes or more, so this is room for every event of a note chart
    // (which then never moves while it is read), plus the two that merging a lone track adds.
    store_->events.reserve(reader.remaining() / 3 + 2);
    TrackReader tracks(store_->events, store_->metaBytes);
    for (std::uint16_t i = 0; i < trackCount; ++i) {
        if (reader.remaining() < 4) throw MidiFormatError("Invalid track!");
        const auto chunkId = reader.ReadBytes(4);
        if (!std::equal(chunkId.begin(), chunkId.end(), "MTrk")) throw MidiFormatError("Invalid track!");
        const std::uint32_t length = reader.ReadUInt32();
        if (length > reader.remaining()) {
            throw MidiFormatError("Track " + std::to_string(i) + " chunk length " + std::to_string(length) +
                                  " is beyond the data (" + std::to_string(reader.remaining()) + " bytes left)");
        }
        Tracks.push_back(tracks.Read(reader.ReadBytes(length)));
    }
    tracks.SetMetaPointers();
    // Merging a lone track adds two events; room for them now keeps every event where it is.
    if (store_->events.capacity() < store_->events.size() + 2) store_->events.reserve(store_->events.size() + 2);
}

const BinaryContentTrack* BinaryContentFile::CombinedTrack() {
    if (!combinedTrack_) CombineTracks();
    return combinedTrack_ ? &*combinedTrack_ : nullptr;
}

void BinaryContentFile::CombineTracks() {
    if (Tracks.empty()) return;
    std::vector<BinaryContentEvent>& events = store_->events;

    if (Tracks.size() == 1) {
        // A lone track merges against a tempo track, as multi-track files always have one.
        BinaryContentTrack tempoTrack;
        tempoTrack.programs = {0};
        tempoTrack.drumPrograms = {0};
        const auto first = static_cast<std::uint32_t>(events.size());
        BinaryContentEvent tempo;
        tempo.midiMetaEvent = Meta::Tempo;  // its values are the lead tempo (see Parameters())
        BinaryContentEvent end;
        end.midiMetaEvent = Meta::End_of_Track;
        events.push_back(tempo);
        events.push_back(end);
        tempoTrack.midiEvents = BinaryContentEventList(&events, first, 2);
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

    // Each event's tick in its track, counted in 32 bits as the stored ticks do.
    for (BinaryContentTrack& track : Tracks) {
        std::uint32_t tick = 0;
        for (std::size_t i = 0; i < track.midiEvents.size(); ++i) {
            BinaryContentEvent& event = events[track.midiEvents.IndexAt(i)];
            tick += event.sampleTime;
            event.sampleTime = tick;
        }
    }
    std::vector<std::uint32_t> order = MergeOrder(events, Tracks, eventCount);

    BinaryContentTrack combined;
    combined.programs = std::move(programs);
    combined.drumPrograms = std::move(drumPrograms);
    std::uint32_t previousTick = 0;
    for (std::uint32_t index : order) {
        BinaryContentEvent& event = events[index];
        const std::uint32_t tick = event.sampleTime;
        event.sampleTime = tick - previousTick;
        previousTick = tick;
        combined.totalTime += event.sampleTime;
    }
    combined.midiEvents = BinaryContentEventList(&events, std::move(order));
    combined.notesPlayed = static_cast<std::uint32_t>(notesPlayed);
    combinedTrack_ = std::move(combined);
}

std::vector<const BinaryContentEvent*> BinaryContentFile::getAllMidiEventsofType(
    BinaryContentHelper::MidiChannelEvent channelEvent, BinaryContentHelper::MidiMetaEvent metaEvent,
    bool fromTracks) const {
    std::vector<const BinaryContentEvent*> found;
    auto scan = [&](const BinaryContentTrack& track) {
        for (const BinaryContentEvent* event : track.midiEvents) {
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
