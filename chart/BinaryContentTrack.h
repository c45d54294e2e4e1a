// chart/BinaryContentTrack.h — one track of a MIDI file, or the merge of all of them.
//
// Events are shared: a track's list is a view into its file's event array, and the combined track
// lists the very events of the file's tracks, so what merging rewrites (`sampleTime`) is seen
// through both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/BinaryContentEvent.h"

namespace Melvaran::Synth::BinaryContent {

struct BinaryContentTrack {
    std::uint32_t notesPlayed = 0;
    // Sum of the `sampleTime` of the track's events.
    std::uint64_t totalTime = 0;
    // Program numbers met on channels other than 9 (first-seen order, always starting with 0).
    std::vector<std::uint8_t> programs;
    // The same for the drum channel 9.
    std::vector<std::uint8_t> drumPrograms;
    BinaryContentEventList midiEvents;
    // The text of the last such meta event of the track, if any.
    std::optional<std::string> trackName;
    std::optional<std::string> lyricText;
    std::optional<std::string> markerText;
};

}  // namespace Melvaran::Synth::BinaryContent
