// The prize wheel: its stand, the disc of ten prizes, the pointer and hub on top, the
// wheel button with its free-spin badge and the spin button's two faces.
#include <cmath>
#include <string>

#include "catalogue.hpp"
#include "figure.hpp"
#include "ui_kit.hpp"

namespace art {
namespace {

// The prizes in the order of their resting angles: segment k holds the rests from 36 k to
// 36 (k + 1) degrees, counter-clockwise. The pointer is at the top, so segment k is drawn
// from 90 - 36 (k + 1) to 90 - 36 k degrees counter-clockwise from the right: that is the
// part of the disc under the pointer when the disc rests turned by an angle of segment k.
struct segment {
    const char* label;
    bool coins;
    category c;
};
const segment segments[10] = {
    {"Character", false, category::character},
    {"Gloves", false, category::gloves},
    {"100", true, category::body},
    {"Pants", false, category::pants},
    {"Board", false, category::board},
    {"Boots", false, category::boots},
    {"25", true, category::body},
    {"Helmet", false, category::head},
    {"50", true, category::body},
    {"Body", false, category::body},
};
const char* segment_colours[10] = {"FF6B4A", "3A86FF", "F5B700", "2EC4B6", "8338EC",
                                   "FF9F1C", "5BBA47", "E63946", "F5B700", "2B7DE0"};

// An item's name runs from just outside its picture (66 + 20 from the centre, and its
// outline) to just inside the pointer's tip (184), less its own 3-pixel outline.
constexpr double label_middle = 137, label_room = 82;

// The size at which `s` is no wider than `room`, at most `size`.
double fitted_size(cairo_t* cr, const std::string& s, double size, double room) {
    text_path(cr, s, 0, 0, size);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    return x1 - x0 > room ? size * room / (x1 - x0) : size;
}

void disc(cairo_t* cr, int) {
    const double cx = 210, cy = 210, r = 204;
    circle(cr, cx, cy, r + 3);
    fill(cr, pal::ink);
    for (int k = 0; k < 10; ++k) {
        // Cairo's angles turn clockwise on screen: counter-clockwise angle a is -a here.
        const double a0 = (-90 + 36 * k) * M_PI / 180, a1 = (-54 + 36 * k) * M_PI / 180;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
        const colour col = hex(segment_colours[k]);
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 20, cx, cy, r);
        const colour hi = shade(col, 1.25);
        cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(g, 1, col.r, col.g, col.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        set(cr, pal::white);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The label along the segment's middle, reading outwards, and its picture.
        const double mid = (a0 + a1) / 2;
        const segment& s = segments[k];
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, mid);
        const std::string label = s.label;
        if (s.coins) {
            text(cr, label, 150, 0, 34, pal::white, pal::ink, 3);
        } else {
            // Between the item's picture and the pointer's tip, so that the prize under the
            // pointer reads whole: a long name is set smaller.
            text(cr, label, label_middle, 0, fitted_size(cr, label, 22, label_room), pal::white,
                 pal::ink, 3);
        }
        cairo_translate(cr, s.coins ? 92 : 66, 0);
        cairo_rotate(cr, M_PI / 2);  // pictures stand upright when their segment is on top
        if (s.coins) {
            coin_icon(cr, 0, 0, 15);
        } else {
            circle(cr, 0, 0, 20);
            fill_outlined(cr, {1, 1, 1, 0.9}, pal::ink, 2);
            cairo_scale(cr, 0.45, 0.45);
            item_picture(cr, s.c, 0);
        }
        cairo_restore(cr);
    }
    // Studs on the rim at the borders, where the ticks come from.
    for (int k = 0; k < 10; ++k) {
        const double a = (-90 + 36 * k) * M_PI / 180;
        circle(cr, cx + std::cos(a) * (r - 8), cy + std::sin(a) * (r - 8), 5);
        fill_outlined(cr, pal::coin_light, pal::ink, 1.5);
    }
}

// The stand: a frame behind the disc with lights, on two legs.
void stand(cairo_t* cr, int) {
    polygon(cr, {170, 300, 120, 500, 340, 500, 290, 300});
    fill_outlined(cr, hex("4A6FA5"), pal::ink, 4);
    polygon(cr, {186, 300, 150, 480, 210, 480, 220, 300});
    fill(cr, shade(hex("4A6FA5"), 1.2));
    rounded_rect(cr, 90, 484, 280, 30, 14);
    fill_outlined(cr, hex("2F4F80"), pal::ink, 4);
    circle(cr, 230, 230, 226);
    fill_outlined(cr, hex("2F4F80"), pal::ink, 5);
    circle(cr, 230, 230, 214);
    fill(cr, hex("223A62"));
    for (int k = 0; k < 20; ++k) {
        const double a = k * M_PI / 10;
        circle(cr, 230 + std::cos(a) * 220, 230 + std::sin(a) * 220, 5.5);
        fill_outlined(cr, k % 2 ? hex("FFF6C8") : hex("FFD54A"), pal::ink, 1.5);
    }
}

// On top: the pointer at twelve o'clock and the hub.
void top(cairo_t* cr, int) {
    // The tip reaches over the disc's rim only, clear of the names.
    polygon(cr, {230, 46, 204, 8, 256, 8});
    fill_outlined(cr, pal::red, pal::ink, 4);
    polygon(cr, {230, 36, 214, 14, 228, 14});
    fill(cr, shade(pal::red, 1.35));
    circle(cr, 230, 14, 12);
    fill_outlined(cr, pal::coin_light, pal::ink, 3);
    circle(cr, 230, 230, 36);
    fill_outlined(cr, pal::white, pal::ink, 4);
    circle(cr, 230, 230, 26);
    fill(cr, pal::coin);
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? 8 : 19;
        const double x = 230 + std::cos(a) * rr, y = 231 + std::sin(a) * rr;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fill_outlined(cr, pal::coin_light, shade(pal::coin_rim, 0.9), 1.5);
}

void wheel_button(cairo_t* cr, int) {
    button_face(cr, 0, 0, 96, 96, 30, pal::violet);
    const double cx = 48, cy = 44, r = 28;
    circle(cr, cx, cy, r + 2.5);
    fill(cr, pal::ink);
    for (int k = 0; k < 10; ++k) {
        const double a0 = (-90 + 36 * k) * M_PI / 180, a1 = a0 + 36 * M_PI / 180;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
        fill(cr, hex(segment_colours[k]));
    }
    circle(cr, cx, cy, 6);
    fill_outlined(cr, pal::white, pal::ink, 2);
    polygon(cr, {cx, cy - r + 8, cx - 7, cy - r - 6, cx + 7, cy - r - 6});
    fill_outlined(cr, pal::red, pal::ink, 2);
}

void notification(cairo_t* cr, int) {
    circle(cr, 80, 16, 14);
    fill_outlined(cr, pal::red, pal::white, 3);
    text(cr, "!", 80, 16, 22, pal::white, pal::ink, 0);
}

void spin(cairo_t* cr, int frame) {
    button_face(cr, 0, 0, 200, 84, 32, frame ? pal::green : pal::orange);
    if (frame) {
        text(cr, "FREE SPIN", 100, 38, 30, pal::white, pal::ink, 3.5);
    } else {
        text(cr, "SPIN", 76, 38, 32, pal::white, pal::ink, 3.5);
        coin_icon(cr, 144, 38, 15);
        text(cr, "50", 176, 38, 22, pal::white, pal::ink, 3);
    }
}

}  // namespace

void add_wheel(catalogue& c) {
    c["sprWheel"] = disc;
    c["sprWheelBase"] = stand;
    c["sprWheelTop"] = top;
    c["sprWheelButton"] = wheel_button;
    c["sprWheelNotification"] = notification;
    c["sprWheelSpin"] = spin;
}

}  // namespace art
