// Easing curves after Robert Penner's equations, on normalised time t in [0, 1]:
// each returns 0 at t = 0 and 1 at t = 1.
#pragma once

namespace rt {

enum class ease { linear, in_sine, out_sine, out_bounce };

double ease_value(ease curve, double t);
double ease_in_sine(double t);
double ease_out_sine(double t);
double ease_out_bounce(double t);

}  // namespace rt
