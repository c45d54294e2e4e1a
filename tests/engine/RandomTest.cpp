/*
 * Checks the edges of the random ranges, using a fixed seed where many draws are needed and a
 * scripted source where one exact raw value matters. Random keeps its source between calls, so the
 * fixture takes it out after each test.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

using namespace engine;

namespace {

// Hands out scripted raw values, so bounds can be hit on purpose.
class Scripted : public RandomSource {
public:
    explicit Scripted(std::deque<std::uint32_t> values) : values_(std::move(values)) {}
    void Seed(std::uint32_t) override {}
    std::uint32_t NextUInt() override {
        // Once the script runs out it yields 0, so a test that draws too often gets low values
        // instead of a crash.
        std::uint32_t v = values_.empty() ? 0 : values_.front();
        if (!values_.empty()) values_.pop_front();
        return v;
    }

private:
    std::deque<std::uint32_t> values_;
};

struct RandomFixture : ::testing::Test {
    void TearDown() override { Random::SetSource(nullptr); }
};

using RandomBounds = RandomFixture;

TEST_F(RandomBounds, IntegerRangeExcludesTheTopAndCoversTheRest) {
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(50, 70);
        ASSERT_GE(v, 50);
        ASSERT_LT(v, 70);
        seen.insert(v);
    }
    // The range 50 to 69 holds 20 values, and with 2000 draws from a fixed seed none should be
    // missing.
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
    // This span is 2^32 - 1, which overflows an int if it is computed as one.
    int wide = Random::Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

TEST_F(RandomBounds, FloatRangeIncludesBothEnds) {
    Random::SetSource(std::make_unique<Scripted>(std::deque<std::uint32_t>{0u, 0xFFFFFFFFu, 0x80000000u, 0xFFFFFFFFu}));
    EXPECT_EQ(Random::Range(1.5f, 2.5f), 1.5f);
    EXPECT_EQ(Random::Range(1.5f, 2.5f), 2.5f);
    EXPECT_NEAR(Random::value(), 0.5f, 1e-6f);
    EXPECT_EQ(Random::value(), 1.0f);
}

TEST_F(RandomBounds, ScriptedSourceDrivesIntegerRangeAndRejectsTheBiasedTail) {
    // 0xFFFFFFFF falls in the tail that would favour low values for a span of 3, so it is redrawn.
    Random::SetSource(std::make_unique<Scripted>(std::deque<std::uint32_t>{0xFFFFFFFFu, 4u, 2u}));
    // 2^32 is 3 * 1431655765 + 1, so one raw value is left over. Accepted, 0xFFFFFFFF would give
    // 10, while the redraw gives 10 + 1.
    EXPECT_EQ(Random::Range(10, 13), 11);  // 4 % 3
    EXPECT_EQ(Random::Range(10, 13), 12);
}

TEST_F(RandomBounds, SameSeedSameSequenceAndMixedArguments) {
    Random::InitState(7);
    std::vector<float> a;
    for (int i = 0; i < 5; ++i) a.push_back(Random::Range(0.0f, 1.0f));
    Random::InitState(7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(0.0f, 1.0f), a[static_cast<std::size_t>(i)]);
    auto f = Random::Range(0, 1.5f);  // float form
    static_assert(std::is_same_v<decltype(f), float>);
    auto n = Random::Range(0L, 3);  // integer form
    static_assert(std::is_same_v<decltype(n), int>);
    EXPECT_LE(f, 1.5f);
    EXPECT_LT(n, 3);
}

}  // namespace
