/*
 * Plays a sprite's animation hp times and then destroys itself, moving up by world_vsp each step.
 */
#include "game/slope/objEffect.hpp"

#include "game/globals.hpp"

namespace snow {

void objEffect::on_create() {
    image_speed = 0.5;
    hp = 1;
}

void objEffect::on_step() {
    y -= global().world_vsp;
}

void objEffect::on_animation_end() {
    if (--hp <= 0) destroy();
}

objEffect& create_effect(rt::world& w, double x, double y, double depth, rt::sprite_id sprite,
                         double speed) {
    auto& e = w.create<objEffect>(x, y);
    e.depth = depth;
    e.sprite_index = sprite;
    // Set after creation, so the caller's speed replaces the 0.5 from on_create.
    e.image_speed = speed;
    return e;
}

}  // namespace snow
