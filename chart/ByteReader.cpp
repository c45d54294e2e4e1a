#include "chart/ByteReader.h"

#include <utility>

namespace Melvaran::Synth::BinaryContent {

ByteReader::ByteReader(std::span<const std::uint8_t> data, std::string what)
    : data_(data), what_(std::move(what)) {}

void ByteReader::Require(std::size_t count) const {
    if (count > remaining()) {
        throw MidiFormatError("Read past the end of the " + what_ + " (need " + std::to_string(count) +
                              " bytes at offset " + std::to_string(position_) + ", " +
                              std::to_string(remaining()) + " left)");
    }
}

std::uint8_t ByteReader::PeekByte() const {
    Require(1);
    return data_[position_];
}

std::uint8_t ByteReader::ReadByte() {
    Require(1);
    return data_[position_++];
}

std::uint16_t ByteReader::ReadUInt16() {
    Require(2);
    const auto value = static_cast<std::uint16_t>((data_[position_] << 8) | data_[position_ + 1]);
    position_ += 2;
    return value;
}

std::uint32_t ByteReader::ReadUInt32() {
    Require(4);
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | data_[position_ + i];
    position_ += 4;
    return value;
}

std::span<const std::uint8_t> ByteReader::ReadBytes(std::size_t count) {
    Require(count);
    auto bytes = data_.subspan(position_, count);
    position_ += count;
    return bytes;
}

void ByteReader::Skip(std::size_t count) {
    Require(count);
    position_ += count;
}

std::uint32_t ByteReader::ReadVarInt(std::uint16_t& byteCount) {
    byteCount = 0;
    std::uint32_t result = 0;
    while (true) {
        const std::uint8_t byte = ReadByte();
        result = (result << 7) | (byte & 0x7Fu);
        ++byteCount;
        if (byte < 0x80) return result;
        if (byteCount == 4) throw MidiFormatError("Invalid Var Int");
    }
}

}  // namespace Melvaran::Synth::BinaryContent
