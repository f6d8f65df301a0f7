// Sines and cosines for particles, from a table and short series instead of the maths
// library: thousands of particles turn, wiggle and set off every frame, and the library's
// calls cost more than the rest of their step. Particles only decorate, so a result a unit or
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

// A table of the sines and cosines of 256 angles round the turn, and short series for
// what is left between them (at most 0.71 degrees, where three terms are within 1e-17).
constexpr int steps = 256;
constexpr double step_degrees = 360.0 / steps;  // exact in binary
constexpr double radians_per_degree = 3.14159265358979323846 / 180.0;

struct table {
    double sine[steps], cosine[steps];
};

// The first quarter from the library; the rest by symmetry, so that whole quarter turns
// are exact.
inline table make_table() {
    table t{};
    constexpr int quarter = steps / 4;
    for (int i = 0; i <= quarter; ++i) {
        t.sine[i] = i == quarter ? 1 : std::sin(i * step_degrees * radians_per_degree);
        t.cosine[i] = i == quarter ? 0 : std::cos(i * step_degrees * radians_per_degree);
    }
    for (int i = quarter + 1; i < steps; ++i) {
        t.sine[i] = t.cosine[i - quarter];
        t.cosine[i] = -t.sine[i - quarter];
    }
    return t;
}

inline const table angles = make_table();

// The angle as a table index and what is left, in radians. False for NaN and the
// infinities.
inline bool reduce(double degrees, int& index, double& rest) {
    // Beyond this the steps no longer fit the count: whole turns off first (exactly).
    if (!(std::abs(degrees) < 1e15)) {
        degrees = std::fmod(degrees, 360.0);
        if (std::isnan(degrees)) return false;
    }
    const double q = degrees * (1.0 / step_degrees);
    const auto n = static_cast<long long>(q + (q < 0 ? -0.5 : 0.5));
    index = static_cast<int>(n & (steps - 1));
    rest = (degrees - static_cast<double>(n) * step_degrees) * radians_per_degree;
    return true;
}

inline double sine_near_zero(double r) {
    const double r2 = r * r;
    return r + r * r2 * (-1.0 / 6 + r2 * (1.0 / 120));
}

inline double cosine_near_zero(double r) {
    const double r2 = r * r;
    return 1 + r2 * (-1.0 / 2 + r2 * (1.0 / 24 + r2 * (-1.0 / 720)));
}

}  // namespace trig_detail

inline sine_cosine sincos_degrees(double degrees) {
    int i = 0;
    double r = 0;
    if (!trig_detail::reduce(degrees, i, r)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    const double s = trig_detail::sine_near_zero(r), c = trig_detail::cosine_near_zero(r);
    const double ts = trig_detail::angles.sine[i], tc = trig_detail::angles.cosine[i];
    return {ts * c + tc * s, tc * c - ts * s};
}

// sincos_degrees(degrees).sine to the bit, at less work (the wiggles need no cosine).
inline double sine_degrees(double degrees) {
    int i = 0;
    double r = 0;
    if (!trig_detail::reduce(degrees, i, r)) return std::numeric_limits<double>::quiet_NaN();
    return trig_detail::angles.sine[i] * trig_detail::cosine_near_zero(r) +
           trig_detail::angles.cosine[i] * trig_detail::sine_near_zero(r);
}

// The turn a particle's image is drawn at: turn_of's, from the polynomial above.
inline turn particle_turn(double degrees) {
    if (degrees == 0) return {degrees, 1, 0};
    const sine_cosine sc = sincos_degrees(degrees);
    return {degrees, sc.cosine, sc.sine};
}

}  // namespace rt::gfx
