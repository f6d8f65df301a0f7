// The outfit variants' looks: colours and a bold pattern per item, so that every item of a
// category reads as different at the rider's size. Shared by the rider's layers, the shop's
// preview and the wheel's prize pictures.
#pragma once

#include <string>
#include <vector>

#include "paint.hpp"

namespace art {

enum class pattern {
    solid,
    stripes,
    band,
    diagonal,
    dots,
    split,
    chevron,
    checks,
    camo,
    star,
    zigzag,
    flame,
    sash
};

struct look {
    colour main, second, trim;
    pattern p = pattern::solid;
};

enum class category { character, body, pants, gloves, head, boots, board };
constexpr int category_count = 7;
const char* category_word(category c);  // "board", as the sprite names spell it
int variant_count(category c);          // pants: the 10 designs
const look& look_of(category c, int variant);
// The rider's sprite of a layer: snowboarder_CATEGORY, _left or _right for the carving
// poses (pose 1, 2), and _N after it for variant N above 0 ("snowboarder_head_left_3").
std::string layer_sprite(category c, int pose, int variant);

// Paints the pattern of l over the current clip, in pattern space (x0..x1, y0..y1 roughly
// the item's box, logical pixels); the main colour is already filled.
void paint_pattern(cairo_t* cr, const look& l, double x0, double y0, double x1, double y1);

}  // namespace art
