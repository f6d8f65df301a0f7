// The voice: band-limited oscillators (polyBLEP saw and square), FM sine, noises, a
// zero-delay-feedback state-variable filter, and an envelope whose every segment starts
// and ends at the level of its neighbour, so no voice can click.
#include "tools/sfx/synth.hpp"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

constexpr double pi = 3.14159265358979323846;

// Correction for the jump of a naive saw or square at phase 0 (t is the phase, dt the
// phase step). Smooths the discontinuity over one sample each side.
double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Topology-preserving state-variable filter; stable while the cutoff moves every sample.
class svf {
  public:
    enum mode { low, high, band };
    explicit svf(mode m) : mode_(m) {}
    double process(double x, double cutoff, double q) {
        // Coefficients only change when the cutoff moves; tan() per sample is the cost.
        if (cutoff != cutoff_ || q != q_) {
            cutoff_ = cutoff;
            q_ = q;
            const double g =
                std::tan(pi * std::clamp(cutoff, 10.0, sample_rate * 0.45) / sample_rate);
            k_ = 1.0 / std::max(q, 0.05);
            a1_ = 1.0 / (1.0 + g * (g + k_));
            a2_ = g * a1_;
            a3_ = g * a2_;
        }
        const double k = k_, a1 = a1_, a2 = a2_, a3 = a3_;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (mode_) {
            case low:
                return v2;
            case high:
                return x - k * v1 - v2;
            case band:
                return k * v1;  // unity gain at the centre
        }
        return v2;
    }

  private:
    mode mode_;
    double ic1_ = 0, ic2_ = 0;
    double cutoff_ = -1, q_ = -1, k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
};

// The envelope: a quarter-sine attack, an exponential fall towards the sustain level and
// a quarter-cosine release, each segment starting where the last one left off.
class envelope {
  public:
    explicit envelope(const voice_params& v)
        : v_(v), fall_step_(v.decay > 0 ? std::exp(-1.0 / (v.decay * sample_rate)) : 1.0) {}
    // Call once per sample, in order; t is the time since the voice started.
    double next(double t) {
        double a = 1.0;
        if (v_.attack > 0 && t < v_.attack) a = std::sin(0.5 * pi * t / v_.attack);
        const double d = v_.decay > 0 ? v_.sustain + (1.0 - v_.sustain) * fall_ : 1.0;
        fall_ *= fall_step_;
        double r = 1.0;
        if (t >= v_.dur) {
            if (v_.release <= 0) return 0.0;
            const double u = std::min(1.0, (t - v_.dur) / v_.release);
            r = std::cos(0.5 * pi * u);
        }
        return a * d * r;
    }

  private:
    const voice_params& v_;
    double fall_ = 1.0;
    double fall_step_;
};

}  // namespace

std::uint64_t noise_source::next_u64() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double param::at(double t, double length, bool exponential) const {
    if (!moves) return from;
    const double span = time > 0 ? time : length;
    if (span <= 0) return to;
    const double u = std::min(1.0, t / span);
    if (exponential && from > 0 && to > 0) return from * std::pow(to / from, u);
    return from + (to - from) * u;
}

double voice_end(const voice_params& v) {
    return v.at + v.dur + v.release;
}

void render_voice(const voice_params& v, std::uint64_t seed, std::vector<double>& out) {
    const auto start = static_cast<std::size_t>(std::llround(v.at * sample_rate));
    const auto count = static_cast<std::size_t>(std::ceil((v.dur + v.release) * sample_rate));
    if (out.size() < start + count) out.resize(start + count, 0.0);

    noise_source rng(seed * 0x100000001B3ull + v.seed + 1);
    svf lp(svf::low), hp(svf::high), bp(svf::band);
    const bool use_lp = v.lp.from > 0, use_hp = v.hp.from > 0, use_bp = v.bp.from > 0;
    const double detune = std::pow(2.0, v.detune / 1200.0);
    // Start oscillators at a seeded phase so stacked voices do not all peak together,
    // except sines, which start at zero so that a pitched hit begins silently.
    double phase = v.shape == wave::sine ? 0.0 : rng.next_unit();
    double mod_phase = 0.0;
    double pink0 = 0, pink1 = 0, pink2 = 0, brown = 0, crackle = 0;
    const double drive_norm = v.drive > 0 ? 1.0 / std::tanh(v.drive) : 1.0;
    envelope env(v);

    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        double f = v.freq.at(t, v.dur, true) * detune;
        const double bend = v.bend.at(t, v.dur, false);
        if (bend != 0) f *= std::pow(2.0, bend / 12.0);
        if (v.vib_cents != 0)
            f *= std::pow(2.0, v.vib_cents * std::sin(2.0 * pi * v.vib_rate * t) / 1200.0);
        const double dt = std::min(f / sample_rate, 0.5);

        double x = 0;
        switch (v.shape) {
            case wave::sine:
                if (v.fm > 0) {
                    x = std::sin(2.0 * pi * phase +
                                 v.index.at(t, v.dur, false) * std::sin(2.0 * pi * mod_phase));
                    mod_phase += dt * v.fm;
                    mod_phase -= std::floor(mod_phase);
                } else {
                    x = std::sin(2.0 * pi * phase);
                }
                break;
            case wave::triangle:
                x = 1.0 - 4.0 * std::fabs(phase - 0.5);
                break;
            case wave::saw:
                x = 2.0 * phase - 1.0 - poly_blep(phase, dt);
                break;
            case wave::square: {
                const double duty = std::clamp(v.duty, 0.05, 0.95);
                x = (phase < duty ? 1.0 : -1.0) + poly_blep(phase, dt);
                double falling = phase - duty;
                falling -= std::floor(falling);
                x -= poly_blep(falling, dt);
                x -= 2.0 * duty - 1.0;  // remove the DC of an uneven duty
                break;
            }
            case wave::noise:
                x = rng.next_signed();
                break;
            case wave::pink: {
                // Three leaky integrators approximate a -3 dB/octave slope over the audio band.
                const double w = rng.next_signed();
                pink0 = 0.99765 * pink0 + w * 0.0990460;
                pink1 = 0.96300 * pink1 + w * 0.2965164;
                pink2 = 0.57000 * pink2 + w * 1.0526913;
                x = (pink0 + pink1 + pink2 + w * 0.1848) * 0.3;
                break;
            }
            case wave::brown:
                brown = 0.995 * brown + rng.next_signed() * 0.1;
                x = brown;
                break;
            case wave::crackle:
                if (rng.next_unit() < v.density / sample_rate) {
                    const double a = 0.2 + 0.8 * rng.next_unit();
                    crackle += (rng.next_unit() < 0.5 ? -a : a) * a;
                }
                x = crackle;
                crackle *= 0.85;
                break;
        }
        phase += dt;
        phase -= std::floor(phase);

        if (use_hp) x = hp.process(x, v.hp.at(t, v.dur, true), v.q);
        if (use_bp) x = bp.process(x, v.bp.at(t, v.dur, true), v.q);
        if (use_lp) x = lp.process(x, v.lp.at(t, v.dur, true), v.q);
        if (v.drive > 0) x = std::tanh(v.drive * x) * drive_norm;

        double amp = env.next(t) * v.gain;
        if (v.trem_depth > 0)
            amp *= 1.0 - v.trem_depth * (0.5 - 0.5 * std::cos(2.0 * pi * v.trem_rate * t));
        out[start + i] += x * amp;
    }
}

}  // namespace sfx
