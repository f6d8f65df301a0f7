#include "game/slope/objLake.hpp"

#include "game/assets.hpp"
#include "game/depths.hpp"

namespace snow {

void objLake::on_create() {
    sprite_index = assets().sprLake;
    depth = depths::lake;  // and never changes
    objParObstacleNoShadow::on_create();
    if (!alive()) return;
    image_xscale = image_yscale = 0.5 + w().random.random(0.5);
}

}  // namespace snow
