// Window geometry for the desktop: the portrait view's shape for a display, the window
// size that shows it comfortably on a monitor, and the mapping between window points and
// the interface layer through the letterboxed picture (rt::gfx::letterbox, which the
// renderer draws by). Plain arithmetic, no SDL: the headless sim sizes its surface here
// too, and every backend maps pointers the same way.
#pragma once

#include "runtime/core/world.hpp"
#include "runtime/gfx/letterbox.hpp"
#include "runtime/platform/app.hpp"

namespace rt::platform {

struct int_size {
    int w = 0, h = 0;
    bool operator==(const int_size&) const = default;
};

// The game's view is `height` pixels high and as wide as the display's short side over
// its long side allows, rounded: 450 for 1080 x 1920 and for a 1920 x 1080 monitor alike.
int portrait_width(int display_w, int display_h, int height = 800);

// The window for a logical picture of logical_w x logical_h on a monitor whose usable
// area is usable_w x usable_h. scale > 0 is used as given while the window fits the
// usable area; past it the window is the largest of the picture's shape that fits. With
// no scale the picture grows in half steps (1, 1.5, 2, ...) while it stays within 90% of
// the usable area, so a 4K monitor gets a window twice the size; on a monitor too small
// for scale 1 it shrinks to fit exactly that 90%. An unknown usable area (0) limits
// nothing.
int_size window_for(int logical_w, int logical_h, int usable_w, int usable_h, double scale = 0);

// Window points <-> interface coordinates. The window is win_w x win_h points and its
// drawable dw x dh pixels (more on HiDPI screens). Points over the bars map outside
// 0..gui_w x 0..gui_h; nothing is clamped.
struct window_metrics {
    int win_w = 450, win_h = 800;
    int dw = 450, dh = 800;
};
void window_to_gui(const window_metrics& m, const picture_shape& s, double px, double py,
                   double& gx, double& gy);
void gui_to_window(const window_metrics& m, const picture_shape& s, double gx, double gy,
                   double& px, double& py);

// The shape of a logical picture of target_w x target_h whose interface layer is the
// world's (the default size while there is no world yet).
picture_shape picture_of(double target_w, double target_h, const rt::world* w);

}  // namespace rt::platform
