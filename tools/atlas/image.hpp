// A plain RGBA image (straight alpha) and the few drawing operations the placeholder art
// needs: shapes given by a signed distance, composited with anti-aliased edges.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace atlas_tool {

struct rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct image {
    int w = 0, h = 0;
    std::vector<rgba> px;

    image() = default;
    image(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height) {}
    rgba& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    const rgba& at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }

    // Source-over of colour c with coverage (0..1) at one pixel.
    void blend(int x, int y, rgba c, double coverage);
    // Fills where dist(px, py) < 0 (pixel centres), with a one-pixel soft edge.
    void fill(const std::function<double(double, double)>& dist, rgba c);
    // Copies src with its top-left at (x, y).
    void blit(const image& src, int x, int y);
};

// Signed distance to a rounded rectangle (negative inside).
double rounded_box(double px, double py, double x0, double y0, double x1, double y1, double r);

rgba hsv(double h, double s, double v, std::uint8_t a = 255);

}  // namespace atlas_tool
