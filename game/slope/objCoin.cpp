#include "game/slope/objCoin.hpp"

#include "game/assets.hpp"
#include "game/audio/comfort.hpp"
#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/game_context.hpp"
#include "game/slope/oBonusText.hpp"
#include "game/slope/objEffect.hpp"
#include "game/slope/obstacles.hpp"

namespace snow {

void objCoin::on_create() {
    sprite_index = assets().sprCoin;
    // A box of twice the coin's size, centred on it, must be clear of every obstacle's
    // bounding box. Obstacles placed later beside a coin leave it be.
    const double cw = sprite_width(), ch = sprite_height();
    if (obstacle_in_rectangle(w(), x - cw, y - ch, x + cw, y + ch, this)) destroy();
}

void objCoin::on_rider_touch(rider_contact&) {
    Globals& g = global();
    ++g.coins;
    ++g.total_coins;
    ++g.coins_collected;
    // The sparkle is drawn in front of the coin it replaces.
    objEffect& sparkle = create_effect(w(), x, y, -y, assets().sprCoinPickup, 1);
    sparkle.depth = depth - 100;
    g.score += points;
    destroy();
    scr_play_sfx(*this, ctx().sounds.sndCoin);  // heard from where the coin lay
    vibrate(ctx(), pulse::coin);
    create_bonus_text(w(), x, y, points);
}

}  // namespace snow
