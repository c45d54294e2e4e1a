/*
 * Draws random numbers from one shared, replaceable source, with a mutex held around each seeding,
 * swap and draw. The integer Range uses raw 32-bit draws, while the float Range scales the result
 * of value().
 */
#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>

namespace engine {
namespace {

class TwisterSource final : public RandomSource {
public:
    void Seed(std::uint32_t seed) override { engine_.seed(seed); }
    std::uint32_t NextUInt() override { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_{0u};
};

struct State {
    std::mutex mutex;
    std::unique_ptr<RandomSource> source = std::make_unique<TwisterSource>();
};

// Built on first use, so it also works when called while other statics are being initialized.
State& state() {
    static State s;
    return s;
}

}  // namespace

void Random::InitState(int seed) {
    std::lock_guard lock(state().mutex);
    state().source->Seed(static_cast<std::uint32_t>(seed));
}

void Random::SetSource(std::unique_ptr<RandomSource> source) {
    std::lock_guard lock(state().mutex);
    state().source = source ? std::move(source) : std::make_unique<TwisterSource>();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the span can exceed int: INT_MIN to INT_MAX gives 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::lock_guard lock(state().mutex);
    // Rejection keeps every value equally likely (no modulo bias).
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    // The limit is the largest multiple of span within 2^32. For span 10 it is 4294967290, so the
    // six highest draws are thrown away and drawn again.
    do {
        draw = state().source->NextUInt();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    std::uint32_t draw;
    {
        std::lock_guard lock(state().mutex);
        draw = state().source->NextUInt();
    }
    // Dividing by 2^32 - 1 lets the highest draw give exactly 1.
    return static_cast<float>(static_cast<double>(draw) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // value() takes the lock itself; holding the non-recursive mutex here would deadlock.
    float t = value();
    float r = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding must not step outside the range.
    float lo = std::min(minInclusive, maxInclusive);
    // Sorting the ends lets callers pass them reversed, since std::clamp needs lo <= hi.
    float hi = std::max(minInclusive, maxInclusive);
    return std::clamp(r, lo, hi);
}

}  // namespace engine
