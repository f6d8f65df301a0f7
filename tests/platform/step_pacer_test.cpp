// Fixed steps from a real clock: the count follows elapsed time exactly, a stall is capped
// at four steps, and the wait until the next step is right.
#include "runtime/platform/sdl/step_pacer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using rt::platform::step_pacer;

TEST(step_pacer, steps_follow_elapsed_ticks_and_a_stall_is_capped) {
    step_pacer p(1000);  // a millisecond clock: a step is 16.67 ticks
    struct row {
        std::uint64_t elapsed;
        int steps;
        std::uint64_t to_next;
    };
    const row rows[] = {
        {0, 1, 17},     // the first picture's step is due at once
        {16, 0, 1},     // 16 of 16.67 ms
        {1, 1, 17},     // 0.33 ms into the next step
        {1000, 4, 17},  // a second's stall: four steps, the rest dropped, the phase kept
        {17, 1, 16},    // 0.33 + 17 ms: one step, 0.67 ms in
        {33, 2, 17},    // two steps, and 0.33 ms in again
        {std::numeric_limits<std::uint64_t>::max(), 4, 17},  // any stall at all: still four
    };
    for (const row& r : rows) {
        EXPECT_EQ(p.advance(r.elapsed), r.steps) << "after " << r.elapsed << " ticks";
        EXPECT_EQ(p.ticks_to_next(), r.to_next) << "after " << r.elapsed << " ticks";
    }
}

TEST(step_pacer, no_drift_over_many_small_waits) {
    struct row {
        std::uint64_t per_second, wait;
        int waits, steps;
    };
    const row rows[] = {
        {1000, 1, 60000, 3600},              // a minute in 1 ms waits: 3600 steps
        {1000000000, 16666667, 3600, 3600},  // nanoseconds, a hair over 1/60 s each
        {1000000000, 16666666, 3600, 3599},  // and a hair under: one step short
        {1000000000, 8333333, 7200, 3599},   // a 120 Hz display
    };
    for (const row& r : rows) {
        step_pacer p(r.per_second);
        p.advance(0);
        int steps = 0;
        for (int i = 0; i < r.waits; ++i) steps += p.advance(r.wait);
        EXPECT_EQ(steps, r.steps) << r.waits << " waits of " << r.wait << " / " << r.per_second;
    }
}

}  // namespace
