// The built-in particle shapes, white with alpha, drawn from distance functions.
#include "shapes.hpp"

#include <algorithm>
#include <cmath>

namespace atlas_tool {
namespace {

constexpr double pi = 3.14159265358979323846;

// Distance from p to the segment a-b.
double segment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    // t is how far along the segment the nearest point lies, clamped to its ends. From (13, 4) to
    // the segment (0, 0)-(10, 0), t is 1.3, clamped to 1, and the distance is hypot(3, 4) = 5. The
    // ends must differ, or this divides by zero.
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// A smooth value noise, enough for puffy edges.
double noise(double x, double y) {
    // Two halves of a sine each keep the result within -1 to 1. It depends on the position alone,
    // so a shape comes out the same each time.
    return 0.5 * std::sin(x * 0.31 + std::sin(y * 0.23) * 2) +
           0.5 * std::sin(y * 0.27 + std::cos(x * 0.19) * 2);
}

}  // namespace

image shape_image(rt::gfx::particle_shape s, int scale) {
    using rt::gfx::particle_shape;
    const int n = rt::gfx::particle_shape_size * scale;
    image img(n, n);
    // The radius stops one pixel short of the border, which leaves room for a soft edge: at n =
    // 64, c is 32 and R is 31.
    const double c = n / 2.0, R = n / 2.0 - 1;
    const rgba white{255, 255, 255, 255};
    const auto radial = [&](double falloff_power, double inner) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const double r = std::hypot(x + 0.5 - c, y + 0.5 - c) / R;
                // The corners lie beyond r = 1, where the falloff's base would turn negative.
                if (r >= 1) continue;
                // Full white up to inner, then a fade to nothing at r = 1. With inner at 0,
                // halfway out a power of 1 leaves 0.5 and a power of 3 only 0.125.
                const double a =
                    r < inner ? 1 : std::pow(1 - (r - inner) / (1 - inner), falloff_power);
                img.blend(x, y, white, a);
            }
    };
    switch (s) {
        case particle_shape::pixel:
            img.fill(
                [&](double x, double y) {
                    // n / 16 is half the side, so the square covers an eighth of the width: 8
                    // pixels of 64.
                    return std::max(std::abs(x - c), std::abs(y - c)) - n / 16.0;
                },
                white);
            break;
        case particle_shape::disk:
            img.fill([&](double x, double y) { return std::hypot(x - c, y - c) - R; }, white);
            break;
        case particle_shape::square:
            img.fill(
                [&](double x, double y) { return std::max(std::abs(x - c), std::abs(y - c)) - R; },
                white);
            break;
        case particle_shape::line:
            img.fill(
                [&](double x, double y) {
                    // Taking a half width off the distance to a segment gives a bar with round
                    // ends, about 5.3 pixels thick at n = 64.
                    return segment(x, y, c - R * 0.9, c, c + R * 0.9, c) - n / 24.0;
                },
                white);
            break;
        case particle_shape::star:
            img.fill(
                [&](double x, double y) {
                    const double a = std::atan2(y - c, x - c), r = std::hypot(x - c, y - c);
                    // Folds the angle into one of five equal sectors, measured from the sector's
                    // middle. atan2 can return down to -pi; the 2.5 pi added keeps fmod's argument
                    // positive, since fmod keeps the sign of its argument.
                    const double k = std::cos(std::fmod(a + pi * 2.5, 2 * pi / 5) - pi / 5);
                    // The high power makes narrow points: the edge is at R in a sector's middle,
                    // where k is 1, and at about 0.49 R between two points, where k is cos 36
                    // degrees.
                    const double edge = R * (0.45 + 0.55 * std::pow(k, 12));
                    return r - edge;
                },
                white);
            break;
        case particle_shape::circle:
            img.fill(
                [&](double x, double y) {
                    // The absolute value turns a disk into an outline, n / 32 to either side of
                    // 0.9 R. At n = 64 it ends at 29.9, still within R.
                    return std::abs(std::hypot(x - c, y - c) - R * 0.9) - n / 32.0;
                },
                white);
            break;
        case particle_shape::ring:
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const double r = std::hypot(x + 0.5 - c, y + 0.5 - c) / R;
                    // Brightest at 0.75 of the radius, fading evenly to nothing at 0.55 and 0.95.
                    img.blend(x, y, white, std::max(0.0, 1 - std::abs(r - 0.75) / 0.2));
                }
            break;
        case particle_shape::sphere:
            radial(1.0, 0.0);
            break;
        case particle_shape::flare:
            radial(3.0, 0.0);
            img.fill(
                [&](double x, double y) {
                    // The smaller of two distances joins both bars into a cross, laid half
                    // transparent over the glow just drawn.
                    return std::min(segment(x, y, c - R, c, c + R, c),
                                    segment(x, y, c, c - R, c, c + R)) -
                           n / 64.0;
                },
                {255, 255, 255, 160});
            break;
        case particle_shape::spark:
            img.fill(
                [&](double x, double y) {
                    double d = 1e9;
                    for (int k = 0; k < 4; ++k) {
                        const double a = k * pi / 4;
                        // Each segment runs through the centre, so four of them make eight rays:
                        // full length along the axes (even k), 0.55 of it on the diagonals.
                        const double len = (k % 2 ? 0.55 : 1.0) * R;
                        d = std::min(d, segment(x, y, c - std::cos(a) * len, c - std::sin(a) * len,
                                                c + std::cos(a) * len, c + std::sin(a) * len));
                    }
                    return d - n / 48.0;
                },
                white);
            break;
        case particle_shape::explosion:
        case particle_shape::cloud:
        case particle_shape::smoke: {
            // The three puffy shapes differ only in how far the outline wanders and how wide the
            // fade is. The edge stays within 0.575 to 0.925 for an explosion and 0.66 to 0.84 for
            // the other two.
            const double bumps = s == particle_shape::explosion ? 0.35 : 0.18;
            const double soft = s == particle_shape::smoke ? 0.6 : 0.25;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const double r = std::hypot(x + 0.5 - c, y + 0.5 - c) / R;
                    // The position is brought to a 64-unit square before the noise is read, so the
                    // outline is the same at any scale: x = 100 of 128 reads the same noise as 50
                    // of 64.
                    const double edge = 0.75 + bumps * noise(x * 64.0 / n, y * 64.0 / n) * 0.5;
                    // Opaque from soft inside the edge inwards, clear from the edge outwards. With
                    // the edge at 0.75 and r = 0.5, a cloud is still solid while smoke is down to
                    // about 0.42.
                    const double a = std::clamp((edge - r) / soft, 0.0, 1.0);
                    img.blend(x, y, white, a);
                }
            break;
        }
        case particle_shape::snow:
            // Six arms with two pairs of side branches each, and a small hub.
            img.fill(
                [&](double x, double y) {
                    double d = std::hypot(x - c, y - c) - R * 0.14;
                    for (int k = 0; k < 6; ++k) {
                        const double a = k * pi / 3, ca = std::cos(a), sa = std::sin(a);
                        d = std::min(d, segment(x, y, c, c, c + ca * R * 0.95, c + sa * R * 0.95));
                        // Branches leave the arm at 45 % and 70 % of R, 45 degrees to either side,
                        // the outer pair shorter. The running minimum joins them all into one
                        // shape.
                        for (double t : {0.45, 0.7}) {
                            const double bx = c + ca * R * t, by = c + sa * R * t;
                            const double len = R * (t < 0.5 ? 0.28 : 0.2);
                            for (double side : {-1.0, 1.0}) {
                                const double b = a + side * pi / 4;
                                d = std::min(d, segment(x, y, bx, by, bx + std::cos(b) * len,
                                                        by + std::sin(b) * len));
                            }
                        }
                    }
                    return d - n / 40.0;
                },
                white);
            break;
        // The enumerator that counts the shapes is no shape itself, so nothing is drawn for it.
        case particle_shape::count:
            break;
    }
    return img;
}

}  // namespace atlas_tool
