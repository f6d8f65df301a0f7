// The output limiter: what is under the ceiling passes untouched, a loud moment never
// passes it and is turned down on both sides alike, and the gain comes back afterwards.
#include "runtime/audio/output_limiter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double ceiling = rt::output_limiter::default_ceiling;

// Interleaved stereo: a 441 Hz sine at `left` and `right` amplitudes.
std::vector<double> tone(int frames, double left, double right) {
    std::vector<double> x;
    for (int i = 0; i < frames; ++i) {
        const double s = std::sin(2 * 3.14159265358979 * 441 * i / 44100.0);
        x.push_back(left * s);
        x.push_back(right * s);
    }
    return x;
}

TEST(output_limiter, holds_the_ceiling_and_lets_go_afterwards) {
    const struct {
        const char* what;
        double before, burst, after;  // amplitudes: 0.1 s, 0.05 s, then 1 s
        double lowest_gain;           // at least this low during the burst (1: untouched)
    } cases[] = {
        {"all under the ceiling", 0.5, 0.85, 0.5, 1},
        {"a burst twice full scale", 0.5, 2.0, 0.5, ceiling / 2.0},
        {"a burst just over", 0.5, 1.0, 0.5, ceiling},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<double> x = tone(4410, k.before, k.before);
        const std::vector<double> burst = tone(2205, k.burst, k.burst),
                                  after = tone(44100, k.after, k.after);
        x.insert(x.end(), burst.begin(), burst.end());
        x.insert(x.end(), after.begin(), after.end());
        const std::vector<double> dry = x;
        rt::output_limiter lim;
        double lowest = 1;
        for (std::size_t at = 0; at < x.size(); at += 2 * 512) {  // device-sized blocks
            const int frames = static_cast<int>(std::min<std::size_t>(512, (x.size() - at) / 2));
            lim.process(x.data() + at, frames);
            lowest = std::min(lowest, lim.gain());
        }
        double peak = 0;
        for (double v : x) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, ceiling + 1e-12) << "passed the ceiling";
        EXPECT_NEAR(lowest, k.lowest_gain, 0.01);
        for (std::size_t i = 0; i < 2 * 4410; ++i) ASSERT_EQ(x[i], dry[i]) << "before, " << i;
        // Half a second after the burst (five release times), the music is itself again.
        const std::size_t late = 2 * (4410 + 2205 + 22050);
        for (std::size_t i = late; i < x.size(); ++i)
            ASSERT_NEAR(x[i], dry[i], 0.01 * k.after) << "after, " << i;
    }
}

TEST(output_limiter, both_sides_go_down_together) {
    std::vector<double> x = tone(4410, 2.0, 0.5);
    const std::vector<double> dry = x;
    rt::output_limiter lim;
    lim.process(x.data(), 4410);
    for (std::size_t i = 0; i < x.size(); i += 2) {
        ASSERT_LE(std::fabs(x[i]), ceiling + 1e-12);
        if (std::fabs(dry[i]) > 0.1) {
            ASSERT_NEAR(x[i + 1] / x[i], 0.25, 1e-9) << i;
        }
    }
}

}  // namespace
