// The screens' building blocks: the game's thick rounded buttons and the icons on them.
#pragma once

#include <string>

#include "paint.hpp"

namespace art {

enum class icon {
    play,
    bag,
    trophy,
    podium,
    gear,
    arrow_left,
    arrow_right,
    star,
    bubble,
    pause,
    home,
    note,
    speaker,
    heart,
    restart,
    video,
    padlock,
    check,
    plus
};

// An icon in white with the ink outline, fitted to a square of side `size` centred on
// (cx, cy). off draws the struck-through state (the switches).
void draw_icon(cairo_t* cr, icon i, double cx, double cy, double size, bool off = false);

// A raised button face filling (x, y, w, h): a darker lip under a lit face, the ink
// outline; round when radius is half the size.
void button_face(cairo_t* cr, double x, double y, double w, double h, double radius, colour face);

}  // namespace art

namespace art {
// A gold coin seen face on, radius r.
void coin_icon(cairo_t* cr, double cx, double cy, double r);
}  // namespace art
