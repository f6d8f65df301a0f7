// A linear gain ramp counted in samples. The voice manager runs one on game time and
// the mixer runs another on device time; both use this, so the gain the game reads back
// is the gain the listener hears, give or take the device's buffering. A ramp ends
// exactly on its target (the last step assigns it rather than adding to it).
#pragma once

#include <cmath>

#include "runtime/audio/sound_data.hpp"

namespace rt {

// Samples in a ramp of ms milliseconds, rounded to the nearest sample; 0 for ms <= 0.
inline long ramp_samples(double ms) {
    if (!(ms > 0)) return 0;     // also catches NaN
    if (ms > 3.6e6) ms = 3.6e6;  // an hour: longer ramps are a caller's mistake
    return std::lround(ms * audio_rate / 1000.0);
}

struct gain_ramp {
    double from = 1, to = 1;
    long length = 0, done = 0;

    double value() const {
        if (done >= length) return to;
        return from + (to - from) * (static_cast<double>(done) / static_cast<double>(length));
    }
    bool active() const { return done < length; }

    // Ramps from wherever the gain stands now to target over the given samples.
    void start(double target, long samples) {
        from = value();
        to = target;
        length = samples > 0 ? samples : 0;
        done = 0;
        if (length == 0) from = to;
    }
    void set(double g) {
        from = to = g;
        length = done = 0;
    }
    void advance(long n) {
        if (done < length) done = n >= length - done ? length : done + n;
    }
};

}  // namespace rt
