// Every sprite's drawing, by sprite name. A family of sprites (the rider, the slope, the
// screens, the shop, the wheel) adds its own; the atlas tool asks for each name of the
// sprite table and stops when one has no drawing.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>

namespace art {

// Draws one frame; the context's unit is one logical pixel of the sprite's box, (0, 0) its
// top-left corner.
using frame_painter = std::function<void(cairo_t*, int frame)>;
using catalogue = std::map<std::string, frame_painter>;

void add_rider(catalogue& c);
void add_slope(catalogue& c);
void add_ui(catalogue& c);
void add_shop(catalogue& c);
void add_shop_figure(catalogue& c);  // the preview's layers and the prize pictures
void add_wheel(catalogue& c);

catalogue all_art();

}  // namespace art
