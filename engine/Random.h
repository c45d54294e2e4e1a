// engine/Random.h — the one random source of the game.
//
// Range(int min, int max) returns min..max-1 (the top is excluded; min when max <= min).
// Range(float min, float max) returns min..max with both ends included.
// value() is in 0..1, both ends included.
// The default source is a Mersenne Twister seeded with 0, so a run is repeatable until someone
// calls InitState (the application does, from --seed or the clock). Tests inject their own source
// with SetSource. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Seed(std::uint32_t seed) = 0;
    // Uniform over all 32-bit values.
    virtual std::uint32_t NextUInt() = 0;
};

class Random {
public:
    static void InitState(int seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // Mixed argument types: integers only -> the integer form, anything else -> the float form.
    template <class A, class B>
        requires(std::is_arithmetic_v<A> && std::is_arithmetic_v<B>)
    static auto Range(A a, B b) {
        if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
            return Range(static_cast<int>(a), static_cast<int>(b));
        else
            return Range(static_cast<float>(a), static_cast<float>(b));
    }
    static float value();

    // Replaces the source (null restores the default, seeded with 0).
    static void SetSource(std::unique_ptr<RandomSource> source);
};

}  // namespace engine
