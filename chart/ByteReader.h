// chart/ByteReader.h — a bounds-checked big-endian reader over a byte span.
//
// Every read checks the remaining length first and throws `MidiFormatError` instead of reading
// past the end, so a truncated or hostile chart can only ever fail with a message. The reader
// never owns the bytes; the span must outlive it. Used by the MIDI reader; its errors are caught
// at `BinaryContentFile::Load` and never leave the chart library. The reads are inline: the chart
// reader calls them a few times for every event of a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace Melvaran::Synth::BinaryContent {

class MidiFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteReader {
public:
    // `what` names the data in error messages ("data", "track").
    explicit ByteReader(std::span<const std::uint8_t> data, const char* what = "data") : data_(data), what_(what) {}

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return data_.size() - position_; }
    bool AtEnd() const { return position_ >= data_.size(); }
    // The byte at the current position; only valid while !AtEnd().
    const std::uint8_t* here() const { return data_.data() + position_; }

    std::uint8_t PeekByte() const {
        Require(1);
        return data_[position_];
    }
    std::uint8_t ReadByte() {
        Require(1);
        return data_[position_++];
    }
    std::uint16_t ReadUInt16() {
        Require(2);
        const auto value = static_cast<std::uint16_t>((data_[position_] << 8) | data_[position_ + 1]);
        position_ += 2;
        return value;
    }
    std::uint32_t ReadUInt32() {
        Require(4);
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | data_[position_ + i];
        position_ += 4;
        return value;
    }
    // The next `count` bytes, as a view into the data.
    std::span<const std::uint8_t> ReadBytes(std::size_t count) {
        Require(count);
        auto bytes = data_.subspan(position_, count);
        position_ += count;
        return bytes;
    }
    void Skip(std::size_t count) {
        Require(count);
        position_ += count;
    }

    // A variable-length quantity: 7 bits a byte, high bit set on every byte but the last, at most
    // 4 bytes. `byteCount` gets the bytes used.
    std::uint32_t ReadVarInt(std::uint16_t& byteCount) {
        byteCount = 0;
        std::uint32_t result = 0;
        while (true) {
            const std::uint8_t byte = ReadByte();
            result = (result << 7) | (byte & 0x7Fu);
            ++byteCount;
            if (byte < 0x80) return result;
            if (byteCount == 4) ThrowInvalidVarInt();
        }
    }

private:
    void Require(std::size_t count) const {
        if (count > remaining()) ThrowPastEnd(count);
    }
    [[noreturn]] void ThrowPastEnd(std::size_t count) const;
    [[noreturn]] static void ThrowInvalidVarInt();

    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
    const char* what_;
};

}  // namespace Melvaran::Synth::BinaryContent
