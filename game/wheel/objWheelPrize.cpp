/*
 * Plays the pop-up of one won item. show_prize creates it and picks its picture, on_create starts
 * it at size zero with a target of one, and each step places it on the wheel and moves the scale
 * toward the target. The alarm only turns the target to zero; the steps after it do the shrinking
 * and end the object.
 */
#include "game/wheel/objWheelPrize.hpp"

#include "game/assets.hpp"
#include "game/util/motion.hpp"
#include "game/wheel/objWheel.hpp"

namespace snow {

void objWheelPrize::on_create() {
    image_speed = 0;
    scale = 0;
    scale_target = 1;
    image_xscale = image_yscale = 0;
    alarm[0] = hold_frames;
}

void objWheelPrize::on_alarm(int k) {
    if (k == 0) scale_target = 0;
}

void objWheelPrize::on_step() {
    if (const objWheel* wheel = w().first<objWheel>()) {
        x = wheel->x;
        y = wheel->y;
    }
    scale = approach(scale, scale_target, grow_step);
    image_xscale = image_yscale = scale;
    // Tested after the approach, because the scale also starts at 0: the first step has already
    // raised it by then.
    if (scale == 0) destroy();
}

void objWheelPrize::on_draw(rt::gfx::canvas& c) {
    c.sprite(sprite_index, image_index, x, y, 2 * image_xscale, 2 * image_yscale, 0, image_blend,
             image_alpha);
    if (special_pants)
        c.sprite(assets().sprPlayerWheelPantsFire, 0, x, y, image_xscale, image_yscale, 0,
                 image_blend, image_alpha);
}

objWheelPrize& show_prize(objWheel& wheel, outfit_category c, int item) {
    // Made far outside the view: it shows nothing until its first step puts it on the
    // wheel, and then at the size of that step.
    auto& p = wheel.w().create<objWheelPrize>(-10000, -10000);
    p.depth = wheel.depth - objWheelPrize::depth_in_front;
    p.sprite_index = wheel.assets().wheel_pictures[static_cast<size_t>(category_index(c))];
    const item_picture pic = picture_of(c, item);
    p.image_index = pic.frame;
    p.special_pants = pic.fire;
    return p;
}

}  // namespace snow
