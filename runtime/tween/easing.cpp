/*
 * Maps a time to a progress value along a chosen curve; ease_value() clamps the time to the ends
 * before it picks a curve, the single curves do not.
 */
#include "runtime/tween/easing.hpp"

#include <cmath>
#include <numbers>

namespace rt {

double ease_in_sine(double t) {
    return 1 - std::cos(t * std::numbers::pi / 2);
}

double ease_out_sine(double t) {
    return std::sin(t * std::numbers::pi / 2);
}

double ease_out_bounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Shifts t to the middle of this bounce, its low point of 0.75: t = 0.5 becomes about
        // -0.045 and gives 0.765625.
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double ease_value(ease curve, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;  // exact arrival, whatever rounding the curve has
    switch (curve) {
        case ease::in_sine:
            return ease_in_sine(t);
        case ease::out_sine:
            return ease_out_sine(t);
        case ease::out_bounce:
            return ease_out_bounce(t);
        case ease::linear:
            break;
    }
    return t;
}

}  // namespace rt
