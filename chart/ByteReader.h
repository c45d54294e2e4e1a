// chart/ByteReader.h — a bounds-checked big-endian reader over a byte span.
//
// Every read checks the remaining length first and throws `MidiFormatError` instead of reading
// past the end, so a truncated or hostile chart can only ever fail with a message. The reader
// never owns the bytes; the span must outlive it. Used by the MIDI reader; its errors are caught
// at `BinaryContentFile::Load` and never leave the chart library.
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
    explicit ByteReader(std::span<const std::uint8_t> data, std::string what = "data");

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return data_.size() - position_; }
    bool AtEnd() const { return position_ >= data_.size(); }

    std::uint8_t PeekByte() const;
    std::uint8_t ReadByte();
    std::uint16_t ReadUInt16();
    std::uint32_t ReadUInt32();
    // The next `count` bytes, as a view into the data.
    std::span<const std::uint8_t> ReadBytes(std::size_t count);
    void Skip(std::size_t count);

    // A variable-length quantity: 7 bits a byte, high bit set on every byte but the last, at most
    // 4 bytes. `byteCount` gets the bytes used.
    std::uint32_t ReadVarInt(std::uint16_t& byteCount);

private:
    void Require(std::size_t count) const;

    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
    std::string what_;
};

}  // namespace Melvaran::Synth::BinaryContent
