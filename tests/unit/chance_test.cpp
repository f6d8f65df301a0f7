// Chance helpers on the seeded generator: their certain cases, and multi_chance's
// argument rules.
#include "game/util/chance.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace snow {
namespace {

TEST(chance, certain_and_impossible_percentages) {
    rt::random_generator rng(7);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(percent_chance(rng, 100));
        // A negative percentage must behave as impossible rather than wrap or fail; set_chance
        // below is held to the same with -5, where it returns its second value.
        ASSERT_FALSE(percent_chance(rng, -1));
        ASSERT_EQ(set_chance(rng, 100, 3, 4), 3);
        ASSERT_EQ(set_chance(rng, -5, 3, 4), 4);
    }
}

TEST(chance, percent_chance_matches_its_rate) {
    rt::random_generator rng(11);
    int hits = 0;
    for (int i = 0; i < 20000; ++i) hits += percent_chance(rng, 25);
    // One standard deviation over 20000 rolls at 25 percent is about 0.003, so the tolerance is
    // nearly five of them, and the fixed seed makes the result repeatable.
    EXPECT_NEAR(hits / 20000.0, 0.25, 0.015);
}

TEST(chance, round_chance_keeps_whole_numbers_and_rounds_fractions_both_ways) {
    rt::random_generator rng(3);
    int ups = 0;
    for (int i = 0; i < 4000; ++i) {
        ASSERT_EQ(round_chance(rng, 7), 7);
        ASSERT_EQ(round_chance(rng, -2), -2);
        // The fraction is the chance of rounding up: 2.25 gives 3 a quarter of the time and 2
        // otherwise, so the mean stays 2.25.
        const double r = round_chance(rng, 2.25);
        ASSERT_TRUE(r == 2 || r == 3);
        ups += r == 3;
    }
    EXPECT_NEAR(ups / 4000.0, 0.25, 0.03);
}

TEST(chance, multi_chance_argument_rules) {
    rt::random_generator rng(5);
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(multi_chance(rng, {}), 0);
        ASSERT_EQ(multi_chance(rng, {42}), 42);         // a lone default
        ASSERT_EQ(multi_chance(rng, {1, 100}), 1);      // a sure pair
        ASSERT_EQ(multi_chance(rng, {1, 0, 9}), 9);     // never qualifies: the default
        ASSERT_EQ(multi_chance(rng, {1, 0, 2, 0}), 0);  // even count: default 0
        // The two 50s must share one whole. Separate rolls would both miss a quarter of the time
        // and give the even count's default of 0, which 500 rounds would expose.
        const double v = multi_chance(rng, {1, 50, 2, 50});
        ASSERT_TRUE(v == 1 || v == 2);
    }
}

TEST(random_generator, same_seed_same_sequence_and_ranges_hold) {
    rt::random_generator a(99), b(99);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.next_u64(), b.next_u64());
        const auto k = a.irandom(30);
        // The result is dropped, but the call keeps b level with a for the next round's
        // comparison.
        b.irandom(30);
        ASSERT_GE(k, 0);
        ASSERT_LE(k, 30);
        const double r = a.random(100);
        b.random(100);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 100);
    }
    // Both ends of an integer range are drawn.
    bool low = false, high = false;
    for (int i = 0; i < 1000; ++i) {
        const auto k = a.irandom_range(-2, 2);
        low |= k == -2;
        high |= k == 2;
    }
    EXPECT_TRUE(low && high);
}

}  // namespace
}  // namespace snow
