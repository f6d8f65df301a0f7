/*
 * Lowers the sample rate of interleaved audio with a windowed sinc filter. The input is first
 * split into one array per channel, or averaged into one, and each output sample is then a
 * weighted sum of the input around its moment, so filtering and resampling are one step. A loop
 * reads round its ends; otherwise what lies outside counts as silence.
 */
#include "tools/sfx/downsample.hpp"

#include <cmath>
#include <cstddef>

namespace sfx {

namespace {

constexpr double pi = 3.14159265358979323846;

double sinc(double x) {
    // The limit at 0 is 1; the formula would give 0 / 0 there.
    return x == 0 ? 1 : std::sin(pi * x) / (pi * x);
}

}  // namespace

std::vector<double> downsample(const std::vector<double>& samples, int channels, bool mono,
                               int from, int to, bool loop) {
    const long n = static_cast<long>(samples.size()) / channels;
    const int out_channels = mono ? 1 : channels;
    // The channels first: a mix-down is their mean.
    std::vector<std::vector<double>> in(static_cast<std::size_t>(out_channels),
                                        std::vector<double>(static_cast<std::size_t>(n)));
    for (long i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) {
            const double v = samples[static_cast<std::size_t>(i * channels + c)];
            if (mono)
                in[0][static_cast<std::size_t>(i)] += v / channels;
            else
                in[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = v;
        }
    // Multiplies in long long before dividing, since long may be 32 bits wide. 44100 frames from
    // 44100 to 22050 become 22050. Zero frames return below, before a target rate of 0 could be
    // divided by.
    const long m =
        n <= 0 || from <= 0 ? 0 : static_cast<long>(static_cast<long long>(n) * to / from);
    std::vector<double> out(static_cast<std::size_t>(m) * out_channels);
    if (m == 0) return out;
    const double ratio = static_cast<double>(from) / to;  // input samples per output sample
    // Pass band to 90 % of the new limit, 24 output periods either side, Blackman window.
    const double cutoff = 0.45 / ratio;  // cycles per input sample
    // Halving the rate gives ratio 2, a cutoff of 0.225 (90 % of the new limit, 0.25) and 48 input
    // samples to either side.
    const double reach = 24 * ratio;
    for (long i = 0; i < m; ++i) {
        const double t = i * ratio;
        // Rounding inwards keeps d within the reach, where the window falls to zero; beyond it the
        // cosines would rise again.
        const long k0 = static_cast<long>(std::ceil(t - reach)), k1 = static_cast<long>(t + reach);
        for (int c = 0; c < out_channels; ++c) {
            const std::vector<double>& x = in[static_cast<std::size_t>(c)];
            double sum = 0;
            for (long k = k0; k <= k1; ++k) {
                long at = k;
                if (loop)
                    at = ((k % n) + n) % n;
                else if (k < 0 || k >= n)
                    continue;
                const double d = t - static_cast<double>(k);
                const double w =
                    0.42 + 0.5 * std::cos(pi * d / reach) + 0.08 * std::cos(2 * pi * d / reach);
                // The factor 2 * cutoff brings the weights' sum close to 1, so the level is kept.
                sum += x[static_cast<std::size_t>(at)] * 2 * cutoff * sinc(2 * cutoff * d) * w;
            }
            out[static_cast<std::size_t>(i * out_channels + c)] = sum;
        }
    }
    return out;
}

}  // namespace sfx
