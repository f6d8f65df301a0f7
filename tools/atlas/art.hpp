// Placeholder art until the real art lands: every sprite frame as a tidy rounded shape in a
// colour of its own, with the sprite's initials, the frame number, a marker that moves
// from frame to frame and a cross on the origin. And the built-in particle shapes.
#pragma once

#include "fonts.hpp"
#include "image.hpp"
#include "runtime/core/sprites.hpp"
#include "runtime/gfx/atlas.hpp"

namespace atlas_tool {

// The frame at `scale` pixels per logical pixel. font may be closed (no lettering then).
image placeholder_frame(const rt::sprite_def& def, int frame, int scale, const ttf& font);

// White with alpha, particle_shape_size x scale pixels square.
image shape_image(rt::gfx::particle_shape s, int scale);

}  // namespace atlas_tool
