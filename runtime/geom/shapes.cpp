/*
 * Places scaled and turned boxes in the room and tests whether two of them, or a segment and an
 * upright rectangle, meet. A quad is built by transformed, and overlaps then looks for a gap
 * between two quads, first on their upright bounds and then along their edge normals. Results
 * depend on the arguments alone, and only a strict gap separates, so touching counts as a hit.
 */
#include "runtime/geom/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

rect rect::from_corners(double x1, double y1, double x2, double y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

rect quad::bounds() const {
    // Starts from a corner, not from zeros, which would stretch the box to the room's origin.
    rect r{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const vec2& v : p) {
        r.left = std::min(r.left, v.x);
        r.right = std::max(r.right, v.x);
        r.top = std::min(r.top, v.y);
        r.bottom = std::max(r.bottom, v.y);
    }
    return r;
}

// The local point (ox, oy) lands on (x, y); scaling comes before turning. With both origins 0,
// corner (10, 0) placed at (100, 100) and turned 90 degrees goes to (100, 90), up the screen.
quad quad::transformed(const rect& local, double ox, double oy, double x, double y, double xscale,
                       double yscale, double angle_degrees) {
    // Unturned shapes are the common case: no need to ask for the cosine and sine of 0.
    const bool unturned = angle_degrees == 0;
    const double a = angle_degrees * std::numbers::pi / 180.0;
    const double c = unturned ? 1 : std::cos(a), s = unturned ? 0 : std::sin(a);
    const vec2 corners[4] = {{local.left, local.top},
                             {local.right, local.top},
                             {local.right, local.bottom},
                             {local.left, local.bottom}};
    quad q;
    for (int i = 0; i < 4; ++i) {
        const double lx = (corners[i].x - ox) * xscale;
        const double ly = (corners[i].y - oy) * yscale;
        // Counter-clockwise on screen with y down: x' = x cos + y sin, y' = -x sin + y cos.
        q.p[i] = {x + lx * c + ly * s, y - lx * s + ly * c};
    }
    return q;
}

namespace {

void project(const quad& q, double ax, double ay, double& lo, double& hi) {
    lo = hi = q.p[0].x * ax + q.p[0].y * ay;
    for (int i = 1; i < 4; ++i) {
        const double d = q.p[i].x * ax + q.p[i].y * ay;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Tries only a's edge normals, so false does not prove overlap until the call with the quads
// swapped also fails. The axes need no normalising: both projections stretch equally.
bool separated_on_edges(const quad& a, const quad& b) {
    for (int i = 0; i < 4; ++i) {
        const vec2& p0 = a.p[i];
        const vec2& p1 = a.p[(i + 1) % 4];
        const double ax = -(p1.y - p0.y), ay = p1.x - p0.x;
        if (ax == 0 && ay == 0) continue;  // a degenerate edge gives no axis
        double alo, ahi, blo, bhi;
        project(a, ax, ay, alo, ahi);
        project(b, ax, ay, blo, bhi);
        if (ahi < blo || bhi < alo) return true;
    }
    return false;
}

}  // namespace

bool quad::overlaps(const quad& o) const {
    if (!bounds().overlaps(o.bounds())) return false;
    return !separated_on_edges(*this, o) && !separated_on_edges(o, *this);
}

bool segment_hits_rect(double x1, double y1, double x2, double y2, const rect& r) {
    // Liang-Barsky clipping of the segment against the rectangle.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - r.left, r.right - x1, y1 - r.top, r.bottom - y1};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: outside it means a miss. A zero-length segment takes this path
        // four times, becoming a point test.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        // For x from 0 to 10 against 2 to 6, entry is -2 / -10 = 0.2 and exit 6 / 10 = 0.6.
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace rt
