// The rider's layers in its three poses, the shop's preview figure and the wheel's prize
// pictures: every outfit item painted on the figure of figure.hpp.
#include <cmath>
#include <string>

#include "catalogue.hpp"
#include "figure.hpp"

namespace art {
namespace {

const category all_categories[] = {category::board, category::boots,  category::pants,
                                   category::body,  category::gloves, category::character,
                                   category::head};

// The rider's box is 80 x 100 with its origin at (40, 90).
frame_painter rider_layer(int pose, category c, int variant) {
    return [=](cairo_t* cr, int frame) {
        cairo_translate(cr, 40, 90);
        paint_layer(cr, build(rider_stance(pose, frame)), c, variant);
    };
}

frame_painter rider_fire(int pose) {
    return [=](cairo_t* cr, int frame) {
        cairo_translate(cr, 40, 90);
        paint_fire(cr, build(rider_stance(pose, frame)));
    };
}

// The shop's figure: 140 x 200, origin (70, 190), twice the rider's size.
void to_shop(cairo_t* cr) {
    cairo_translate(cr, 70, 190);
    cairo_scale(cr, 2, 2);
}

// A prize picture: the item alone on a round badge, 80 x 80 about its centre.
void badge(cairo_t* cr) {
    // Two flat tones, lit from the upper left.
    circle(cr, 40, 40, 37);
    fill(cr, hex("CFE0F3"));
    circle(cr, 36, 35, 31);
    fill(cr, hex("F4F8FC"));
    circle(cr, 40, 40, 37);
    set(cr, pal::ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// A pair of mittens side by side, thumbs inward, in the item's look: the rider's gloves
// are too small and too far apart to picture an item.
void mittens(cairo_t* cr, const look& l) {
    for (const int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * 12.5, 0);
        cairo_scale(cr, -side, 1);  // the left one mirrored, so both thumbs point inward
        const auto hand = [&] {
            cairo_new_path(cr);
            cairo_arc(cr, 0, -5, 8.5, M_PI, 0);
            cairo_line_to(cr, 8.5, 9);
            cairo_line_to(cr, -8.5, 9);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, -9, 3);
            cairo_rotate(cr, -0.5);
            cairo_scale(cr, 3.6, 5.6);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        };
        hand();
        fill_outlined(cr, l.main, pal::ink, 1.4);
        cairo_save(cr);
        hand();
        cairo_clip(cr);
        if (l.p == pattern::band) {
            cairo_rectangle(cr, -12, 1, 24, 4);
            fill(cr, l.second);
        } else if (l.p == pattern::split) {
            cairo_rectangle(cr, -12, -16, 24, 9);
            fill(cr, l.second);
        } else if (l.p == pattern::dots) {
            for (const point d : {point{-3, -6}, point{3, -2}, point{-2, 3}}) {
                circle(cr, d.x, d.y, 1.8);
                fill(cr, l.second);
            }
        } else if (l.p != pattern::solid) {
            paint_pattern(cr, l, -12, -16, 12, 10);
        }
        ellipse(cr, -3, -8, 3.5, 2.2);
        fill(cr, {1, 1, 1, 0.35});  // the light from the upper left
        cairo_restore(cr);
        rounded_rect(cr, -9.5, 8, 19, 7, 2.5);
        fill_outlined(cr, l.trim, pal::ink, 1.4);
        cairo_restore(cr);
    }
}

// A pair of snowboard boots in side view, toes to the right.
void boots_pair(cairo_t* cr, const look& l) {
    for (const double x : {-10.0, 7.0}) {
        cairo_save(cr);
        cairo_translate(cr, x, 0);
        const auto boot = [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, -8, -17);
            cairo_line_to(cr, 4, -17);
            cairo_line_to(cr, 5, -3);
            cairo_curve_to(cr, 12, -3, 15, 1, 15, 6);
            cairo_line_to(cr, 15, 9);
            cairo_line_to(cr, -8, 9);
            cairo_close_path(cr);
        };
        boot();
        fill_outlined(cr, l.main, pal::ink, 1.4);
        cairo_save(cr);
        boot();
        cairo_clip(cr);
        if (l.p == pattern::band) {
            cairo_rectangle(cr, -9, -18, 15, 5);
            fill(cr, l.second);
        } else if (l.p == pattern::split) {
            ellipse(cr, 12, 4, 5, 5);
            fill(cr, l.second);
        } else if (l.p != pattern::solid) {
            paint_pattern(cr, l, -9, -18, 16, 10);
        }
        cairo_rectangle(cr, -9, -18, 4, 28);
        fill(cr, {1, 1, 1, 0.25});  // the lit back of the shaft
        cairo_restore(cr);
        for (const double y : {-13.0, -9.5, -6.0}) {
            cairo_move_to(cr, -1, y);
            cairo_line_to(cr, 4, y - 1);
        }
        stroke(cr, shade(l.main, 1.6), 1.3);
        rounded_rect(cr, -9, 8, 25.5, 4.5, 2);
        fill_outlined(cr, l.trim, pal::ink, 1.2);
        cairo_restore(cr);
    }
}

}  // namespace

