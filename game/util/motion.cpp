/*
 * Stateless arithmetic for movement: the approach routines are called repeatedly, each result fed
 * back in as the next value, and the rest convert between offsets and angles.
 */
#include "game/util/motion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace snow {

double approach(double value, double target, double step) {
    // The clamp prevents overshooting: from 9.5 towards 10 by 1 gives 10, not 10.5.
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

double approach1(double value, double target, double step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

namespace {
double smooth(double value, double target, double factor, double snap) {
    const double gap = target - value;
    // A factor below 1 always leaves part of the gap, so without the snap the value would creep on
    // instead of landing.
    if (std::abs(gap) < snap) return target;
    return value + gap * factor;
}
}  // namespace

double smooth_approach(double value, double target, double factor) {
    return smooth(value, target, factor, 0.0005);
}

double smooth_approach1(double value, double target, double factor) {
    return smooth(value, target, factor, 0.15);
}

double angle_approach(double angle, double target, double speed) {
    if (std::abs(target - angle) > 180) {
        // The shorter arc crosses 0/360: compare against the target on the near side.
        if (target > 180) {
            if (std::abs((target - 360) - angle) > speed) return angle - speed;
            return target;
        }
        // From 350 to 10 at speed 15 the target counts as 370: the first call gives 365, and the
        // next, with 5 left, returns 10.
        if (std::abs((target + 360) - angle) > speed) return angle + speed;
        return target;
    }
    if (std::abs(target - angle) > speed) return target > angle ? angle + speed : angle - speed;
    return target;
}

bool within(double value, double centre, double range) {
    return centre - range / 2 < value && value < centre + range / 2;
}

double lengthdir_x(double length, double direction_degrees) {
    return length * std::cos(direction_degrees * std::numbers::pi / 180);
}

double lengthdir_y(double length, double direction_degrees) {
    return -length * std::sin(direction_degrees * std::numbers::pi / 180);
}

double point_direction(double x1, double y1, double x2, double y2) {
    double d = std::atan2(-(y2 - y1), x2 - x1) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180; straight down on the screen comes out as -90 and becomes 270.
    if (d < 0) d += 360;
    return d;
}

double point_distance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

}  // namespace snow
