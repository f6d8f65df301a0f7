/*
 * Compares the letterbox scale with the 2x limit, inclusive: a 450 x 800 picture on 900 x 1600
 * still passes.
 */
#include "app/desktop/atlas_choice.hpp"

#include "runtime/gfx/letterbox.hpp"

namespace snow::desktop {

bool atlas_2x_serves(int drawable_w, int drawable_h, int logical_w, int logical_h) {
    if (drawable_w <= 0 || drawable_h <= 0) return true;
    return rt::gfx::letterbox(drawable_w, drawable_h, logical_w, logical_h).scale <=
           atlas_2x_largest_scale;
}

}  // namespace snow::desktop
