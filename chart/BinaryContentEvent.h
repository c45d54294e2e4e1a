// chart/BinaryContentEvent.h — one event of a MIDI track.
//
// A plain record filled by the reader. `Parameters` holds the decoded values of the event, five
// untyped slots whose content depends on the kind (see BinaryContentFile.cpp for the table):
// channel numbers, note numbers and lengths are bytes, a tempo is an unsigned 32-bit number, texts
// are UTF-8 strings and sequencer data is a byte array. Use `ParameterAsUInt32` to read a number
// whatever integer type it was stored with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "chart/BinaryContentHelper.h"

namespace Melvaran::Synth::BinaryContent {

using BinaryContentValue =
    std::variant<std::monostate, std::uint8_t, std::int32_t, std::uint32_t, std::string, std::vector<std::uint8_t>>;

struct BinaryContentEvent {
    // Delta ticks as read; after merging, the delta to the previous event of the combined track.
    std::uint32_t sampleTime = 0;
    // Delta ticks as read; never changed afterwards.
    std::uint32_t deltaTime = 0;
    // Absolute tick of the event in its own track.
    std::uint64_t deltaTimeFromStart = 0;
    BinaryContentHelper::MidiMetaEvent midiMetaEvent = BinaryContentHelper::MidiMetaEvent::None;
    BinaryContentHelper::MidiChannelEvent midiChannelEvent = BinaryContentHelper::MidiChannelEvent::None;
    std::array<BinaryContentValue, 5> Parameters{};
    std::uint8_t parameter1 = 0;
    std::uint8_t parameter2 = 0;
    std::uint8_t channel = 0;

    bool isChannelEvent() const { return midiMetaEvent == BinaryContentHelper::MidiMetaEvent::None; }
};

// The slot's number as an unsigned 32-bit value (signed values are taken as their bit pattern);
// nullopt when the slot is empty or holds a text or bytes.
std::optional<std::uint32_t> ParameterAsUInt32(const BinaryContentValue& value);

}  // namespace Melvaran::Synth::BinaryContent
