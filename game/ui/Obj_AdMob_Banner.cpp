/*
 * Creates the banner once, then on each step checks the display height and chooses between hiding
 * and showing.
 */
#include "game/ui/Obj_AdMob_Banner.hpp"

#include "game/game_context.hpp"
#include "game/ui/objLevelEnd.hpp"

namespace snow {

void Obj_AdMob_Banner::on_create() {
    size = 6;
    bottom = 1;
    displayHeight = w().display_h;
    ctx().ads->banner_create(size, bottom == 1);
}

void Obj_AdMob_Banner::on_step() {
    rt::ad_service& ads = *ctx().ads;
    if (w().display_h != displayHeight) {
        // Done before the choice below, so a banner remade during a ride is hidden in the same
        // step.
        ads.banner_remove();
        ads.banner_create(size, bottom == 1);
        displayHeight = w().display_h;
    }
    const bool riding =
        w().current_room() == assets().rm_mountain && w().instance_number<objLevelEnd>() == 0;
    if (riding)
        ads.banner_hide();
    else
        ads.banner_show();
}

}  // namespace snow
