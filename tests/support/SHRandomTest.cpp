/*
 * Checks the random helpers in two ways: repeated draws show that results stay in range and follow
 * their weights, while exact results come from replaying the generator by hand and from
 * indexForDraw, which takes the draw as an argument and so needs no randomness.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "support/format/SHRandom.h"

namespace SHSupports {
namespace {

TEST(SHRandom, DrawsStayInsideTheirRange) {
    for (int n : {1, 2, 7, 10000, INT_MAX}) {
        for (int i = 0; i < 500; ++i) {
            const int value = SHRandom::randInside(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
        }
    }
    // A range of zero or less has no valid result; it gives 0 instead of dividing by it.
    EXPECT_EQ(SHRandom::randInside(0), 0);
    EXPECT_EQ(SHRandom::randInside(-5), 0);
    for (int i = 0; i < 500; ++i) {
        const float p = SHRandom::randProbability();
        ASSERT_GE(p, 0.0f);
        ASSERT_LE(p, 0.9999f);
        ASSERT_TRUE(SHRandom::judgeProbability(1.0f));
        ASSERT_FALSE(SHRandom::judgeProbability(-0.01f));
    }
}

TEST(SHRandom, EveryDrawReseedsFromTheClockAndTheNextValue) {
    for (long seed : {1L, 77L, 123456789L}) {
        // The seed includes the current second, so an attempt during which the clock ticks over is
        // thrown away and repeated.
        for (;;) {
            const std::time_t now = std::time(nullptr);
            srand48(seed);
            // The replay seeds with the clock plus the next value, drops one value and takes the
            // second modulo the range.
            srand48(static_cast<long>(now) + lrand48());
            lrand48();
            const long expected = lrand48() % 1000;
            // Going back to the same seed lets randInside read the same next value as the replay
            // did.
            srand48(seed);
            const int drawn = SHRandom::randInside(1000);
            if (std::time(nullptr) == now) {
                EXPECT_EQ(drawn, expected) << seed;
                break;
            }
        }
    }
}

TEST(SHRandom, EveryDrawPicksTheFirstIndexWhoseRunningTotalExceedsIt) {
    const unsigned weights[] = {0, 5, 0, 5};
    // The running totals are 0, 5, 5, 10: draw 4 stops at index 1, draw 5 is first exceeded by 10
    // at index 3.
    for (std::uint64_t draw = 0; draw < 10; ++draw) {
        EXPECT_EQ(SHRandom::indexForDraw(weights, 4, draw), draw < 5 ? 1 : 3) << draw;
    }
    const unsigned uneven[] = {1, 2, 3};
    const int expected[] = {0, 1, 1, 2, 2, 2};
    // Totals 1, 3, 6: draw 2 gives index 1, draw 3 gives index 2.
    for (std::uint64_t draw = 0; draw < 6; ++draw) {
        EXPECT_EQ(SHRandom::indexForDraw(uneven, 3, draw), expected[draw]) << draw;
    }
}

TEST(SHRandom, WeightedChoiceNeverPicksAZeroWeight) {
    const std::vector<unsigned> weights = {0, 5, 0, 5};
    int ones = 0;
    for (int i = 0; i < 1000; ++i) {
        const int index = SHRandom::randIndexWithWeights(weights);
        ASSERT_TRUE(index == 1 || index == 3) << index;
        ones += index == 1;
    }
    // Half each: 1000 draws stray beyond 400 ... 600 about once in 10^9 runs.
    EXPECT_GT(ones, 400);
    EXPECT_LT(ones, 600);
    // Sums past one draw's range still choose only among the weighted indexes.
    const std::vector<unsigned> heavy = {0, UINT_MAX, 0, UINT_MAX};
    // The two weights add up to 8589934590, which a 32-bit total could not hold.
    for (int i = 0; i < 200; ++i) {
        const int index = SHRandom::randIndexWithWeights(heavy);
        ASSERT_TRUE(index == 1 || index == 3) << index;
    }
    // With nothing to choose from the answer is 0, which looks the same as a real choice of the
    // first index.
    EXPECT_EQ(SHRandom::randIndexWithWeights(std::vector<unsigned>{0, 0, 0}), 0);
    EXPECT_EQ(SHRandom::randIndexWithWeights(std::vector<unsigned>{}), 0);
    EXPECT_EQ(SHRandom::randIndexWithWeights(nullptr, 3), 0);
}

}  // namespace
}  // namespace SHSupports
