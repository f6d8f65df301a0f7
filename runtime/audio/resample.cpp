/*
 * Brings decoded samples to audio_rate and predicts the resulting length from a frame count alone.
 * resample sizes its output with resampled_length, so a length taken from a header agrees with the
 * converted samples.
 */
#include "runtime/audio/resample.hpp"

#include <cmath>
#include <vector>

namespace rt {

long resampled_length(long frames, std::uint32_t rate) {
    if (frames <= 0 || rate == 0) return 0;
    if (rate == static_cast<std::uint32_t>(audio_rate)) return frames;
    // Widened before multiplying, since long may have 32 bits. The division rounds down: 1000
    // frames at 48000 give 918.
    return static_cast<long>((static_cast<long long>(frames) * audio_rate) / rate);
}

void resample(sound_data& s, std::uint32_t rate) {
    const long n = s.length();
    if (n == 0 || rate == static_cast<std::uint32_t>(audio_rate)) return;
    const long m = resampled_length(n, rate);
    std::vector<std::int16_t> out(static_cast<std::size_t>(m) * s.channels);
    const double step = static_cast<double>(rate) / audio_rate;
    for (long i = 0; i < m; ++i) {
        const double x = i * step;
        long a = static_cast<long>(x);
        if (a >= n) a = n - 1;
        // The last frame has no successor and blends with itself, so its value is held.
        const long b = a + 1 < n ? a + 1 : a;
        const double t = x - static_cast<double>(a);
        for (int c = 0; c < s.channels; ++c) {
            const double va = s.samples[static_cast<std::size_t>(a * s.channels + c)];
            const double vb = s.samples[static_cast<std::size_t>(b * s.channels + c)];
            out[static_cast<std::size_t>(i * s.channels + c)] =
                static_cast<std::int16_t>(std::lround(va + (vb - va) * t));
        }
    }
    s.samples = std::move(out);
}

}  // namespace rt
