// Plain geometry for collision queries: axis-aligned rectangles, oriented rectangles
// (a sprite's mask after scale and rotation) and segments. Coordinates are room pixels,
// y grows downward, angles are degrees counter-clockwise.
#pragma once

#include <array>

namespace rt {

struct vec2 {
    double x = 0, y = 0;
};

struct rect {
    double left = 0, top = 0, right = 0, bottom = 0;
    // Edges touch counts as overlap, so a zero-width path still meets what it grazes.
    bool overlaps(const rect& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
    bool contains(double px, double py) const {
        return px >= left && px <= right && py >= top && py <= bottom;
    }
    static rect from_corners(double x1, double y1, double x2, double y2);
};

// A rectangle in local space turned and scaled about a point: four corners in order.
struct quad {
    std::array<vec2, 4> p;
    rect bounds() const;
    // Separating-axis test; touching edges count as overlap.
    bool overlaps(const quad& o) const;
    static quad transformed(const rect& local, double ox, double oy, double x, double y,
                            double xscale, double yscale, double angle_degrees);
};

bool segment_hits_rect(double x1, double y1, double x2, double y2, const rect& r);

}  // namespace rt
