// A coin on the slope: a shadowed slope element that is not an obstacle. It scrolls and
// leaves through its element base; touched by the rider, it is collected. Placed too close to an
// obstacle, it removes itself at once, so no coin is ever shown inside a tree.
#pragma once

#include "game/slope/elements.hpp"
#include "runtime/core/instance_pool.hpp"

namespace snow {

class objCoin : public ParElement {
    RT_OBJECT(objCoin, ParElement)
    RT_POOLED(objCoin, 0)  // sized from its row of slope_kinds
  public:
    static constexpr int points = 5;  // the run's score for each coin

    void on_create() override;
    // One more coin for the run and the wallet, a sparkle, the sound and "+5".
    void on_rider_touch(rider_contact& rider) override;
};

}  // namespace snow
