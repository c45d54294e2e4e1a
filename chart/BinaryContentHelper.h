// chart/BinaryContentHelper.h — the kinds of things a Standard MIDI File holds.
//
// Only a holder for the reader's enums. Their values are fixed: events and headers store them and
// tests compare them by number. `Unknown` of both event enums exists for completeness; the reader
// never assigns it (an event it does not recognise keeps both kinds `None`). They are stored in a
// byte, as every event of a file carries two of them.
#pragma once

#include <cstdint>

namespace Melvaran::Synth::BinaryContent {

class BinaryContentHelper {
public:
    enum class MidiTimeFormat : int {
        TicksPerBeat = 0,
        FamesPerSecond = 1,
    };

    enum class MidiChannelEvent : std::uint8_t {
        None = 0,
        Note_On = 1,
        Note_Off = 2,
        Note_Aftertouch = 3,
        Controller = 4,
        Program_Change = 5,
        Channel_Aftertouch = 6,
        Pitch_Bend = 7,
        Unknown = 8,
    };

    enum class MidiMetaEvent : std::uint8_t {
        None = 0,
        Sequence_Number = 1,
        Text_Event = 2,
        Copyright_Notice = 3,
        Sequence_Or_Track_Name = 4,
        Instrument_Name = 5,
        Lyric_Text = 6,
        Marker_Text = 7,
        Cue_Point = 8,
        Midi_Channel_Prefix_Assignment = 9,
        End_of_Track = 10,
        Tempo = 11,
        Smpte_Offset = 12,
        Time_Signature = 13,
        Key_Signature = 14,
        Sequencer_Specific_Event = 15,
        Unknown = 16,
    };

    enum class MidiFormat : int {
        SingleTrack = 0,
        MultiTrack = 1,
        MultiSong = 2,
    };
};

}  // namespace Melvaran::Synth::BinaryContent
