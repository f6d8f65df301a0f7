// Sines and cosines for particles, from a short polynomial instead of the maths library:
// thousands of particles turn, wiggle and set off every frame, and the library's calls
// cost more than the rest of their step. Particles only decorate, so a result a unit or
// two in the last place from the library's is all they need. Angles are in degrees, so
// that whole quarter turns come out exact.
#pragma once

#include <cmath>
#include <limits>

#include "runtime/gfx/canvas.hpp"

namespace rt::gfx {

struct sine_cosine {
    double sine = 0, cosine = 1;
};

namespace trig_detail {

// Taylor series to the 17th and 18th powers: within 1e-16 for |r| up to a quarter of pi.
inline double sine_near_zero(double r) {
    const double r2 = r * r;
    return r +
           r * r2 *
               (-1.0 / 6 +
                r2 * (1.0 / 120 + r2 * (-1.0 / 5040 +
                                        r2 * (1.0 / 362880 +
                                              r2 * (-1.0 / 39916800 +
                                                    r2 * (1.0 / 6227020800 +
                                                          r2 * (-1.0 / 1307674368000 +
                                                                r2 * (1.0 / 355687428096000))))))));
}

inline double cosine_near_zero(double r) {
    const double r2 = r * r;
    return 1 +
           r2 * (-1.0 / 2 +
                 r2 * (1.0 / 24 +
                       r2 * (-1.0 / 720 +
                             r2 * (1.0 / 40320 +
                                   r2 * (-1.0 / 3628800 +
                                         r2 * (1.0 / 479001600 +
                                               r2 * (-1.0 / 87178291200 +
                                                     r2 * (1.0 / 20922789888000 +
                                                           r2 * (-1.0 / 6402373705728000)))))))));
}

// The angle as a count of quarter turns (only its last two bits matter) and what is
// left, in radians: at most a quarter of pi. False for NaN and the infinities.
inline bool reduce(double degrees, long long& quarters, double& rest) {
    // Beyond this the quarter turns no longer fit the count: whole turns off first
    // (exactly).
    if (!(std::abs(degrees) < 1e15)) {
        degrees = std::fmod(degrees, 360.0);
        if (std::isnan(degrees)) return false;
    }
    const double q = degrees * (1.0 / 90.0);
    quarters = static_cast<long long>(q + (q < 0 ? -0.5 : 0.5));
    rest = (degrees - static_cast<double>(quarters) * 90.0) * (3.14159265358979323846 / 180.0);
    return true;
}

}  // namespace trig_detail

inline sine_cosine sincos_degrees(double degrees) {
    long long n = 0;
    double r = 0;
    if (!trig_detail::reduce(degrees, n, r)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    const double s = trig_detail::sine_near_zero(r), c = trig_detail::cosine_near_zero(r);
    switch (n & 3) {
        case 0:
            return {s, c};
        case 1:
            return {c, -s};
        case 2:
            return {-s, -c};
        default:
            return {-c, s};
    }
}

// sincos_degrees(degrees).sine to the bit, at half the work (the wiggles need no cosine).
inline double sine_degrees(double degrees) {
    long long n = 0;
    double r = 0;
    if (!trig_detail::reduce(degrees, n, r)) return std::numeric_limits<double>::quiet_NaN();
    switch (n & 3) {
        case 0:
            return trig_detail::sine_near_zero(r);
        case 1:
            return trig_detail::cosine_near_zero(r);
        case 2:
            return -trig_detail::sine_near_zero(r);
        default:
            return -trig_detail::cosine_near_zero(r);
    }
}

// The turn a particle's image is drawn at: turn_of's, from the polynomial above.
inline turn particle_turn(double degrees) {
    if (degrees == 0) return {degrees, 1, 0};
    const sine_cosine sc = sincos_degrees(degrees);
    return {degrees, sc.cosine, sc.sine};
}

}  // namespace rt::gfx
