// A coin on the slope: a shadowed slope element that is not an obstacle. It scrolls and
// leaves through its element base; the rider collects it. Placed too close to an
// obstacle, it removes itself at once, so no coin is ever shown inside a tree.
#pragma once

#include "game/slope/elements.hpp"
#include "runtime/core/instance_pool.hpp"

namespace snow {

class objCoin : public ParElement {
    RT_OBJECT(objCoin, ParElement)
    // Up to 20 on the slope, and a few more removed at once beside obstacles.
    RT_POOLED(objCoin, 24)
  public:
    void on_create() override;
};

}  // namespace snow
