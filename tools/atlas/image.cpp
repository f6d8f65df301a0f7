// Drawing into plain RGBA images.
#include "image.hpp"

#include <algorithm>
#include <cmath>

namespace atlas_tool {

void image::blend(int x, int y, rgba c, double coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const double sa = std::clamp(coverage, 0.0, 1.0) * c.a / 255.0;
    // Beyond this return sa is above 0, and so is oa, which ch divides by.
    if (sa <= 0) return;
    rgba& d = at(x, y);
    const double da = d.a / 255.0;
    // Alpha is straight, so the weighted colours are divided by the resulting alpha: over a clear
    // pixel c keeps its full colour and only alpha carries the coverage.
    const double oa = sa + da * (1 - sa);
    const auto ch = [&](std::uint8_t s, std::uint8_t dd) {
        return static_cast<std::uint8_t>(std::lround((s * sa + dd * da * (1 - sa)) / oa));
    };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b),
         static_cast<std::uint8_t>(std::lround(oa * 255))};
}

void image::fill(const std::function<double(double, double)>& dist, rgba c) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = dist(x + 0.5, y + 0.5);
            // Coverage falls from 1 at d = -0.5 to 0 at d = 0.5, so a pixel centred on the edge
            // gets half; dist must measure in pixels.
            if (d < 0.5) blend(x, y, c, 0.5 - d);
        }
}

void image::blit(const image& src, int x, int y) {
    // Overwrites alpha too, so clear source pixels erase what was there; whatever falls outside is
    // skipped.
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < w && y + j < h) at(x + i, y + j) = src.at(i, j);
}

double rounded_box(double px, double py, double x0, double y0, double x1, double y1, double r) {
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Measures to a box shrunk by r, then takes r off, which rounds the corners. For 0..10 square
    // and r = 2, hx = 3: the point (10, 5) gives 2 + 0 - 2 = 0, the centre 0 - 3 - 2 = -5.
    const double hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    const double qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

rgba hsv(double h, double s, double v, std::uint8_t a) {
    // Hue counts in turns, so 1.0 wraps to red like 0; 0.5 becomes 3, the start of sector 3, cyan.
    h = std::fmod(h, 1.0) * 6;
    const int i = static_cast<int>(h);
    // Within a sector p is the lowest channel, q falls from v to p and t rises from p to v.
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (i) {
        case 1:
            r = q;
            g = v;
            b = p;
            break;
        case 2:
            r = p;
            g = v;
            b = t;
            break;
        case 3:
            r = p;
            g = q;
            b = v;
            break;
        case 4:
            r = t;
            g = p;
            b = v;
            break;
        case 5:
            r = v;
            g = p;
            b = q;
            break;
        default:
            break;
    }
    const auto c = [](double x) { return static_cast<std::uint8_t>(std::lround(x * 255)); };
    return {c(r), c(g), c(b), a};
}

}  // namespace atlas_tool
