// A one-shot animated effect, such as the sparkle of a coin picked up: it plays its
// sprite's animation hp times and goes. It moves up with the slope meanwhile, so the
// sparkle stays where the coin lay.
#pragma once

#include "game/game_object.hpp"
#include "runtime/core/instance_pool.hpp"

namespace snow {

class objEffect : public GameObject {
    RT_OBJECT(objEffect, GameObject)
    RT_POOLED(objEffect, 32)
    RT_FIELDS(hp)
  public:
    int hp = 1;  // passes of the animation still to play

    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
};

// Makes an effect at (x, y) at the given depth, playing `sprite` at `speed` times the
// sprite's own animation speed.
objEffect& create_effect(rt::world& w, double x, double y, double depth, rt::sprite_id sprite,
                         double speed);

}  // namespace snow
