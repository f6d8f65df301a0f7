// Easing, angle and window helpers: the sequences callers rely on, including exact
// arrival on the target.
#include "game/util/motion.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace snow {
namespace {

// One run of a helper: f gets the current value, the target and the step, and its result goes back
// in as the next current value.
struct sequence_case {
    const char* name;
    double (*f)(double, double, double);
    double start, target, step;
    std::vector<double> expected;  // successive results
    double tolerance;              // 0 = exact
};

// Short test names in listings instead of the struct's bytes.
void PrintTo(const sequence_case& c, std::ostream* os) {
    *os << c.name;
}

class sequences : public ::testing::TestWithParam<sequence_case> {};

TEST_P(sequences, follow_the_expected_values) {
    const sequence_case& c = GetParam();
    double v = c.start;
    for (size_t i = 0; i < c.expected.size(); ++i) {
        v = c.f(v, c.target, c.step);
        // Arrival has to be exact, so those rows compare without tolerance: 1 - 0.4 - 0.4 is
        // 0.19999999999999996 in doubles and is spelled out that way, while the approach1 row
        // accepts 0.2 within 1e-12.
        if (c.tolerance == 0)
            EXPECT_EQ(v, c.expected[i]) << "call " << i + 1;
        else
            EXPECT_NEAR(v, c.expected[i], c.tolerance) << "call " << i + 1;
    }
}

// The angle rows go the short way round and may leave 0 to 360 before arriving: from 10 towards
// 350 by 5 come 5, 0 and -5, which is one step from 350, so the next result is 350 itself and not
// -10. The smooth rows cover a share of what remains, 2.5 and then 2.5 + 7.5 * 0.25 = 4.375, and
// jump to the target once close. Row names become test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    helpers, sequences,
    ::testing::Values(
        sequence_case{"approach_arrives_exactly", approach, 0.98, 1, 0.05, {1, 1}, 0},
        sequence_case{
            "approach_never_passes_zero", approach, 1, 0, 0.4, {0.6, 0.19999999999999996, 0, 0}, 0},
        sequence_case{"approach1_same_contract", approach1, 1, 0, 0.4, {0.6, 0.2, 0}, 1e-12},
        sequence_case{"approach1_upward", approach1, -1, 0.5, 1, {0, 0.5, 0.5}, 0},
        sequence_case{"smooth_quarter", smooth_approach, 0, 10, 0.25, {2.5, 4.375}, 1e-12},
        sequence_case{"smooth_snaps", smooth_approach, 9.9996, 10, 0.25, {10}, 0},
        sequence_case{"smooth1_snaps_wide", smooth_approach1, 0.1, 0, 0.0125, {0}, 0},
        sequence_case{
            "smooth1_halves_then_snaps", smooth_approach1, 1, 0, 0.5, {0.5, 0.25, 0.125, 0}, 0},
        sequence_case{"angle_across_zero_down", angle_approach, 10, 350, 5, {5, 0, -5, 350}, 0},
        sequence_case{"angle_across_zero_up", angle_approach, 350, 10, 5, {355, 360, 365, 10}, 0},
        sequence_case{"angle_direct_at_180", angle_approach, 0, 180, 5, {5, 10}, 0},
        sequence_case{"angle_direct_within_reach", angle_approach, 100, 103, 5, {103}, 0}),
    [](const ::testing::TestParamInfo<sequence_case>& p) { return std::string(p.param.name); });

// The range is the full width around the centre: 5 with range 2 accepts values strictly between 4
// and 6, and a range of 0 refuses even the centre.
TEST(within, bounds_are_exclusive) {
    struct row {
        double value, centre, range;
        bool inside;
    };
    const row rows[] = {{4, 5, 2, false},
                        {4.5, 5, 2, true},
                        {6, 5, 2, false},
                        {5, 5, 0, false},
                        {5.99, 5, 2, true}};
    for (const row& r : rows)
        EXPECT_EQ(within(r.value, r.centre, r.range), r.inside)
            << r.value << " in " << r.centre << "+-" << r.range / 2;
}

TEST(directions, follow_the_screen_convention) {
    // y grows downward, angles turn counter-clockwise: straight down is 270.
    EXPECT_DOUBLE_EQ(point_direction(0, 0, 0, 1), 270);
    EXPECT_DOUBLE_EQ(point_direction(0, 0, 1, 0), 0);
    EXPECT_DOUBLE_EQ(point_direction(0, 0, 0, -1), 90);
    EXPECT_DOUBLE_EQ(point_direction(0, 0, -1, 0), 180);
    // Ninety degrees has no exact value in radians, so its computed cosine can miss 0 slightly;
    // hence the tolerance.
    EXPECT_NEAR(lengthdir_x(2, 90), 0, 1e-12);
    EXPECT_NEAR(lengthdir_y(2, 90), -2, 1e-12);
}

}  // namespace
}  // namespace snow
