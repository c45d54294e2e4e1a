/*
 * Converts float colours to bytes and interpolates between colours with a limited t.
 */
#include "engine/Color.h"

#include "engine/Mathf.h"

namespace engine {
namespace {

// Clamping first keeps the cast in range: 1.5 becomes 255 and -0.2 becomes 0.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color Color::Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

}  // namespace engine
