// Drawing helpers over cairo for the game's art: colours, common paths, fills with the
// house outline, and one frame rendered to an image at a given resolution.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tools/atlas/image.hpp"

namespace art {

struct colour {
    double r = 0, g = 0, b = 0, a = 1;
};
// "#1F4D3A" (or "1F4D3A"), alpha a.
colour hex(const char* text, double a = 1);
colour mix(colour x, colour y, double t);  // t = 0 gives x
colour shade(colour c, double f);          // f < 1 darker, > 1 lighter (towards white)

// The house palette.
namespace pal {
extern const colour snow_lit, snow_mid, snow_shade, ink, ink_soft, white;
extern const colour pine_dark, pine_mid, pine_light, pine_snow_shade, trunk;
extern const colour rock_dark, rock_mid, rock_light;
extern const colour ice, ice_light;
extern const colour coin, coin_light, coin_rim, coin_glint;
extern const colour coral, orange, teal, blue, violet, red, green, yellow;
}  // namespace pal

void set(cairo_t* cr, colour c);
// Paths (the current path is replaced).
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void polygon(cairo_t* cr, std::initializer_list<double> xy);
// Fills the current path and strokes it with the outline (width in logical pixels; 0 none).
void fill_outlined(cairo_t* cr, colour fill, colour line, double width);
void fill(cairo_t* cr, colour c);  // fills and clears the path
// A vertical two-colour gradient over the current path (top colour at y0).
void fill_vertical(cairo_t* cr, colour top, colour bottom, double y0, double y1);
// Strokes a path of round caps and joins.
void stroke(cairo_t* cr, colour c, double width);

// A thick limb from a to b with round ends (a capsule), as a path.
void capsule(cairo_t* cr, double ax, double ay, double bx, double by, double r);

// Renders one frame: draw is called with a context whose unit is one logical pixel of a
// box of w x h logical pixels, at `scale` image pixels per logical pixel.
using painter = std::function<void(cairo_t*)>;
atlas_tool::image render(int w, int h, double scale, const painter& draw);

// Text with the game's font (Comfortaa Bold), as a path centred on (x, y): size is the
// em height in logical pixels. Loaded once from the font file the fonts table names.
void set_font_file(const std::string& path);
bool font_ready();
void text_path(cairo_t* cr, const std::string& text, double x, double y, double size);
// Fills the text with fill and a rim of outline (width logical pixels) behind it.
void text(cairo_t* cr, const std::string& text, double x, double y, double size, colour fill,
          colour outline, double width);

}  // namespace art
