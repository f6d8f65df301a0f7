// A rock: one of five rock sprites at a random size. The big rock may reach one and a
// half times its sprite's size; every other rock stays within its sprite's.
#pragma once

#include "game/slope/elements.hpp"
#include "runtime/core/instance_pool.hpp"

namespace snow {

class objRock : public objParObstacle {
    RT_OBJECT(objRock, objParObstacle)
    RT_POOLED(objRock, 0)  // sized from its row of slope_kinds
  public:
    static constexpr double big_factor = 1.5;

    void on_begin_step() override { depth = -y; }

  protected:
    rt::sprite_id placed_sprite() const override;
    void on_placed() override;
};

}  // namespace snow
