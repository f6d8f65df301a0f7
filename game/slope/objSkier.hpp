// A skier crossing the slope diagonally, downhill and sideways, with a sliding sound
// and a spray of snow of its own. It slows its descent when obstacles lie on its path
// ahead. Half of them start right of the view and ski left.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "game/slope/elements.hpp"
#include "game/slope/skier_spray.hpp"
#include "runtime/core/instance_pool.hpp"

namespace snow {

class objSkier : public objParObstacleNoShadow {
    RT_OBJECT(objSkier, objParObstacleNoShadow)
    RT_POOLED(objSkier, 0)  // sized from its row of slope_kinds
    RT_FIELDS(hsp, vsp)
  public:
    int hsp = 5;  // pixels per frame: +5 right, -5 left
    int vsp = 3;  // downhill, on the slope

    static constexpr double look_ahead = 300;   // pixels along its path
    static constexpr double slow_down = 0.25;   // of vsp, for each family ahead
    static constexpr double gone_beyond = 301;  // past the room's right edge
    static constexpr double spray_above = 15;   // where the spray leaves the skis

    void on_begin_step() override { depth = -y; }
    void on_end_step() override;
    void on_clean_up() override;
    // Across by hsp; down by vsp, and back by a part of it for each family ahead.
    double own_drift() const override {
        return std::max<double>(std::abs(hsp), std::abs(vsp) * (1 + 2 * slow_down));
    }

    const skier_spray* spray() const { return spray_; }

  protected:
    rt::sprite_id placed_sprite() const override;
    void on_placed() override;

  private:
    void slow_for_obstacles_ahead();

    skier_spray* spray_ = nullptr;  // lent by the game's pool while it lives
};

}  // namespace snow
