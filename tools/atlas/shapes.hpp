// The built-in particle shapes, white with alpha.
#pragma once

#include "image.hpp"
#include "runtime/gfx/atlas.hpp"

namespace atlas_tool {

// particle_shape_size x scale pixels square.
image shape_image(rt::gfx::particle_shape s, int scale);

}  // namespace atlas_tool
