/*
 * Works out window sizes and converts points between the window and the interface layer, with no
 * state of its own. Both conversions take the picture's area from the same letterbox call, so they
 * undo each other as long as they get the same metrics and shape.
 */
#include "runtime/platform/window_fit.hpp"

#include <algorithm>
#include <cmath>

namespace rt::platform {

using gfx::fit_scale;
using gfx::letterbox;
using gfx::letterbox_rect;

int portrait_width(int display_w, int display_h, int height) {
    // An unknown display counts as 9:16, so a height of 800 gives 450.
    if (display_w <= 0 || display_h <= 0) return height * 9 / 16;
    const double shorter = std::min(display_w, display_h), longer = std::max(display_w, display_h);
    return static_cast<int>(std::lround(height * shorter / longer));
}

int_size window_for(int logical_w, int logical_h, int usable_w, int usable_h, double scale) {
    logical_w = std::max(logical_w, 1);
    logical_h = std::max(logical_h, 1);
    // Each side is rounded by itself and kept at 1 or more, so a tiny factor never yields an empty
    // window.
    auto sized = [&](double f) {
        return int_size{std::max(1, static_cast<int>(std::lround(logical_w * f))),
                        std::max(1, static_cast<int>(std::lround(logical_h * f)))};
    };
    const bool known = usable_w > 0 && usable_h > 0;
    // The largest window of the picture's shape the monitor can show.
    const double whole = known ? fit_scale(usable_w, usable_h, logical_w, logical_h) : 0;
    if (scale > 0) return sized(known ? std::min(scale, whole) : scale);
    if (!known) return sized(1);
    // The room left for the window: a margin for the title bar and the desktop's panels.
    const double room = 0.9 * whole;
    // Below 1 the half steps would round down to 0.5 or 0, so the exact factor is used: 450 x 800
    // on a usable height of 700 gives 0.7875, a window of 354 x 630.
    if (room < 1) return sized(room);
    // For 450 x 800 on 3840 x 2160, whole is 2.7 and room 2.43, which steps down to 2: a 900 x
    // 1600 window.
    return sized(std::floor(room * 2) / 2);
}

void window_to_gui(const window_metrics& m, const picture_shape& s, double px, double py,
                   double& gx, double& gy) {
    const letterbox_rect a = letterbox(m.dw, m.dh, s.target_w, s.target_h);
    // Window points to drawable pixels, then through the picture's area.
    const double dx = px * m.dw / std::max(m.win_w, 1);
    const double dy = py * m.dh / std::max(m.win_h, 1);
    gx = (dx - a.x) * s.gui_w / a.w;
    gy = (dy - a.y) * s.gui_h / a.h;
}

void gui_to_window(const window_metrics& m, const picture_shape& s, double gx, double gy,
                   double& px, double& py) {
    const letterbox_rect a = letterbox(m.dw, m.dh, s.target_w, s.target_h);
    // The steps of window_to_gui in reverse: out of the picture's area first, then drawable pixels
    // to window points.
    const double dx = gx * a.w / s.gui_w + a.x;
    const double dy = gy * a.h / s.gui_h + a.y;
    px = dx * m.win_w / std::max(m.dw, 1);
    py = dy * m.win_h / std::max(m.dh, 1);
}

picture_shape picture_of(double target_w, double target_h, const rt::world* w) {
    picture_shape s;
    s.target_w = target_w;
    s.target_h = target_h;
    if (w) {
        s.gui_w = w->gui_w;
        s.gui_h = w->gui_h;
    }
    return s;
}

}  // namespace rt::platform
