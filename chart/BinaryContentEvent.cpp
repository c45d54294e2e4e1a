/*
 * Turns an event's raw fields into the five variant slots that callers read. Parameters() sends
 * channel events to ChannelParameters, which copies bytes already held in the event, and meta
 * events to MetaParameters, which finds the data through MetaBytes and decodes it by kind. Nothing
 * is cached, so each call decodes again and returns values that own their storage. The slot for a
 * length differs by kind, so a reader has to know the event's kind before picking a slot.
 */
#include "chart/BinaryContentEvent.h"

#include <algorithm>
#include <span>

#include "chart/BinaryContentFile.h"

namespace Melvaran::Synth::BinaryContent {

namespace {

using Channel = BinaryContentHelper::MidiChannelEvent;
using Meta = BinaryContentHelper::MidiMetaEvent;

// The bounds test comes first, so a sequence cut off by the end of the text counts as broken and
// nothing past the end is read.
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
        // A stray continuation byte or a lead of 0xF8 and above matches no branch and leaves
        // length at 0, which makes it invalid.
        bool valid = length != 0;
        // The shift masks off the length bits of the lead: C3 A9 gives 0x03, then (0x03 << 6) |
        // 0x29 = 0xE9.
        std::uint32_t codePoint = length == 0 ? 0 : (lead & (0x7F >> length));
        for (std::size_t k = 1; valid && k < length; ++k) {
            if (!IsContinuation(bytes, i + k)) {
                valid = false;
                length = k;  // resume at the byte that broke the sequence
            } else {
                codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
            }
        }
        // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past Unicode's end and
        // surrogates. Length stays whole here, so the entire sequence becomes one replacement.
        if (valid && (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) {
            valid = false;
        }
        if (valid) {
            text.append(reinterpret_cast<const char*>(bytes.data() + i), length);
        } else {
            text += kReplacement;
        }
        // At least one byte is consumed even when length is 0; otherwise a bad lead would loop
        // forever.
        i += std::max<std::size_t>(length, 1);
    }
    return text;
}

// Lengths are byte values, like every other number of a meta event; one that does not fit a byte
// keeps its full value rather than being cut.
BinaryContentValue LengthValue(std::uint32_t length) {
    // The cast picks the variant's alternative: 200 is stored as a uint8_t, 300 as a uint32_t.
    if (length <= 0xFF) return static_cast<std::uint8_t>(length);
    return length;
}

// The length field at `at` (a variable-length number the reader has already checked) and the
// data bytes after it.
std::span<const std::uint8_t> MetaBytes(const std::uint8_t* at, std::uint32_t& length) {
    length = 0;
    std::size_t used = 0;
    std::uint8_t byte = 0;
    // Seven bits per byte, high bit set on all but the last: 81 00 gives (1 << 7) | 0 = 128, and
    // the data starts two bytes in.
    do {
        byte = at[used++];
        length = (length << 7) | (byte & 0x7Fu);
    } while (byte & 0x80);
    return {at + used, length};
}

void ChannelParameters(const BinaryContentEvent& event, BinaryContentParameters& out) {
    out[0] = event.channel;
    switch (event.midiChannelEvent) {
        case Channel::Note_On:
        case Channel::Note_Off:
        case Channel::Controller:
            out[1] = event.parameter1;
            out[2] = event.parameter2;
            break;
        case Channel::Program_Change: out[1] = event.parameter1; break;
        // Other channel events fill only the channel slot.
        default: break;
    }
}

void MetaParameters(const BinaryContentEvent& event, BinaryContentParameters& out) {
    if (event.metaData == nullptr) {
        // The only tempo without bytes of its own is the one merging puts before a lone track.
        if (event.midiMetaEvent == Meta::Tempo) {
            out[0] = BinaryContentFile::kSingleTrackTempo;
            out[4] = std::int32_t{0};
        }
        return;
    }
    std::uint32_t length = 0;
    const std::span<const std::uint8_t> data = MetaBytes(event.metaData, length);
    switch (event.midiMetaEvent) {
        case Meta::Text_Event:
        case Meta::Copyright_Notice:
        case Meta::Sequence_Or_Track_Name:
            out[0] = LengthValue(length);
            out[1] = DecodeUtf8(data);
            break;
        case Meta::Instrument_Name:
        case Meta::Lyric_Text:
        case Meta::Marker_Text:
        case Meta::Cue_Point: out[0] = DecodeUtf8(data); break;
        case Meta::Midi_Channel_Prefix_Assignment:
            out[0] = LengthValue(length);
            if (!data.empty()) out[1] = data[0];
            break;
        case Meta::Tempo:
            out[4] = LengthValue(length);
            // Big-endian: 07 A1 20 becomes 0x07A120 = 500000.
            out[0] = (std::uint32_t{data[0]} << 16) | (std::uint32_t{data[1]} << 8) | std::uint32_t{data[2]};
            break;
        case Meta::Smpte_Offset:
        case Meta::Time_Signature:
        case Meta::Key_Signature:
            // Short data leaves the remaining slots empty, and slot 4 is never written here.
            for (std::size_t i = 0; i < std::min<std::size_t>(data.size(), 4); ++i) out[i] = data[i];
            break;
        case Meta::Sequencer_Specific_Event:
            out[4] = LengthValue(length);
            // Copies the bytes, so the returned value doesn't point into the file.
            out[0] = std::vector<std::uint8_t>(data.begin(), data.end());
            break;
        default: break;
    }
}

}  // namespace

BinaryContentParameters BinaryContentEvent::Parameters() const {
    // Every slot starts as std::monostate, and an event with neither a meta nor a channel kind
    // returns them all empty.
    BinaryContentParameters out{};
    if (!isChannelEvent()) {
        MetaParameters(*this, out);
    } else if (midiChannelEvent != Channel::None) {
        ChannelParameters(*this, out);
    }
    return out;
}

std::optional<std::uint32_t> ParameterAsUInt32(const BinaryContentValue& value) {
    if (const auto* b = std::get_if<std::uint8_t>(&value)) return *b;
    // A stored -1 comes back as 4294967295.
    if (const auto* i = std::get_if<std::int32_t>(&value)) return static_cast<std::uint32_t>(*i);
    if (const auto* u = std::get_if<std::uint32_t>(&value)) return *u;
    return std::nullopt;
}

}  // namespace Melvaran::Synth::BinaryContent
