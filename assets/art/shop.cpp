// The shop's pieces: the stand under the preview, the category tabs, the arrows, the buy
// button's three states and the coin counter.
#include <cmath>

#include "catalogue.hpp"
#include "figure.hpp"
#include "ui_kit.hpp"

namespace art {
namespace {

// A snowy pedestal: the preview figure stands on its top, 30 below the top edge.
void shop_base(cairo_t* cr, int) {
    ellipse(cr, 130, 62, 122, 26);
    fill(cr, {0.1, 0.14, 0.25, 0.25});
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 30);
    cairo_line_to(cr, 30, 70);
    cairo_curve_to(cr, 80, 86, 180, 86, 230, 70);
    cairo_line_to(cr, 246, 30);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(14, 0, 246, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.66, 0.85, 0.92);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.36, 0.62, 0.8);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set(cr, pal::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipse(cr, 130, 30, 118, 20);
    fill_outlined(cr, pal::white, pal::ink, 3);
    ellipse(cr, 116, 26, 80, 10);
    fill(cr, pal::snow_lit);
    // Icicles under the rim.
    for (double x = 40; x < 225; x += 26) {
        polygon(cr, {x - 5, 48 + std::sin(x) * 2, x + 5, 48 + std::sin(x) * 2, x,
                     60 + std::fmod(x, 7)});
        fill(cr, {1, 1, 1, 0.8});
    }
}

frame_painter tab(category c) {
    return [=](cairo_t* cr, int) {
        button_face(cr, 0, 0, 64, 64, 18, hex("EAF2FB"));
        cairo_save(cr);
        cairo_translate(cr, 32, 29);
        cairo_scale(cr, 0.62, 0.62);
        item_picture(cr, c, 0);
        cairo_restore(cr);
    };
}

void arrow(cairo_t* cr, int) {
    button_face(cr, 0, 0, 64, 80, 22, pal::blue);
    draw_icon(cr, icon::arrow_right, 33, 37, 40);
}

// The caption ("Locked", "Equip", "Equipped") is the game's, centred: the face says the
// state by its colour alone, and stays narrow enough for the wheel button beside it.
void buy(cairo_t* cr, int frame) {
    static const colour faces[] = {hex("8A9AB0"), pal::green, pal::blue};
    button_face(cr, 0, 0, 144, 64, 26, faces[frame]);
}

void money(cairo_t* cr, int) {
    rounded_rect(cr, 2, 4, 146, 44, 22);
    fill_outlined(cr, {0.13, 0.19, 0.32, 0.9}, pal::ink, 2.5);
    rounded_rect(cr, 6, 8, 138, 36, 18);
    set(cr, {1, 1, 1, 0.25});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The "+" at the counter's left end: a tap offers a video for coins. Its own image, drawn
// only where a video can be offered.
void money_plus(cairo_t* cr, int) {
    circle(cr, 16, 16, 14);
    fill_outlined(cr, pal::green, pal::ink, 2);
    draw_icon(cr, icon::plus, 16, 16, 18);
}

}  // namespace

void add_shop(catalogue& c) {
    c["sprShopBase"] = shop_base;
    c["sprButtonCharacter"] = tab(category::character);
    c["sprButtonBody"] = tab(category::body);
    c["sprButtonPants"] = tab(category::pants);
    c["sprButtonGloves"] = tab(category::gloves);
    c["sprButtonHead"] = tab(category::head);
    c["sprButtonBoots"] = tab(category::boots);
    c["sprButtonBoard"] = tab(category::board);
    c["sprButtonNextPrevious"] = arrow;
    c["sprButtonBuy"] = buy;
    c["sprMoney"] = money;
    c["sprMoneyPlus"] = money_plus;
}

}  // namespace art
