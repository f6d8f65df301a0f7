// The compressed form's lower rate and mix-down: what lies below the new limit passes at
// its level, what lies above is gone, a loop still joins, and the length is what the
// loader expects of a file at that rate.
#include "tools/sfx/downsample.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// A sine of whole cycles in one second at 44.1 kHz: a seamless loop.
std::vector<double> tone(double hz, int channels, double right_sign = 1) {
    std::vector<double> s(44100 * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < 44100; ++i) {
        const double v = 0.5 * std::sin(2 * pi * hz * static_cast<double>(i) / 44100);
        s[i * channels] = v;
        if (channels == 2) s[i * 2 + 1] = right_sign * v;
    }
    return s;
}

double peak(const std::vector<double>& s, std::size_t from, std::size_t to) {
    double p = 0;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

TEST(Downsample, KeepsWhatTheNewRateCanCarryAndDropsTheRest) {
    struct row {
        double hz;
        int rate;
        bool loop;
        double low, high;  // the peak it must come out with
    } rows[] = {
        {1000, 16000, true, 0.49, 0.51},  // well inside the pass band
        {6000, 16000, true, 0.48, 0.52},  // near its top
        {12000, 16000, true, 0, 0.01},    // above 8 kHz: gone
        {3000, 22050, false, 0.48, 0.52}, {15000, 22050, false, 0, 0.01},
    };
    for (const row& r : rows) {
        const std::vector<double> out =
            sfx::downsample(tone(r.hz, 1), 1, false, 44100, r.rate, r.loop);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(r.rate)) << r.hz << " Hz";
        // A loop is whole to its ends; a one-shot is judged away from its edges.
        const std::size_t edge = r.loop ? 0 : 200;
        const double p = peak(out, edge, out.size() - edge);
        EXPECT_GE(p, r.low) << r.hz << " Hz at " << r.rate;
        EXPECT_LE(p, r.high) << r.hz << " Hz at " << r.rate;
    }
}

TEST(Downsample, ALoopJoinsAndAMixDownIsTheChannelsMean) {
    // Around the join the loop continues the sine it wraps, sample for sample.
    const std::vector<double> out = sfx::downsample(tone(1000, 2), 2, true, 44100, 16000, true);
    ASSERT_EQ(out.size(), 16000u);
    for (std::size_t i : {0u, 1u, 15998u, 15999u})
        EXPECT_NEAR(out[i], 0.5 * std::sin(2 * pi * 1000 * static_cast<double>(i) / 16000), 0.01)
            << "sample " << i;
    // Opposite channels cancel in the mean; kept apart, each keeps its own.
    const std::vector<double> cancelled =
        sfx::downsample(tone(1000, 2, -1), 2, true, 44100, 22050, true);
    EXPECT_LT(peak(cancelled, 0, cancelled.size()), 1e-9);
    const std::vector<double> stereo =
        sfx::downsample(tone(1000, 2, -1), 2, false, 44100, 22050, true);
    ASSERT_EQ(stereo.size(), 2u * 22050);
    EXPECT_NEAR(stereo[2 * 100], -stereo[2 * 100 + 1], 1e-9);
    EXPECT_GT(std::fabs(stereo[2 * 100]), 0.1);
}

}  // namespace
