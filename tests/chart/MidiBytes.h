// Small in-memory builder for Standard MIDI File bytes, so each test shows the bytes it feeds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace chart_test {

using Bytes = std::vector<std::uint8_t>;

// Encodes a variable-length quantity: seven bits a byte, highest group first, the top bit set on
// all but the last byte. It works from the low end and inserts in front: 200 gives 48, then 81
// before it. Zero gives one 00 byte; the format allows values up to 0x0FFFFFFF.
inline Bytes Vlq(std::uint32_t value) {
    Bytes out{static_cast<std::uint8_t>(value & 0x7F)};
    while (value >>= 7) out.insert(out.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    return out;
}

inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

inline void AppendU32(Bytes& out, std::uint32_t v) {
    // High byte first, as the file format stores its numbers.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline void AppendU16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// One event: a delta time and the bytes after it.
inline Bytes Ev(std::uint32_t delta, const Bytes& body) {
    Bytes out = Vlq(delta);
    Append(out, body);
    return out;
}

// Nothing is masked, so a well-formed event needs a channel from 0 to 15 and data from 0 to 127.
inline Bytes NoteOn(std::uint32_t delta, int note, int velocity = 100, int channel = 0) {
    return Ev(delta, {static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(note),
                      static_cast<std::uint8_t>(velocity)});
}

inline Bytes NoteOff(std::uint32_t delta, int note, int channel = 0) {
    return Ev(delta, {static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(note), 64});
}

// Writes the low 24 bits: 500000 becomes 07 A1 20.
inline Bytes Tempo(std::uint32_t delta, std::uint32_t microseconds) {
    return Ev(delta, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(microseconds >> 16),
                      static_cast<std::uint8_t>(microseconds >> 8), static_cast<std::uint8_t>(microseconds)});
}

inline Bytes MetaEv(std::uint32_t delta, std::uint8_t type, const Bytes& data) {
    Bytes body{0xFF, type};
    Append(body, Vlq(static_cast<std::uint32_t>(data.size())));
    Append(body, data);
    return Ev(delta, body);
}

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline Bytes EndOfTrack(std::uint32_t delta = 0) { return Ev(delta, {0xFF, 0x2F, 0x00}); }

// The length is counted from the events given, so a chunk with a false length has to be built by
// hand. No End of Track is added.
inline Bytes Track(std::initializer_list<Bytes> events) {
    Bytes body;
    for (const Bytes& e : events) Append(body, e);
    Bytes out = Text("MTrk");
    AppendU32(out, static_cast<std::uint32_t>(body.size()));
    Append(out, body);
    return out;
}

// The length is written as passed and not checked against extra, which lets a test declare a
// header longer or shorter than its bytes.
inline Bytes Header(std::uint16_t format, std::uint16_t tracks, std::uint16_t division,
                    std::uint32_t length = 6, const Bytes& extra = {}) {
    Bytes out = Text("MThd");
    AppendU32(out, length);
    AppendU16(out, format);
    AppendU16(out, tracks);
    AppendU16(out, division);
    Append(out, extra);
    return out;
}

// A whole file: the header counts the tracks given.
inline Bytes Midi(std::uint16_t division, std::initializer_list<Bytes> tracks, std::uint16_t format = 1) {
    Bytes out = Header(format, static_cast<std::uint16_t>(tracks.size()), division);
    for (const Bytes& t : tracks) Append(out, t);
    return out;
}

}  // namespace chart_test
