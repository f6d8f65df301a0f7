// A short series of jolts of the view. Each jolt moves the view by a fixed distance in a
// direction at least a quarter turn away from the last; the shaker never moves the view
// back: the camera eases it toward the rider again, which turns each jolt into a jerk
// that settles. Several shakers add up.
#pragma once

#include "game/game_object.hpp"
#include "runtime/core/instance_pool.hpp"

namespace snow {

class objShake : public GameObject {
    RT_OBJECT(objShake, GameObject)
    // A crash starts one; a handful at once is plenty.
    RT_POOLED(objShake, 8)
    RT_FIELDS(amount, intensity, angle, delay_max, delay)
  public:
    int amount = 5;        // jolts still to come
    double intensity = 2;  // length of each jolt, pixels
    double angle = 0;      // direction of the next jolt, degrees counter-clockwise
    int delay_max = 3;     // frames from one jolt to the next
    int delay = 1;         // frames until the next jolt

    void on_create() override;
    void on_end_step() override;
    void on_draw(rt::gfx::canvas&) override {}
};

// Starts amount jolts of intensity pixels, one every delay frames; the first comes in
// the end step of the frame it is called in. None while the screen motion is reduced.
void screen_shake(rt::world& w, int amount, double intensity, int delay);

}  // namespace snow
