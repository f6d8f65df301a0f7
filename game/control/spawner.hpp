// The slope spawner: every frame, from the run's distance alone, it decides whether to
// place one more of each kind of slope object below the screen (deer and skiers beside
// the view). New kinds join as the distance grows; caps bound how many live at once.
// It keeps no state: a distance that stands still keeps its remainders, so only the
// random draws change from frame to frame.
#pragma once

#include "runtime/core/random.hpp"
#include "runtime/core/world.hpp"

namespace snow {

struct slope_kind;

// One frame of spawning for the distance world_y (pixels).
void run_spawner(rt::world& w, double world_y);

// One kind's turn for the distance `at`, drawing from rng; what it places stands
// `behind` pixels higher, where the slope has moved since that distance.
void spawn_kind(rt::world& w, const slope_kind& r, double at, rt::random_generator& rng,
                double behind = 0);

}  // namespace snow
