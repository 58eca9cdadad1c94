/*
 * Checks a seedable random generator and the shared static one built on the same interface. Some
 * tests pin exact outputs for given seeds; others draw thousands of numbers and check bounds and
 * spread. Since every seed is fixed, a failure repeats on each run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "engine/platform/Random.h"

using eng::Random;
using eng::RandomGenerator;

namespace {

// Pinned outputs: the same seed gives the same numbers on every machine and build.
TEST(RandomTest, SeededSequenceIsPinned) {
    RandomGenerator g(0);
    EXPECT_EQ(g.NextBits(), 0x99ec5f36cb75f2b4ull);
    EXPECT_EQ(g.NextBits(), 0xbf6e1f784956452aull);
    g.InitState(42);
    EXPECT_EQ(g.NextBits(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(g.NextBits(), 0x6104d9866d113a7eull);

    g.InitState(7);
    std::vector<int> ints;
    // The upper bound is excluded for ints, so these draws lie between 10 and 19.
    for (int i = 0; i < 8; ++i) ints.push_back(g.Range(10, 20));
    EXPECT_EQ(ints, (std::vector<int>{17, 12, 18, 19, 19, 18, 10, 11}));
}

TEST(RandomTest, SharedGeneratorRestartsWithInitState) {
    Random::InitState(1234);
    const float a = Random::Value();
    const int b = Random::Range(0, 1000);
    const float c = Random::Range(-5.f, 5.f);
    Random::InitState(1234);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
    EXPECT_EQ(Random::Range(-5.f, 5.f), c);
}

TEST(RandomTest, FloatRangeReachesBothEnds) {
    // Seeds whose first draw is the very top and the very bottom of the 24-bit scale.
    RandomGenerator top(8280086);
    EXPECT_EQ(top.Value(), 1.0f);
    // Value used up the first draw, so the seed is set again to give Range that same extreme draw.
    // The result must equal the bound exactly, without a rounding error from scaling.
    top.InitState(8280086);
    EXPECT_EQ(top.Range(0.1f, 0.3f), 0.3f);

    RandomGenerator bottom(15115159);
    EXPECT_EQ(bottom.Value(), 0.0f);
    bottom.InitState(15115159);
    EXPECT_EQ(bottom.Range(0.1f, 0.3f), 0.1f);
}

TEST(RandomTest, FloatRangeStaysInsideEitherWayRound) {
    RandomGenerator g(99);
    for (int i = 0; i < 20000; ++i) {
        const float v = g.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        const float up = g.Range(-2.5f, 7.25f);
        ASSERT_GE(up, -2.5f);
        ASSERT_LE(up, 7.25f);
        // Reversed bounds are allowed for floats and cover the same span.
        const float down = g.Range(3.f, 1.f);
        ASSERT_GE(down, 1.f);
        ASSERT_LE(down, 3.f);
    }
    EXPECT_EQ(g.Range(4.f, 4.f), 4.f);
}

TEST(RandomTest, IntRangeExcludesTheTopAndHitsEveryValueEvenly) {
    RandomGenerator g(5);
    std::map<int, int> counts;
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) counts[g.Range(-3, 3)]++;
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, -3);
    EXPECT_EQ(counts.rbegin()->first, 2);
    // Six values share 60000 draws, so each is expected 10000 times, give or take 1000.
    for (const auto& [value, n] : counts) EXPECT_NEAR(n, kDraws / 6, kDraws / 60) << value;
}

TEST(RandomTest, IntRangeEdges) {
    RandomGenerator g(11);
    EXPECT_EQ(g.Range(5, 5), 5);
    // An empty or reversed int range returns the first argument.
    EXPECT_EQ(g.Range(5, 2), 5);
    EXPECT_EQ(g.Range(7, 8), 7);
    for (int i = 0; i < 1000; ++i) {
        // This span is 4294967295, too wide for an int, so a signed subtraction of the bounds
        // would overflow.
        const int v = g.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

}  // namespace
