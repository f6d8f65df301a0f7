// The view's size: 800 pixels high, as wide as the display's shape allows, portrait on
// any display, so no display is letterboxed. The interface layer, the render surface and
// (where there is one) the window take the same size, so interface coordinates are view
// coordinates.
#pragma once

#include "runtime/core/world.hpp"

namespace snow {

struct view_size {
    double aspect_ratio = 0;  // short side over long side, at most 1
    int ideal_width = 0;
    int ideal_height = 0;
};

inline constexpr int ideal_height = 800;
// Menu rooms are laid out on an area this wide, centred in the view.
inline constexpr double design_width = 600;

// The size for a display of display_w x display_h; a forced ratio other than -1 stands
// in for the display's height over width. A display with a zero or negative side, or a
// forced ratio that is not above 0, reads as 16 : 9 rather than dividing by zero.
view_size ideal_view_size(int display_w, int display_h, double force_ratio = -1);

// Sets the view, the interface layer, the render surface and the window to the size.
// The view keeps its position; the window is centred by the caller later.
void apply_view_size(rt::world& w, const view_size& s);

}  // namespace snow
