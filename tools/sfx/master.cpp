#include "tools/sfx/master.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <future>
#include <thread>

#include "tools/sfx/synth.hpp"

namespace sfx {
namespace {

constexpr double pi = 3.14159265358979323846;

struct biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// BS.1770's two K-weighting stages, worked out for our rate from their analogue
// prototypes (the standard gives coefficients for 48 kHz only).
biquad k_shelf() {
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(pi * f0 / sample_rate);
    const double vh = std::pow(10.0, gain_db / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

biquad k_highpass() {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(pi * f0 / sample_rate);
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

double to_lufs(double power) {
    return power > 0 ? -0.691 + 10 * std::log10(power) : -200;
}

// Four times the rate: the three points between two samples, from a Blackman-windowed sinc
// over 16 samples each side.
constexpr int taps = 16, oversample = 4;

struct interpolator {
    double weight[oversample][2 * taps];
    interpolator() {
        for (int ph = 1; ph < oversample; ++ph) {
            double sum = 0;
            for (int k = -taps + 1; k <= taps; ++k) {
                const double d = k - static_cast<double>(ph) / oversample, u = pi * d / taps;
                const double blackman = 0.42 + 0.5 * std::cos(u) + 0.08 * std::cos(2 * u);
                sum += weight[ph][k + taps - 1] = std::sin(pi * d) / (pi * d) * blackman;
            }
            for (double& w : weight[ph]) w /= sum;  // a steady level passes unchanged
        }
    }
};

double interpolate(const std::vector<double>& x, int channels, int c, long frames, long n,
                   int phase, bool loop) {
    static const interpolator table;
    const double* w = table.weight[phase];
    double sum = 0;
    for (int k = -taps + 1; k <= taps; ++k) {
        long j = n + k;
        if (j < 0 || j >= frames) {
            if (!loop) continue;
            j = ((j % frames) + frames) % frames;
        }
        sum += x[static_cast<std::size_t>(j * channels + c)] * w[k + taps - 1];
    }
    return sum;
}

// The highest level of each sample and the points that follow it, over the channels.
// The music is millions of samples, metered several times over: the work is shared out
// between the machine's cores, each taking one stretch.
std::vector<double> peaks_per_frame(const std::vector<double>& x, int channels, bool loop) {
    const long frames = static_cast<long>(x.size()) / channels;
    std::vector<double> p(static_cast<std::size_t>(frames), 0.0);
    auto stretch = [&](long from, long to) {
        for (long n = from; n < to; ++n)
            for (int c = 0; c < channels; ++c) {
                double m = std::fabs(x[static_cast<std::size_t>(n * channels + c)]);
                for (int ph = 1; ph < oversample; ++ph)
                    m = std::max(m, std::fabs(interpolate(x, channels, c, frames, n, ph, loop)));
                p[static_cast<std::size_t>(n)] = std::max(p[static_cast<std::size_t>(n)], m);
            }
    };
    const long parts = frames < 100000 ? 1 : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::future<void>> work;
    for (long k = 0; k < parts; ++k)
        work.push_back(
            std::async(std::launch::async, stretch, frames * k / parts, frames * (k + 1) / parts));
    for (auto& w : work) w.get();
    return p;
}

// Takes out the mean of each channel: the limiter bears harder on the taller side of a
// lopsided wave and so leaves an offset. A loop loses it evenly; a one-shot under a
// window that is 0 at both ends, so that its silent ends stay silent.
void remove_offset(std::vector<double>& x, int channels, bool loop) {
    const std::size_t frames = x.size() / static_cast<std::size_t>(channels);
    if (frames < 2) return;
    std::vector<double> window(frames, 1.0);
    double window_sum = static_cast<double>(frames);
    if (!loop) {
        window_sum = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            const double s =
                std::sin(pi * static_cast<double>(i) / static_cast<double>(frames - 1));
            window_sum += window[i] = s * s;
        }
    }
    for (int c = 0; c < channels; ++c) {
        double sum = 0;
        for (std::size_t i = 0; i < frames; ++i)
            sum += x[i * static_cast<std::size_t>(channels) + c];
        const double offset = sum / window_sum;
        for (std::size_t i = 0; i < frames; ++i)
            x[i * static_cast<std::size_t>(channels) + c] -= offset * window[i];
    }
}

}  // namespace

double integrated_loudness(const std::vector<double>& x, int channels) {
    const std::size_t frames = x.size() / static_cast<std::size_t>(channels);
    std::vector<double> power(frames, 0.0);  // weighted power summed over the channels
    for (int c = 0; c < channels; ++c) {
        biquad shelf = k_shelf(), high = k_highpass();
        for (std::size_t i = 0; i < frames; ++i) {
            const double z = high.run(shelf.run(x[i * static_cast<std::size_t>(channels) + c]));
            power[i] += z * z;
        }
    }
    // Blocks of 400 ms, a new one every 100 ms.
    const std::size_t block = static_cast<std::size_t>(0.4 * sample_rate),
                      hop = static_cast<std::size_t>(0.1 * sample_rate);
    std::vector<double> blocks;
    for (std::size_t at = 0; at + block <= frames; at += hop) {
        double sum = 0;
        for (std::size_t i = at; i < at + block; ++i) sum += power[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    auto gated_mean = [&](double gate_lufs) {
        double sum = 0;
        int n = 0;
        for (double b : blocks)
            if (to_lufs(b) > gate_lufs) sum += b, ++n;
        return n ? sum / n : 0.0;
    };
    const double above_absolute = gated_mean(-70);
    if (above_absolute <= 0) return -70;
    return std::max(-70.0, to_lufs(gated_mean(to_lufs(above_absolute) - 10)));
}

double true_peak(const std::vector<double>& x, int channels, bool loop) {
    const std::vector<double> p = peaks_per_frame(x, channels, loop);
    return p.empty() ? 0 : *std::max_element(p.begin(), p.end());
}

void limit_true_peak(std::vector<double>& x, int channels, bool loop, double ceiling,
                     double release_s) {
    const auto frames = x.size() / static_cast<std::size_t>(channels);
    if (frames == 0) return;
    const std::vector<double> p = peaks_per_frame(x, channels, loop);
    const auto ahead = static_cast<std::size_t>(0.0015 * sample_rate);
    const double release = std::exp(-1.0 / (release_s * sample_rate));
    // The gain each sample needs; past a one-shot's end nothing needs holding down, past
    // a loop's end its start follows.
    std::vector<double> need(frames + ahead, 1.0);
    for (std::size_t i = 0; i < frames + ahead; ++i) {
        const std::size_t j = i < frames ? i : i - frames;
        if ((i < frames || loop) && j < frames && p[j] > ceiling) need[i] = ceiling / p[j];
    }
    // The lowest gain needed over the look-ahead (a running minimum), then a slow return
    // to 1; a loop goes round twice so that its start knows its end.
    std::vector<double> held(frames);
    std::deque<std::size_t> window;  // indices of need, their values rising
    for (std::size_t i = 0; i < frames + ahead; ++i) {
        while (!window.empty() && need[window.back()] >= need[i]) window.pop_back();
        window.push_back(i);
        if (i < ahead) continue;
        const std::size_t at = i - ahead;
        while (window.front() < at) window.pop_front();
        held[at] = need[window.front()];
    }
    std::vector<double> env(frames);
    double e = 1;
    for (int lap = 0; lap < (loop ? 2 : 1); ++lap)
        for (std::size_t i = 0; i < frames; ++i)
            e = env[i] = std::min(held[i], e + (1 - e) * (1 - release));
    // A moving mean over the look-ahead: the gain is down before each peak arrives, and
    // never above what any sample within reach needs. Before a one-shot's start the gain
    // is already where its first samples need it, so that a hit on the first sample is
    // held; before a loop's start lies its end.
    auto before = [&](std::size_t back) {
        return loop ? env[(frames - back % frames) % frames] : env[0];
    };
    double sum = 0;
    for (std::size_t k = 0; k <= ahead; ++k) sum += k == 0 ? env[0] : before(k);
    for (std::size_t i = 0; i < frames; ++i) {
        if (i > 0) sum += env[i] - (i > ahead ? env[i - ahead - 1] : before(ahead + 1 - i));
        const double g = sum / static_cast<double>(ahead + 1);
        for (int c = 0; c < channels; ++c) x[i * static_cast<std::size_t>(channels) + c] *= g;
    }
}

bool master_level(const sound_recipe& s, bool loop, int channels, std::vector<double>& x,
                  std::string& error) {
    const double ceiling = std::pow(10.0, s.limit_db / 20);
    auto limit = [&] {
        // The gain's own movement, and the offset taken out after it, can lift a point
        // a little: go again.
        for (int round = 0; round < 4 && true_peak(x, channels, loop) > ceiling; ++round) {
            limit_true_peak(x, channels, loop, ceiling * (round ? 0.995 : 1), s.limit_release);
            remove_offset(x, channels, loop);
        }
    };
    // Silence before a one-shot, for a hard attack that a codec would smear back over
    // the first sample.
    auto lead = [&] {
        if (loop || s.lead <= 0) return;
        const auto n = static_cast<std::size_t>(std::llround(s.lead * sample_rate)) *
                       static_cast<std::size_t>(channels);
        x.insert(x.begin(), n, 0.0);
    };
    if (!s.by_lufs) {
        if (s.limited) limit();
        lead();
        return true;
    }
    for (int round = 0; round < 8; ++round) {
        const double lufs = integrated_loudness(x, channels);
        if (lufs <= -70) {
            error = "renders silent";
            return false;
        }
        if (std::fabs(lufs - s.lufs) < 0.05) break;
        const double gain = std::pow(10.0, (s.lufs - lufs) / 20);
        for (double& v : x) v *= gain;
        if (s.limited) limit();
    }
    if (!s.limited && true_peak(x, channels, loop) > 1) {
        char text[120];
        std::snprintf(text, sizeof text, "lufs %.1f clips: give it a limit", s.lufs);
        error = text;
        return false;
    }
    lead();
    return true;
}

}  // namespace sfx
