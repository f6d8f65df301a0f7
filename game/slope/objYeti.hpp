// The yeti by its fire: it stands where it was placed and keeps its fire sound going
// without a break, louder the nearer the rider comes.
#pragma once

#include "game/slope/elements.hpp"
#include "runtime/core/instance_pool.hpp"

namespace snow {

class objYeti : public objParObstacle {
    RT_OBJECT(objYeti, objParObstacle)
    RT_POOLED(objYeti, 0)  // sized from its row of slope_kinds
    RT_FIELDS(soundvolume, sndfire, fire_gain)
  public:
    double soundvolume = 1;  // per-call volume of the fire
    int sndfire = 0;         // voice of the fire it started last; 0 = none
    double fire_gain = 0;    // the gain it last gave that voice, for the dump

    void on_begin_step() override;

  protected:
    rt::sprite_id placed_sprite() const override;
    void on_placed() override;

  private:
    // Starts the fire when asked to or when none plays, then sets its gain by distance;
    // nothing when effects or the master are off.
    void tend_fire(bool start_anyway);
};

}  // namespace snow
