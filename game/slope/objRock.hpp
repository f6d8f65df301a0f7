// A rock: one of five rock sprites at a random size. The big rock may reach one and a
// half times its sprite's size; every other rock stays within its sprite's.
#pragma once

#include "game/slope/elements.hpp"

namespace snow {

class objRock : public objParObstacle {
    RT_OBJECT(objRock, objParObstacle)
  public:
    static constexpr double big_factor = 1.5;

    void on_create() override;
    void on_begin_step() override { depth = -y; }
};

}  // namespace snow
