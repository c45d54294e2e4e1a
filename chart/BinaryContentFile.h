// chart/BinaryContentFile.h — a Standard MIDI File read from bytes.
//
// `Load` parses the whole file or nothing: on any fault (wrong magic, truncated chunk, a chunk
// length beyond the data, an over-long variable-length number, running status with no earlier
// status, an unsupported status byte, a zero division or tempo, frames-per-second timing, more
// than `kMaxChartBytes` of data) it returns the error "Midi Failed to Load!" with the first fault
// as `innerError`. It never reads past the end of the bytes and never loops without consuming
// input.
//
// After loading, `Tracks` holds the tracks in file order. `CombineTracks` (or the first call of
// `CombinedTrack`) merges them into one time-ordered track made of the same events; do it once
// per file. The tempo fields are only the defaults until a caller sets them: the reader does not
// pick a tempo itself.
//
// Cost: one pass over the bytes, 32 bytes for each event plus a copy of the data of the meta
// events that carry values; merging adds 4 bytes an event. The file keeps no other copy of the
// bytes it read, so the caller may drop them after `Load`.
//
// No engine dependency; runs on the caller's thread. Move-only: events, track lists and the
// combined track all refer to the one event array the file owns, which moves with it.
#pragma once

#include <cstdint>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/BinaryContentEvent.h"
#include "chart/BinaryContentHeader.h"
#include "chart/BinaryContentHelper.h"
#include "chart/BinaryContentTrack.h"

namespace Melvaran::Synth::BinaryContent {

struct BinaryContentLoad;

class BinaryContentFile {
public:
    static constexpr const char* kLoadFailed = "Midi Failed to Load!";
    // Tempo of the leading track that merging a single-track file puts in front of it.
    static constexpr std::int32_t kSingleTrackTempo = 571429;
    // Charts are a few hundred kilobytes; a file this large is refused rather than read.
    static constexpr std::size_t kMaxChartBytes = 16u * 1024u * 1024u;

    // A file with no tracks, 120 bpm and 500000 microseconds per quarter note.
    BinaryContentFile();
    BinaryContentFile(const BinaryContentFile&) = delete;
    BinaryContentFile& operator=(const BinaryContentFile&) = delete;
    BinaryContentFile(BinaryContentFile&&) = default;
    BinaryContentFile& operator=(BinaryContentFile&&) = default;

    static BinaryContentLoad Load(std::span<const std::uint8_t> bytes);

    std::uint32_t BeatsPerMinute = 120;
    std::uint32_t MicroSecondsPerQuarterNote() const { return microSecondsPerQuarterNote_; }
    // Also sets BeatsPerMinute = 60000000 / value. A value of 0 is no tempo and is ignored.
    void SetMicroSecondsPerQuarterNote(std::uint32_t value);

    const BinaryContentHeader& MidiHeader() const { return header_; }
    std::vector<BinaryContentTrack> Tracks;

    // The merged track, merging first when that has not happened yet; null for a file without
    // tracks.
    const BinaryContentTrack* CombinedTrack();

    // Merges every track into the combined track. Adds a leading tempo track to a single-track
    // file first. Leaves the combined track null when there are no tracks.
    void CombineTracks();

    // Every event of exactly these kinds, from the tracks as read (when `fromTracks` is set or
    // nothing has been merged yet) or else from the combined track. Never merges by itself.
    std::vector<const BinaryContentEvent*> getAllMidiEventsofType(
        BinaryContentHelper::MidiChannelEvent channelEvent, BinaryContentHelper::MidiMetaEvent metaEvent,
        bool fromTracks) const;

    static int GetChannel(std::uint8_t status) { return status & 0x0F; }

private:
    // What the events and track lists point into; on the heap so that it stays put when the file
    // moves.
    struct Store {
        std::vector<BinaryContentEvent> events;
        // The length field and data of each meta event that carries values, one after another.
        std::vector<std::uint8_t> metaBytes;
    };

    void ReadMidiStream(std::span<const std::uint8_t> bytes);

    std::unique_ptr<Store> store_;
    std::uint32_t microSecondsPerQuarterNote_ = 500000;
    BinaryContentHeader header_;
    std::optional<BinaryContentTrack> combinedTrack_;
};

// The outcome of `BinaryContentFile::Load`: a file, or the error and the fault that caused it.
struct BinaryContentLoad {
    std::optional<BinaryContentFile> file;
    std::string error;
    std::string innerError;

    explicit operator bool() const { return file.has_value(); }
};

}  // namespace Melvaran::Synth::BinaryContent
