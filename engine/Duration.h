// engine/Duration.h — turning seconds given as float into the clock's whole nanoseconds.
//
// Float seconds are taken to the nearest microsecond first, so 0.1f (really 0.100000001...) is
// exactly 100 ms and a wait of 0.1 s ends on the fifth frame of 0.02 s, as anyone would expect.
// Negative and NaN durations are 0; huge ones saturate.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

inline std::int64_t DurationNanos(double seconds) {
    if (!(seconds > 0.0)) return 0;
    double micros = std::nearbyint(seconds * 1e6);
    if (micros > 9.0e12) return static_cast<std::int64_t>(9.0e18);
    return static_cast<std::int64_t>(micros) * 1000;
}

}  // namespace engine
