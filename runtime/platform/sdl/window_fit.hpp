// Window geometry for the desktop: the portrait view's shape for a display, the window
// size that shows it comfortably on a monitor, and the mapping between window points and
// the interface layer through the letterboxed picture. Plain arithmetic, no SDL, so the
// rules are tested on their own.
#pragma once

#include "runtime/platform/app.hpp"

namespace rt::platform {

struct int_size {
    int w = 0, h = 0;
    bool operator==(const int_size&) const = default;
};

struct int_rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const int_rect&) const = default;
};

// The game's view is `height` pixels high and as wide as the display's short side over
// its long side allows, rounded: 450 for 1080 x 1920 and for a 1920 x 1080 monitor alike.
int portrait_width(int display_w, int display_h, int height = 800);

// The window for a logical picture of logical_w x logical_h on a monitor whose usable
// area is usable_w x usable_h. scale > 0 is used as given. Otherwise the picture grows in
// half steps (1, 1.5, 2, ...) while it stays within 90% of the usable area, so a 4K
// monitor gets a window twice the size; on a monitor too small for scale 1 it shrinks to
// fit exactly that 90%.
int_size window_for(int logical_w, int logical_h, int usable_w, int usable_h, double scale = 0);

// Where the picture lies in a drawable of drawable_w x drawable_h pixels: scaled to fit,
// centred, bars on the rest, rounded the way the GL renderer rounds its viewport.
int_rect letterbox(int drawable_w, int drawable_h, double target_w, double target_h);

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

}  // namespace rt::platform
