// Reverb, echo and DC blocker, and the two ways of running them over a sound.
#include "tools/sfx/effects.hpp"

#include <algorithm>
#include <cmath>

#include "tools/sfx/synth.hpp"

namespace sfx {
namespace {

// Delay lengths in samples at 44.1 kHz: mutually prime-ish, so the echoes do not line up
// into a pitched ring.
constexpr std::size_t comb_lengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::size_t allpass_lengths[] = {556, 441, 341, 225};

}  // namespace

reverb::reverb(const reverb_params& p)
    : p_(p),
      feedback_(0.7 + 0.28 * std::clamp(p.room, 0.0, 1.0)),
      damp_(0.4 * std::clamp(p.damp, 0.0, 1.0)) {
    for (std::size_t n : comb_lengths) combs_.push_back({std::vector<double>(n, 0.0), 0, 0});
    for (std::size_t n : allpass_lengths) allpasses_.push_back({std::vector<double>(n, 0.0), 0});
}

double reverb::process(double x) {
    const double in = x * 0.015;
    double wet = 0;
    for (comb& c : combs_) {
        const double out = c.line[c.pos];
        c.store = out * (1.0 - damp_) + c.store * damp_;
        c.line[c.pos] = in + c.store * feedback_;
        if (++c.pos == c.line.size()) c.pos = 0;
        wet += out;
    }
    for (allpass& a : allpasses_) {
        const double buffered = a.line[a.pos];
        a.line[a.pos] = wet + buffered * 0.5;
        if (++a.pos == a.line.size()) a.pos = 0;
        wet = buffered - wet;
    }
    return x + wet * 3.0 * p_.mix;
}

double reverb::tail_seconds() const {
    const double longest = static_cast<double>(comb_lengths[7]) / sample_rate;
    return longest * -3.0 / std::log10(feedback_) + 0.05;
}

echo::echo(const echo_params& p)
    : p_(p),
      line_(static_cast<std::size_t>(std::max(1.0, std::round(p.time * sample_rate))), 0.0) {}

double echo::process(double x) {
    const double delayed = line_[pos_];
    tone_ += 0.5 * (delayed - tone_);  // gentle low-pass in the feedback path
    line_[pos_] = x + tone_ * p_.feedback;
    if (++pos_ == line_.size()) pos_ = 0;
    return x + delayed * p_.mix;
}

double echo::tail_seconds() const {
    if (p_.feedback <= 0.001) return p_.time + 0.01;
    return p_.time * (1.0 + std::log(0.001) / std::log(p_.feedback));
}

double dc_blocker::process(double x) {
    // One-pole high-pass at about 20 Hz: below hearing, and quick enough to settle that
    // it leaves no slow tail behind a one-shot.
    const double y = x - x1_ + 0.997 * y1_;
    x1_ = x;
    y1_ = y;
    return y;
}

void apply_once(processor& p, std::vector<double>& buffer) {
    for (double& s : buffer) s = p.process(s);
}

void apply_cyclic(processor& p, std::vector<double>& loop) {
    if (loop.empty()) return;
    const double seconds = static_cast<double>(loop.size()) / sample_rate;
    // One pass leaves the state the loop's own end leaves it in, when the tail is shorter
    // than the loop; longer tails need as many passes as they span.
    const int warmups = std::max(1, static_cast<int>(std::ceil(p.tail_seconds() / seconds)));
    for (int pass = 0; pass < warmups; ++pass)
        for (double s : loop) p.process(s);
    for (double& s : loop) s = p.process(s);
}

}  // namespace sfx
