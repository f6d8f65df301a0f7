// Mixing, loop wrapping, effects, trimming and normalisation of one sound.
#include "tools/sfx/render.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "tools/sfx/effects.hpp"
#include "tools/sfx/master.hpp"
#include "tools/sfx/notes.hpp"
#include "tools/sfx/synth.hpp"

namespace sfx {
namespace {

// FNV-1a: each sound's noise depends on its own name only, so editing one recipe never
// changes another sound.
std::uint64_t name_seed(const std::string& name) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// The order is audible: echoes are fed into the reverb, and the DC blocker runs last on the result
// of both. It is added unconditionally, so the chain is never empty.
std::vector<std::unique_ptr<processor>> effect_chain(const sound_recipe& s) {
    std::vector<std::unique_ptr<processor>> chain;
    if (s.echo.mix > 0) chain.push_back(std::make_unique<echo>(s.echo));
    if (s.reverb.mix > 0) chain.push_back(std::make_unique<reverb>(s.reverb));
    chain.push_back(std::make_unique<dc_blocker>());
    return chain;
}

}  // namespace

// Works out the gain for the finished samples but leaves applying it to the caller. Error texts
// carry no location, because render_sound puts file, line and name in front.
bool level_scale(const sound_recipe& s, const std::vector<double>& x, double& scale,
                 std::string& error) {
    double peak = 0, sum = 0;
    for (double v : x) {
        peak = std::max(peak, std::fabs(v));
        sum += v * v;
    }
    const double rms = x.empty() ? 0 : std::sqrt(sum / static_cast<double>(x.size()));
    // Must come before the divisions by peak and rms below; an empty buffer ends here too.
    if (peak < 1e-9 || rms < 1e-12) {
        error = "renders silent";
        return false;
    }
    if (s.by_lufs) {  // master_level sets it
        scale = 1;
        return true;
    }
    // With peak_db -3 and a measured peak of 0.5, the scale is 0.708 / 0.5, about 1.42.
    if (!s.by_rms) {
        scale = std::pow(10.0, s.peak_db / 20.0) / peak;
        return true;
    }
    // An rms_db of -20 asks for 0.1, so a measured rms of 0.05 gives scale 2. A peak of 0.6 would
    // then reach 1.2, over the 0.944 ceiling, and the sound is refused unless a limiter is set.
    scale = std::pow(10.0, s.rms_db / 20.0) / rms;
    // A 16-bit file cannot hold more; leave a little room for rounding.
    if (!s.limited && peak * scale > std::pow(10.0, -0.5 / 20.0)) {
        char text[120];
        std::snprintf(text, sizeof text, "rms %.1f would put the peak at %.1f dBFS (max -0.5)",
                      s.rms_db, 20 * std::log10(peak * scale));
        error = text;
        return false;
    }
    return true;
}

// Flattens layers and score into one list with absolute start times. The list order matters, since
// render_sound derives each voice's seed from its index.
std::vector<voice_params> expand_voices(const sound_recipe& s) {
    std::vector<voice_params> voices;
    if (s.solo.empty()) voices = s.layers;
    const double step = s.step_seconds();
    for (const play& p : s.plays) {
        const pattern& pat = s.patterns.at(p.pattern);
        for (int k = 0; k < p.times; ++k) {
            // Zero-based first bar of this repeat: at_bar 3 with a two-bar pattern gives 2, then
            // 4.
            const int bar0 = p.at_bar - 1 + k * pat.bars;
            int shift = s.transpose;
            if (p.transpose.size() == 1) shift += p.transpose[0];
            // A list of several values is indexed by repeat, so it needs at least p.times entries.
            if (p.transpose.size() > 1) shift += p.transpose[static_cast<std::size_t>(k)];
            for (const std::string& name : pat.order) {
                if (!s.solo.empty() && name != s.solo) continue;
                const std::vector<voice_params>& instrument = s.instruments.at(name);
                for (const note_event& e : pat.by_instrument.at(name)) {
                    // Copied by value, so one note's changes do not leak into the next.
                    for (voice_params v : instrument) {
                        const double offset = v.set_at ? v.at : 0.0;
                        // At tempo 120 a step is 0.125 s, so step 4 of bar0 2 starts at 36 * 0.125
                        // = 4.5 s, plus any offset the instrument voice set.
                        v.at = (bar0 * 16.0 + e.step) * step + offset;
                        if (!v.set_dur) v.dur = e.steps * step;
                        if (!v.set_freq && e.pitched)
                            v.freq = param(midi_to_hz(e.midi + shift) * v.ratio);
                        v.gain *= e.velocity;
                        voices.push_back(v);
                    }
                }
            }
        }
    }
    return voices;
}

bool render_sound(const sound_recipe& s, bool loop, std::vector<double>& out, std::string& error,
                  double* scale_used) {
    const std::string where = s.file + ":" + std::to_string(s.line) + ": " + s.name + ": ";
    const std::vector<voice_params> voices = expand_voices(s);
    if (voices.empty()) {
        error = where + "no layers and no notes";
        return false;
    }
    double length = s.length;
    // Bars set the length only for loops; a one-shot without a length is trimmed by its decay
    // further down.
    if (length <= 0 && s.bars > 0 && loop) length = s.bars * s.bar_seconds();
    if (loop && length <= 0) {
        error = where + "a looped sound needs length or bars";
        return false;
    }

    out.clear();
    const std::uint64_t base = name_seed(s.name);
    for (std::size_t i = 0; i < voices.size(); ++i)
        render_voice(voices[i], base + i * 0x9E3779B97F4A7C15ull, out);
    auto chain = effect_chain(s);

    if (loop) {
        // Whatever rings past the loop's end sounds over its start on the next pass.
        const auto n = static_cast<std::size_t>(std::llround(length * sample_rate));
        // The modulo handles tails longer than a whole loop: with n = 1000, sample 2300 lands on
        // 300.
        for (std::size_t i = n; i < out.size(); ++i) out[i % n] += out[i];
        out.resize(n, 0.0);
        for (auto& p : chain) apply_cyclic(*p, out);
    } else {
        double tail = 0;
        // Tails add up because each effect also processes the ringing of the one before it.
        for (auto& p : chain) tail += p->tail_seconds();
        out.resize(out.size() + static_cast<std::size_t>(tail * sample_rate), 0.0);
        for (auto& p : chain) apply_once(*p, out);
    }

    double peak = 0;
    for (double x : out) peak = std::max(peak, std::fabs(x));
    if (peak < 1e-9) {
        error = where + "renders silent";
        return false;
    }

    if (!loop) {
        std::size_t end = out.size();
        if (length > 0) {
            end = static_cast<std::size_t>(std::llround(length * sample_rate));
        } else {
            // Cut where the sound has faded 60 dB below its peak, with a little air after.
            const double floor = peak * std::pow(10.0, -60.0 / 20.0);
            std::size_t last = 0;
            for (std::size_t i = 0; i < out.size(); ++i)
                if (std::fabs(out[i]) > floor) last = i;
            // The minimum keeps the extra 10 ms from running past the rendered samples.
            end = std::min(out.size(), last + static_cast<std::size_t>(0.01 * sample_rate));
        }
        out.resize(end, 0.0);
        const auto fade = std::min(out.size(), static_cast<std::size_t>(s.fade * sample_rate));
        for (std::size_t i = 0; i < fade; ++i) {
            // Counting from i + 1 brings the last sample down to zero: a four-sample fade has
            // gains of about 0.85, 0.5, 0.15 and 0. A zero fade skips the loop and its division.
            const double u = static_cast<double>(i + 1) / static_cast<double>(fade);
            out[out.size() - fade + i] *= 0.5 + 0.5 * std::cos(3.14159265358979323846 * u);
        }
        peak = 0;
        for (double x : out) peak = std::max(peak, std::fabs(x));
    }

    double scale = s.scale;
    // A positive s.scale short-circuits the measurement.
    if (scale <= 0 && !level_scale(s, out, scale, error)) {
        error = where + error;
        return false;
    }
    for (double& x : out) x *= scale;
    // Reported before master_level runs, so it excludes any level change made there.
    if (scale_used) *scale_used = scale;
    // A part heard alone keeps the full mix's scale and no limiter.
    if (s.scale <= 0 && !master_level(s, loop, 1, out, error)) {
        error = where + error;
        return false;
    }
    return true;
}

}  // namespace sfx
