/*
 * Pure helpers that turn frame times into a rate, its text and its colour.
 */
#include "console/FrameRate.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Tarq::GMConsole {

float InstantFrameRate(float unscaledDeltaTime) {
    // A frame of 0.02 seconds gives 50; negative, infinite and NaN times give 0.
    return unscaledDeltaTime > 0.0f && std::isfinite(unscaledDeltaTime) ? 1.0f / unscaledDeltaTime : 0.0f;
}

float AverageFrameRate(float accum, int frames) { return frames > 0 ? accum / static_cast<float>(frames) : 0.0f; }

std::string FrameRateText(float rate, int decimals) {
    char buffer[64];
    // With at most 10 decimals, even the largest float, 39 digits before the point, fits the
    // buffer.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rate, std::chars_format::fixed, std::clamp(decimals, 0, 10));
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

engine::Color FrameRateColor(float rate) {
    if (rate >= 30.0f) return engine::Color::green;
    if (rate > 10.0f) return engine::Color::red;
    return engine::Color::yellow;
}

}  // namespace Tarq::GMConsole
