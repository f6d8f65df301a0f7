/*
 * Gives each lake its sprite, a fixed depth and one random scale, from 0.5 up to 1, for both axes.
 */
#include "game/slope/objLake.hpp"

#include "game/assets.hpp"
#include "game/depths.hpp"
#include "game/game_context.hpp"

namespace snow {

rt::sprite_id objLake::placed_sprite() const {
    return assets().sprLake;
}

void objLake::on_placed() {
    depth = depths::lake;  // and never changes
    image_xscale = image_yscale = 0.5 + ctx().slope_random(w()).random(0.5);
}

}  // namespace snow
