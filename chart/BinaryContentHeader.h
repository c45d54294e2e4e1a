// chart/BinaryContentHeader.h — the timing values of a MIDI file's header chunk.
#pragma once

#include "chart/BinaryContentHelper.h"

namespace Melvaran::Synth::BinaryContent {

struct BinaryContentHeader {
    int deltaTicksPerQuarterNote = 0;
    BinaryContentHelper::MidiFormat MidiFormat = BinaryContentHelper::MidiFormat::SingleTrack;
    BinaryContentHelper::MidiTimeFormat TimeFormat = BinaryContentHelper::MidiTimeFormat::TicksPerBeat;

    // 0, 1 and 2 select the format; any other number leaves it as it was.
    void setMidiFormat(int format);
};

}  // namespace Melvaran::Synth::BinaryContent
