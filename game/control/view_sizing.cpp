#include "game/control/view_sizing.hpp"

#include <algorithm>
#include <cmath>

namespace snow {

view_size ideal_view_size(int display_w, int display_h, double force_ratio) {
    view_size s;
    // A display with no area reads as 16 : 9, as the platform's own sizing reads it.
    double ratio = 16.0 / 9.0;
    if (display_w > 0 && display_h > 0) ratio = double(display_h) / display_w;
    if (force_ratio != -1) ratio = force_ratio;
    // A landscape display gives its height over its width: the view is portrait either way.
    if (ratio > 1) ratio = 1 / ratio;
    // A forced ratio of 0 or below, or one that is not a number, has no shape to follow.
    if (!(ratio > 0)) ratio = 9.0 / 16.0;
    s.aspect_ratio = ratio;
    // At least a pixel: a forced ratio near 0 would round to an empty view.
    s.ideal_width = std::max(1, static_cast<int>(std::lround(ideal_height * ratio)));
    s.ideal_height = ideal_height;
    return s;
}

void apply_view_size(rt::world& w, const view_size& s) {
    w.view.w = s.ideal_width;
    w.view.h = s.ideal_height;
    w.surface_w = s.ideal_width;
    w.surface_h = s.ideal_height;
    w.gui_w = s.ideal_width;
    w.gui_h = s.ideal_height;
    w.window_w = s.ideal_width;
    w.window_h = s.ideal_height;
}

}  // namespace snow
