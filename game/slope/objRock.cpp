/*
 * Picks a rock's look at placement: one of five sprites, then a random scale shared by both axes.
 */
#include "game/slope/objRock.hpp"

#include "game/assets.hpp"
#include "game/game_context.hpp"

namespace snow {

rt::sprite_id objRock::placed_sprite() const {
    return assets().sprRock[0];
}

void objRock::on_placed() {
    const game_assets& a = assets();
    rt::random_generator& rng = ctx().slope_random(w());
    const rt::sprite_id rocks[] = {a.sprRock[0], a.sprRock[1], a.sprRock[2], a.sprRock[3],
                                   a.sprRockBig};
    sprite_index = rocks[rng.irandom(4)];
    double scale = 0.25 + rng.random(0.75);
    // A draw of 0.8 stays 0.8 for the other rocks but becomes 1.2 here.
    if (sprite_index == a.sprRockBig) scale *= big_factor;
    image_xscale = image_yscale = scale;
}

}  // namespace snow
