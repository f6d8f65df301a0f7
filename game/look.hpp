// The colours the game paints with that are not in a sprite: the snow of the slope, behind
// everything. A shade under the sprites' lit snow, so that the white spray, dust and
// falling flakes show on it and the trail's grey-green reads as carved.
#pragma once

#include "runtime/gfx/canvas.hpp"

namespace snow {

inline constexpr rt::gfx::color slope_snow{234, 241, 248};

}  // namespace snow
