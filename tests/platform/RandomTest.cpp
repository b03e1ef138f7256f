/*
 * Checks a seeded random generator: integer and float draws must stay in their bounds, and a seed
 * must fix the sequence that follows. The tests build their own generators from constant seeds, so
 * the statistical limits give the same result on every run. Draws move a generator's state on, so
 * tests that compare two of them make matching calls in the same order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/Random.h"

using platform::Random;

TEST(RandomInts, StayInsideTheRangeWithTheTopExcludedAndReachEveryValue) {
    Random random(7);
    std::array<int, 6> seen{};
    for (int i = 0; i < 6000; ++i) {
        const std::int32_t v = random.range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        // Maps -2..3 onto slots 0..5; at() would throw on an index outside the array.
        ++seen.at(static_cast<std::size_t>(v + 2));
    }
    // Each of the six values about 1000 times: a biased or shifted range shows here.
    for (int count : seen) {
        // 6000 draws over six values average 1000 with a standard deviation near 29, so the 150
        // margin is about five deviations.
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

TEST(RandomInts, EmptyOrReversedRangeGivesTheMinimum) {
    Random random(3);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 4), 5);
    EXPECT_EQ(random.range(0, 1), 0);
    EXPECT_EQ(random.range(std::numeric_limits<std::int32_t>::max(),
                           std::numeric_limits<std::int32_t>::min()),
              std::numeric_limits<std::int32_t>::max());
}

// The bounded draw the level tools share: a bound of 0 names no value; a draw of range() is
// below() of its span, so the game and the tools see one sequence.
TEST(RandomInts, BelowIsTheDrawOfRange) {
    Random a(5), b(5);
    EXPECT_THROW(a.below(0), std::invalid_argument);
    // The span is 4 - (-3) = 7, so adding 3 turns a's draw into 0..6, as below(7) gives. This also
    // needs the refused below(0) to leave a's sequence where it was.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(static_cast<std::uint64_t>(a.range(-3, 4) + 3), b.below(7));
}

TEST(RandomInts, TheWholeInt32RangeDoesNotOverflow) {
    Random random(11);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span here is 4294967295, which a signed 32-bit subtraction cannot hold.
        const std::int32_t v = random.range(std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max());
        EXPECT_LT(v, std::numeric_limits<std::int32_t>::max());
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomFloats, ValueIsAFractionInZeroToOneExcludingOne) {
    Random random(5);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // About 100 of the 100000 draws should fall in each outer thousandth.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(RandomFloats, RangeStaysBetweenBothEnds) {
    Random random(9);
    struct Case {
        float min, max;
    };
    for (const Case c : {Case{-1.5f, 2.5f}, Case{0.1f, 0.3f}, Case{3.0f, 3.0f}, Case{1e-7f, 2e-7f}}) {
        for (int i = 0; i < 20000; ++i) {
            const float v = random.range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            // Unlike the integer range, the top is allowed: the 3.0 to 3.0 case can only return
            // its end.
            ASSERT_LE(v, c.max) << c.min << ".." << c.max;
        }
    }
}

TEST(RandomSeeds, SameSeedSameSequenceAndReseedingStartsOver) {
    Random a(42), b(42), c(43);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 50; ++i) {
        const std::uint64_t x = a.next();
        first.push_back(x);
        EXPECT_EQ(x, b.next());
    }
    bool differs = false;
    for (int i = 0; i < 50; ++i) differs |= c.next() != first.at(static_cast<std::size_t>(i));
    EXPECT_TRUE(differs);

    // 50 draws have already moved a on, so seeding must replace the whole state.
    a.seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.next(), first.at(static_cast<std::size_t>(i)));

    Random d(42), e(42);
    for (int i = 0; i < 50; ++i) {
        // Mixing the three kinds of draw shows that they stay in step when interleaved.
        EXPECT_EQ(d.range(0, 1000), e.range(0, 1000));
        EXPECT_EQ(d.range(-1.0f, 1.0f), e.range(-1.0f, 1.0f));
        EXPECT_EQ(d.value(), e.value());
    }
}

TEST(RandomSeeds, TheSequenceIsXoshiro256StarStarSeededBySplitMix64) {
    // Worked out apart from the game's code: a change here changes every seeded run and
    // every recorded automation script.
    Random random(1);
    EXPECT_EQ(random.next(), 0xb3f2af6d0fc710c5ull);
    EXPECT_EQ(random.next(), 0x853b559647364ceaull);
    EXPECT_EQ(random.next(), 0x92f89756082a4514ull);
}