void item_picture(cairo_t* cr, category c, int variant) {
    if (c == category::gloves || c == category::boots) {
        cairo_save(cr);
        cairo_scale(cr, 1.25, 1.25);
        c == category::gloves ? mittens(cr, look_of(c, variant))
                              : boots_pair(cr, look_of(c, variant));
        cairo_restore(cr);
        return;
    }
    stance s = shop_stance();
    double fx = 0, fy = -57, zoom = 2;
    switch (c) {
        case category::character:
            fy = -73.5, zoom = 2.6;
            break;
        case category::head:
            fy = -78, zoom = 2.6;
            break;
        case category::body:
            fy = -57, zoom = 1.9;
            break;
        case category::pants:
            fy = -38, zoom = 2.1;
            break;
        case category::gloves:
            fy = -54, zoom = 2.0;
            break;
        case category::boots:
            fy = -28, zoom = 2.2;
            break;
        case category::board:
            s.yaw = 45, s.board_drop = 0, fy = -26, zoom = 1.25;
            break;
    }
    cairo_save(cr);
    cairo_scale(cr, zoom, zoom);
    cairo_translate(cr, -fx, -fy);
    paint_layer(cr, build(s), c, variant);
    cairo_restore(cr);
}

namespace {

void prize(cairo_t* cr, category c, int variant) {
    badge(cr);
    cairo_translate(cr, 40, 40);
    item_picture(cr, c, variant);
}

}  // namespace

void add_rider(catalogue& cat) {
    for (category c : all_categories)
        for (int v = 0; v < variant_count(c); ++v)
            for (int pose = 0; pose < 3; ++pose)
                cat[layer_sprite(c, pose, v)] = rider_layer(pose, c, v);
    cat["sprSnowboarderPantsFire"] = rider_fire(0);
    cat["sprSnowboarderPantsFireLeft"] = rider_fire(1);
    cat["sprSnowboarderPantsFireRight"] = rider_fire(2);
}

void add_shop_figure(catalogue& cat) {
    static const char* names[] = {"Board", "Boots", "Pants", "Body", "Gloves", "Character", "Head"};
    for (int i = 0; i < 7; ++i) {
        const category c = all_categories[i];
        cat[std::string("sprPlayerShop") + names[i]] = [c](cairo_t* cr, int frame) {
            to_shop(cr);
            paint_layer(cr, build(shop_stance()), c, frame);
        };
        cat[std::string("sprPlayerWheel") + names[i]] = [c](cairo_t* cr, int frame) {
            prize(cr, c, frame);
        };
    }
    cat["sprPlayerShopPantsFire"] = [](cairo_t* cr, int) {
        to_shop(cr);
        paint_fire(cr, build(shop_stance()));
    };
    // Flames over the middle of a prize picture drawn at twice this size.
    cat["sprPlayerWheelPantsFire"] = [](cairo_t* cr, int) {
        cairo_translate(cr, 40, 40);
        cairo_scale(cr, 1.3, 1.3);
        skeleton k;
        k.knee_l = {-5, -14};
        k.foot_l = {-6, 18};
        k.knee_r = {5, -14};
        k.foot_r = {6, 18};
        k.flicker = 0.3;
        paint_fire(cr, k);
    };
}

}  // namespace art
