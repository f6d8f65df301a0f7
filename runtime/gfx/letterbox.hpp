// Where a picture of fixed shape lies in an area of another shape: as large as it fits,
// kept in shape, centred, bars on the rest. The GL renderer's viewport, the window's size
// on a monitor and the mapping of pointer positions all come from here, so that a touch
// lands on the very pixel that was drawn under it, on every backend.
#pragma once

namespace rt::gfx {

// The largest factor by which inner_w x inner_h fits in outer_w x outer_h (inner sides
// below 1 count as 1; an empty outer area gives 0).
double fit_scale(double outer_w, double outer_h, double inner_w, double inner_h);

// In the area's whole pixels, counted from its top-left corner (as window points are;
// GL turns y round itself).
struct letterbox_rect {
    int x = 0, y = 0, w = 0, h = 0;
    double scale = 1;  // area pixels per picture pixel
};

// The picture picture_w x picture_h scaled to fit area_w x area_h and centred; its sides
// are rounded to whole pixels and never below 1, and an odd pixel left over goes to the
// right or bottom bar.
letterbox_rect letterbox(int area_w, int area_h, double picture_w, double picture_h);

}  // namespace rt::gfx
