// tests/fuzz/FuzzInput.h — what every harness shares: the input as bytes or text, a selector byte
// for harnesses that feed several parsers, and a quiet engine log (parsers warn about bad input,
// and printing each warning would slow a fuzzing run to a crawl).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/Debug.h"

namespace fuzz {

inline void Quiet() {
    static const bool once = (engine::Debug::SetEcho(false), true);
    (void)once;
}

struct Input {
    const std::uint8_t* data;
    std::size_t size;

    std::span<const std::uint8_t> bytes() const { return {data, size}; }
    std::string_view text() const { return {reinterpret_cast<const char*>(data), size}; }
    // The first byte picks one of `choices` targets; the rest is that target's input.
    std::size_t Pick(std::size_t choices, Input& rest) const {
        if (size == 0) {
            rest = *this;
            return 0;
        }
        rest = Input{data + 1, size - 1};
        return data[0] % choices;
    }
};

}  // namespace fuzz
