// The slope spawner: every frame, from the run's distance alone, it decides whether to
// place one more of each kind of slope object below the screen (deer and skiers beside
// the view). New kinds join as the distance grows; caps bound how many live at once.
// It keeps no state: a distance that stands still keeps its remainders, so only the
// random draws change from frame to frame.
#pragma once

#include "runtime/core/world.hpp"

namespace snow {

// One frame of spawning for the distance world_y (pixels).
void run_spawner(rt::world& w, double world_y);

}  // namespace snow
