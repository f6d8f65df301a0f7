/*
 * Draws a snowman as layers of one sprite, from two random choices made once at placement. The
 * animation is held at frame 0, as the frames are parts and not steps of a movement.
 */
#include "game/slope/objSnowman.hpp"

#include <cmath>

#include "game/assets.hpp"
#include "game/game_context.hpp"

namespace snow {

rt::sprite_id objSnowman::placed_sprite() const {
    return assets().sprSnowman;
}

void objSnowman::on_placed() {
    image_speed = 0;
    image_index = 0;
    image_xscale = image_yscale = 1;
    rt::random_generator& rng = ctx().slope_random(w());
    // The draw is itself the frame number: 0 leaves the head off, 1 or 2 picks one.
    head = static_cast<int>(rng.irandom(2));
    scarf = static_cast<int>(rng.irandom(1));
}

void objSnowman::on_begin_step() {
    depth = -y;
    image_index = 0;
}

void objSnowman::on_draw(rt::gfx::canvas& c) {
    const double px = std::floor(x), py = std::floor(y);
    auto frame = [&](int f) { c.sprite(sprite_index, f, px, py, 1, 1, 0, rt::gfx::c_white, 1); };
    frame(0);
    if (head > 0) frame(head);
    if (scarf > 0) frame(scarf_frame);
}

}  // namespace snow
