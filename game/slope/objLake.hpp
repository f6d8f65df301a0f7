// A frozen lake: a shadowless obstacle that lies flat under everything else on the
// slope. Its ice shimmers, also while paused, and stops once the run is over.
#pragma once

#include "game/globals.hpp"
#include "game/slope/elements.hpp"
#include "runtime/core/instance_pool.hpp"

namespace snow {

class objLake : public objParObstacleNoShadow {
    RT_OBJECT(objLake, objParObstacleNoShadow)
    RT_POOLED(objLake, 0)  // sized from its row of slope_kinds
  public:
    void on_begin_step() override { image_speed = global().game_over ? 0 : 1; }

  protected:
    rt::sprite_id placed_sprite() const override;
    void on_placed() override;
};

}  // namespace snow
