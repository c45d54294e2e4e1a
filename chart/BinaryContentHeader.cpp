/*
 * Turns a header chunk's format number into its enum value.
 */
#include "chart/BinaryContentHeader.h"

namespace Melvaran::Synth::BinaryContent {

void BinaryContentHeader::setMidiFormat(int format) {
    switch (format) {
        case 0: MidiFormat = BinaryContentHelper::MidiFormat::SingleTrack; break;
        case 1: MidiFormat = BinaryContentHelper::MidiFormat::MultiTrack; break;
        case 2: MidiFormat = BinaryContentHelper::MidiFormat::MultiSong; break;
        // The reader resets the header first, so a file of format 7 loads as SingleTrack.
        default: break;
    }
}

}  // namespace Melvaran::Synth::BinaryContent
