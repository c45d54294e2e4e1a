/*
 * Throws the errors that the inline reads run into.
 */
#include "chart/ByteReader.h"

namespace Melvaran::Synth::BinaryContent {

void ByteReader::ThrowPastEnd(std::size_t count) const {
    // The position has not moved yet, so the offset is where the failed read began.
    throw MidiFormatError(std::string("Read past the end of the ") + what_ + " (need " + std::to_string(count) +
                          " bytes at offset " + std::to_string(position_) + ", " + std::to_string(remaining()) +
                          " left)");
}

// Reached when a fourth byte still has its high bit set.
void ByteReader::ThrowInvalidVarInt() { throw MidiFormatError("Invalid Var Int"); }

}  // namespace Melvaran::Synth::BinaryContent
