// The day's slope. The ordinary spawner draws once a frame, so where things stand there
// depends on how fast the rider went; the day's slope must be the same for everyone. It
// runs the same rows at fixed steps of distance instead (one step a frame at the rider's
// starting speed), and before each kind's turn at each step reseeds the day's generator
// from the date, the step and the kind: whatever a rider did before, a kind's draws at a
// step, and the placement draws of what it places, are always the same numbers.
#pragma once

#include <cstdint>

#include "runtime/core/world.hpp"

namespace snow {

class daily_spawner {
  public:
    static constexpr double step = 9;  // pixels of distance; the rider's starting speed
    // A run starts: the first step is at distance 0.
    void restart(std::uint64_t day_seed);
    // Every step up to world_y not yet taken, oldest first; steps more than a screen
    // behind (a distance set by hand) are passed over, as nothing they place could show.
    // What a step places stands where the slope has taken what was placed at its distance:
    // the controller steps before the rider, so the elements scroll by this frame's speed
    // and the distance by the last one's (world_vsp as the controller sees it), and
    // y + world_y + world_vsp is what stays the same for a thing on the slope.
    void run(rt::world& w, double world_y, double world_vsp);

  private:
    std::uint64_t day_seed_ = 0;
    std::int64_t next_step_ = 0;
};

}  // namespace snow
