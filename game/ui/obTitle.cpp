/*
 * Sets the title's scale from the current view width, at creation and again every begin step.
 */
#include "game/ui/obTitle.hpp"

#include <algorithm>

#include "game/assets.hpp"
#include "game/ui/daily_check.hpp"

namespace snow {

void obTitle::on_create() {
    title_daily_check(w());
    ObjButton::on_create();
    sprite_index = assets().sprTitle;
    fit_view();
}

void obTitle::fit_view() {
    if (!w().sprites().valid(sprite_index)) return;
    const double full = w().sprites().get(sprite_index).width;
    // A title 400 wide in a view 320 wide gets (320 - 24) / 400 = 0.74.
    const double scale = std::clamp((w().view.w - 2 * margin) / full, 0.0, 1.0);
    image_xscale = image_yscale = scale;
}

}  // namespace snow
