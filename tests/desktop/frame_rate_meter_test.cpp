// The desktop's measure of the frame rate it could reach: a second of steps per figure,
// within the limits a script accepts.
#include "app/desktop/frame_rate_meter.hpp"

#include <gtest/gtest.h>

namespace {

using snow::desktop::frame_rate_meter;
constexpr int n = frame_rate_meter::steps_per_report;

// Feeds one second of steps of the given work; returns what the last add said.
bool second_of(frame_rate_meter& m, double work) {
    bool changed = false;
    for (int i = 0; i < n; ++i) {
        changed = m.add(work);
        if (i < n - 1) {
            EXPECT_FALSE(changed) << "a figure before the second was full";
        }
    }
    return changed;
}

TEST(frame_rate_meter, one_figure_a_second_from_the_work_of_its_steps) {
    struct row {
        double work;  // seconds of work per step
        int rate;
    };
    const row rows[] = {
        {1.0 / 200, 200}, {1.0 / 90.4, 90}, {1.0 / 59.6, 60}, {10.0, 1},
        {0, 10000},       {-1, 10000},      {1e-9, 10000},
    };
    for (const row& r : rows) {
        frame_rate_meter m(60, 1, 10000);
        EXPECT_EQ(second_of(m, r.work), r.rate != 60) << r.work;
        EXPECT_EQ(m.rate(), r.rate) << r.work;
    }
}

TEST(frame_rate_meter, reports_only_changes_and_averages_the_whole_second) {
    frame_rate_meter m(60, 1, 10000);
    EXPECT_EQ(m.rate(), 60);
    EXPECT_TRUE(second_of(m, 1.0 / 120));
    EXPECT_FALSE(second_of(m, 1.0 / 120));  // the same figure again: no change to record
    // Half the second at 1/100 s, half at 1/300 s: 60 steps in 0.4 s, 150 a second.
    for (int i = 0; i < n / 2; ++i) m.add(1.0 / 100);
    for (int i = 0; i < n / 2 - 1; ++i) m.add(1.0 / 300);
    EXPECT_TRUE(m.add(1.0 / 300));
    EXPECT_EQ(m.rate(), 150);
}

}  // namespace
