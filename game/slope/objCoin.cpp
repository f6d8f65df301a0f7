#include "game/slope/objCoin.hpp"

#include "game/assets.hpp"
#include "game/slope/obstacles.hpp"

namespace snow {

void objCoin::on_create() {
    sprite_index = assets().sprCoin;
    // A box of twice the coin's size, centred on it, must be clear of every obstacle's
    // bounding box. Obstacles placed later beside a coin leave it be.
    const double cw = sprite_width(), ch = sprite_height();
    if (obstacle_in_rectangle(w(), x - cw, y - ch, x + cw, y + ch, this)) destroy();
}

}  // namespace snow
