// chart/BinaryContentEvent.h — one event of a MIDI track, and a list of them.
//
// An event is a compact record of 32 bytes: a chart holds hundreds of thousands of them, so the
// reader keeps them side by side in one array per file instead of one heap object each. What an
// event decodes to lives in `Parameters()`: five untyped slots whose content depends on the kind
// (see BinaryContentFile.cpp for the table): channel numbers, note numbers and lengths are bytes,
// a tempo is an unsigned 32-bit number, texts are UTF-8 strings and sequencer data is a byte
// array. Channel events compute theirs from their own fields; a meta event that carries values
// points at its bytes in the file that read it and decodes them on each call.
//
// An event belongs to its `BinaryContentFile`: a copy is fine, but its `Parameters()` are only
// readable while that file lives. Use `ParameterAsUInt32` to read a number whatever integer type
// it was stored with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "chart/BinaryContentHelper.h"

namespace Melvaran::Synth::BinaryContent {

using BinaryContentValue =
    std::variant<std::monostate, std::uint8_t, std::int32_t, std::uint32_t, std::string, std::vector<std::uint8_t>>;
using BinaryContentParameters = std::array<BinaryContentValue, 5>;

struct BinaryContentEvent {
    // Delta ticks as read; after merging, the delta to the previous event of the combined track.
    std::uint32_t sampleTime = 0;
    // Delta ticks as read; never changed afterwards.
    std::uint32_t deltaTime = 0;
    // Absolute tick of the event in its own track.
    std::uint64_t deltaTimeFromStart = 0;
    // For a meta event that carries values: its length field in the file's bytes, followed by its
    // data. Null for every other event.
    const std::uint8_t* metaData = nullptr;
    BinaryContentHelper::MidiMetaEvent midiMetaEvent = BinaryContentHelper::MidiMetaEvent::None;
    BinaryContentHelper::MidiChannelEvent midiChannelEvent = BinaryContentHelper::MidiChannelEvent::None;
    std::uint8_t parameter1 = 0;
    std::uint8_t parameter2 = 0;
    std::uint8_t channel = 0;

    bool isChannelEvent() const { return midiMetaEvent == BinaryContentHelper::MidiMetaEvent::None; }

    // The decoded values. Empty slots hold std::monostate.
    BinaryContentParameters Parameters() const;
};

static_assert(sizeof(BinaryContentEvent) <= 32, "events are kept by the hundred thousand");

// The slot's number as an unsigned 32-bit value (signed values are taken as their bit pattern);
// nullopt when the slot is empty or holds a text or bytes.
std::optional<std::uint32_t> ParameterAsUInt32(const BinaryContentValue& value);

// The events of one track, or of the combined track, in order: a view into the file's event array
// by index (a run of it for a track as read, a list of indices for the merge). Reads as a list of
// event pointers; valid while the file lives.
class BinaryContentEventList {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const BinaryContentEvent*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = const BinaryContentEvent*;

        iterator() = default;
        iterator(const BinaryContentEventList* list, std::size_t at) : list_(list), at_(at) {}
        const BinaryContentEvent* operator*() const { return (*list_)[at_]; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

    private:
        const BinaryContentEventList* list_ = nullptr;
        std::size_t at_ = 0;
    };

    BinaryContentEventList() = default;
    // A run of `count` events from `first`.
    BinaryContentEventList(const std::vector<BinaryContentEvent>* events, std::uint32_t first, std::uint32_t count)
        : events_(events), first_(first), count_(count) {}
    // The events at these indices, in this order.
    BinaryContentEventList(const std::vector<BinaryContentEvent>* events, std::vector<std::uint32_t> order)
        : events_(events), order_(std::move(order)) {}

    std::size_t size() const { return order_.empty() ? count_ : order_.size(); }
    bool empty() const { return size() == 0; }
    const BinaryContentEvent* operator[](std::size_t i) const {
        return &(*events_)[order_.empty() ? first_ + i : order_[i]];
    }
    // The index in the file's event array of the i-th event.
    std::uint32_t IndexAt(std::size_t i) const {
        return order_.empty() ? first_ + static_cast<std::uint32_t>(i) : order_[i];
    }
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, size()); }

private:
    const std::vector<BinaryContentEvent>* events_ = nullptr;
    std::uint32_t first_ = 0;
    std::uint32_t count_ = 0;
    std::vector<std::uint32_t> order_;
};

}  // namespace Melvaran::Synth::BinaryContent
