// Which of its two atlases the desktop draws with. The build draws the art twice: at 3
// page pixels a logical pixel (the rider at 2) and at 2 (the rider at 1.32). A window that
// shows a logical pixel on at most 2 physical pixels, which is every window a monitor of
// up to 1440 lines gives, shows nothing of the 3x pages that the 2x ones do not have, at
// less than half their texture memory; past that (a 4K monitor's fullscreen) the 3x
// pages are sharper.
#pragma once

namespace snow::desktop {

// Physical pixels per logical pixel up to which the 2x atlas serves.
inline constexpr double atlas_2x_largest_scale = 2;

// Whether a drawable of drawable_w x drawable_h pixels, showing the logical picture
// logical_w x logical_h letterboxed, is served by the 2x atlas. An unknown drawable (0)
// is taken at the picture's own size.
bool atlas_2x_serves(int drawable_w, int drawable_h, int logical_w, int logical_h);

}  // namespace snow::desktop
