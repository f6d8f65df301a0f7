/*
 * Scales by the tighter of the two side ratios, then halves the leftover pixels into bars.
 */
#include "runtime/gfx/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace rt::gfx {

double fit_scale(double outer_w, double outer_h, double inner_w, double inner_h) {
    // Negated, so that a NaN side gives 0 too.
    if (!(outer_w > 0) || !(outer_h > 0)) return 0;
    return std::min(outer_w / std::max(inner_w, 1.0), outer_h / std::max(inner_h, 1.0));
}

letterbox_rect letterbox(int area_w, int area_h, double picture_w, double picture_h) {
    const double pw = std::max(picture_w, 1.0), ph = std::max(picture_h, 1.0);
    letterbox_rect r;
    // A 1000x800 picture in 1920x1080: min(1.92, 1.35) = 1.35, so 1350x1080 at x 285, y 0.
    r.scale = fit_scale(area_w, area_h, pw, ph);
    r.w = std::max(1, static_cast<int>(std::lround(pw * r.scale)));
    r.h = std::max(1, static_cast<int>(std::lround(ph * r.scale)));
    r.x = (area_w - r.w) / 2;
    r.y = (area_h - r.h) / 2;
    return r;
}

}  // namespace rt::gfx
