// Easing a value toward a target and turning an angle toward a target angle. Callers
// compare results with the target for equality, so every routine lands exactly on it.
#pragma once

namespace snow {

// Moves value toward target by at most step; exactly target once within reach.
double approach(double value, double target, double step);
// The same contract, written as a clamp.
double approach1(double value, double target, double step);
// Covers factor of the remaining gap; snaps to target when closer than 0.0005.
double smooth_approach(double value, double target, double factor);
// As smooth_approach, snapping when closer than 0.15.
double smooth_approach1(double value, double target, double factor);
// Turns by at most speed along the shorter arc. Not wrapped: on the way across 0 the
// result may leave 0..360 for a call or two before it snaps onto the target.
double angle_approach(double angle, double target, double speed);
// True when value lies strictly inside a window of width range centred on centre.
bool within(double value, double centre, double range);

// Polar offsets: y grows downward, so a direction d points to (cos d, -sin d).
double lengthdir_x(double length, double direction_degrees);
double lengthdir_y(double length, double direction_degrees);
// Direction of the vector (dx, dy) in degrees, 0 to 360.
double point_direction(double x1, double y1, double x2, double y2);
double point_distance(double x1, double y1, double x2, double y2);

}  // namespace snow
