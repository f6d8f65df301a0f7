/*
 * Limits interleaved stereo in place, through one loop shared by the float and double versions;
 * the gain reached at the end of one block is where the next begins, so blocks must be passed in
 * playing order.
 */
#include "runtime/audio/output_limiter.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

output_limiter::output_limiter(double ceiling, double release_seconds, double rate)
    : ceiling_(ceiling), recover_(std::exp(-1.0 / (release_seconds * rate))) {}

template <typename T>
void output_limiter::run(T* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        T& l = stereo[2 * i];
        T& r = stereo[2 * i + 1];
        gain_ = 1 - (1 - gain_) * recover_;
        const double peak =
            std::max(std::fabs(static_cast<double>(l)), std::fabs(static_cast<double>(r)));
        // With a ceiling of 0.5, a peak of 2 sets the gain to 0.25 and leaves at 0.5.
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        l = static_cast<T>(l * gain_);
        r = static_cast<T>(r * gain_);
    }
}

void output_limiter::process(float* stereo, int frames) {
    run(stereo, frames);
}
void output_limiter::process(double* stereo, int frames) {
    run(stereo, frames);
}

}  // namespace rt
