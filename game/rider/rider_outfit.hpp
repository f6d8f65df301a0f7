// The rider's outfit: which sprite of each of the seven layers it wears in each pose,
// chosen once from the saved outfit when the rider is created, and the drawing of the
// layers bottom to top. The drop shadows draw the same layers through draw_rider_layers.
#pragma once

#include "game/outfit/outfit_sprites.hpp"
#include "runtime/gfx/canvas.hpp"

namespace snow {

class objPlayer;
struct kelsave_state;

// The variant of each category that a saved index selects: the index itself (the pants:
// index mod npants), variant 0 for one the rider's table lacks.
int rider_variant(outfit_category c, int saved_index);

// The saved index of every category (C + "_index", default 0), in one batch.
std::array<int, outfit_category_count> read_outfit_indices(kelsave_state& save);

// Where and how the layers go: the position, scale, turn and opacity of every layer.
struct layer_placement {
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    double angle = 0;  // degrees counter-clockwise about the rider's origin
    double alpha = 1;
    // Another pose and frame than the rider's own (the ghost's): an objPlayer::pose_kind
    // and a frame of that pose; the rider's own when negative.
    int pose = -1;
    double frame = -1;
};

// The seven layers of the rider's current pose, with its current frame, bottom to top:
// board, boots, pants, (flames, when `fire` and the pants index is npants or more),
// body, gloves, character, head.
void draw_rider_layers(rt::gfx::canvas& c, const objPlayer& rider, const layer_placement& at,
                       bool fire);

}  // namespace snow
