// A deer crossing the slope sideways, from one side of the view to the other, with a
// step sound every 15 frames. It edges up or down when an obstacle lies ahead on its
// row. Half of them start right of the view and run left, mirrored.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "game/slope/elements.hpp"
#include "game/slope/slope_roster.hpp"
#include "runtime/core/instance_pool.hpp"

namespace snow {

class objDeer : public objParObstacleNoShadow {
    RT_OBJECT(objDeer, objParObstacleNoShadow)
    RT_POOLED(objDeer, 0)  // sized from its row of slope_kinds
    RT_FIELDS(hsp, step_timer)
  public:
    int hsp = 3;         // pixels per frame, 3 to 5; negative running left
    int step_timer = 0;  // frames since the last step sound

    static constexpr int step_frames = 15;
    static constexpr double nudge = 0.2;         // of hsp, per frame
    static constexpr double look_ahead = 800;    // pixels, to the right whichever way it runs
    static constexpr double look_half_row = 30;  // the look-ahead's half height
    static constexpr double gone_beyond = 301;   // past the room's right edge

    void on_begin_step() override { depth = -y; }
    void on_end_step() override;
    // Across by hsp, and a nudge up or down for each family ahead.
    double own_drift() const override { return std::abs(hsp) * std::max(1.0, 2 * nudge); }

  protected:
    rt::sprite_id placed_sprite() const override;
    void on_placed() override;

  private:
    void edge_around(slope_roster::group family);
};

}  // namespace snow
