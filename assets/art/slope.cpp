// Everything on the slope: the conifer, five rocks, the snowman's frames, the frozen lake,
// the deer, the skiers, the yeti by its fire, the coin and its pickup sparkle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "catalogue.hpp"
#include "figure.hpp"

namespace art {
namespace {

const double outline = 1.0;

void outlined(cairo_t* cr, colour c, double w = outline) {
    fill_outlined(cr, c, pal::ink, w);
}

// --- Tree: 110 x 160, the trunk's foot at (55, 152) ---
struct tier {
    double top, bottom, half;
};

// A tier of branches: a fan from its tip, its hem drooping in four scallops.
void tier_path(cairo_t* cr, const tier& t) {
    const double h = t.bottom - t.top;
    cairo_new_path(cr);
    cairo_move_to(cr, 55, t.top);
    cairo_curve_to(cr, 55 + t.half * 0.3, t.top + h * 0.35, 55 + t.half * 0.75, t.bottom - 12,
                   55 + t.half, t.bottom - 3);
    const int n = 4;
    const double step = 2 * t.half / n;
    for (int k = 0; k < n; ++k) {
        const double x0 = 55 + t.half - k * step, x1 = x0 - step;
        cairo_curve_to(cr, x0 - step * 0.2, t.bottom + 2.5, x1 + step * 0.2, t.bottom + 2.5, x1,
                       t.bottom - 3);
    }
    cairo_curve_to(cr, 55 - t.half * 0.75, t.bottom - 12, 55 - t.half * 0.3, t.top + h * 0.35, 55,
                   t.top);
    cairo_close_path(cr);
}

// Snow lying on a tier, down to a wavy edge at y with drips: white on the lit left, blue-grey
// on the shaded right. Clipped to the tier by the caller.
void snow_on_tier(cairo_t* cr, double y, int seed) {
    static const double drips[] = {2, 5, 1, 4, 0, 6, 2, 3, 5, 1, 4, 2, 0};
    const auto edge = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y - 40);
        cairo_line_to(cr, 110, y - 40);
        cairo_line_to(cr, 110, y);
        int k = seed;
        for (double x = 110; x > 0; x -= 8.5, ++k) {
            const double d = drips[k % 13];
            cairo_curve_to(cr, x - 2, y + 3 + d, x - 6.5, y + 3 + d, x - 8.5, y);
        }
        cairo_line_to(cr, 0, y - 40);
        cairo_close_path(cr);
    };
    edge();
    fill(cr, pal::white);
    cairo_save(cr);
    cairo_rectangle(cr, 57, 0, 60, 160);
    cairo_clip(cr);
    edge();
    fill(cr, pal::pine_snow_shade);
    cairo_restore(cr);
    edge();
    set(cr, pal::ink);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
}

void tree(cairo_t* cr, int) {
    rounded_rect(cr, 48, 118, 14, 36, 3);
    outlined(cr, pal::trunk);
    rounded_rect(cr, 49.5, 120, 4, 32, 2);
    fill(cr, shade(pal::trunk, 1.25));
    // Four tiers from the bottom up; each shows the band below the tier over it, and the
    // snow on that band lies just under the upper tier's hem.
    const tier tiers[] = {{70, 128, 53}, {44, 101, 43}, {20, 74, 33}, {2, 46, 22}};
    for (int i = 0; i < 4; ++i) {
        const tier& t = tiers[i];
        tier_path(cr, t);
        outlined(cr, pal::pine_mid);
        cairo_save(cr);
        tier_path(cr, t);
        cairo_clip(cr);
        // The shaded right half (light from the upper left) and a lit left edge.
        cairo_new_path(cr);
        cairo_move_to(cr, 55, t.top);
        cairo_curve_to(cr, 58, t.top + 20, 60, t.bottom - 20, 63, t.bottom + 4);
        cairo_line_to(cr, 120, t.bottom + 4);
        cairo_line_to(cr, 120, t.top);
        cairo_close_path(cr);
        fill(cr, pal::pine_dark);
        cairo_new_path(cr);
        cairo_move_to(cr, 53, t.top + 8);
        cairo_curve_to(cr, 55 - t.half * 0.3, t.top + (t.bottom - t.top) * 0.4, 55 - t.half * 0.7,
                       t.bottom - 12, 55 - t.half * 0.92, t.bottom - 5);
        stroke(cr, pal::pine_light, 2.4);
        const double snow_y = i < 3 ? tiers[i + 1].bottom + 5 : t.top + 13;
        snow_on_tier(cr, snow_y, i * 3);
        cairo_restore(cr);
        tier_path(cr, t);
        set(cr, pal::ink);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    }
}

// --- Rocks: grey-blue, faceted or worn round, a little snow on top. Five shapes: two
// stones, a round boulder, a crag, a layered slab and the big boulder. ---
struct outline_pts {
    std::vector<double> xy;
    double round = 0;  // 0 a polygon; up to 1 a smooth closed curve through the points
};

// A closed path through the points; round turns the corners into curves (Catmull-Rom).
void closed_path(cairo_t* cr, const outline_pts& o) {
    const size_t n = o.xy.size() / 2;
    const auto pt = [&](size_t i) {
        i %= n;
        return point{o.xy[2 * i], o.xy[2 * i + 1]};
    };
    cairo_new_path(cr);
    cairo_move_to(cr, pt(0).x, pt(0).y);
    for (size_t i = 0; i < n; ++i) {
        const point a = pt(i + n - 1), b = pt(i), c = pt(i + 1), d = pt(i + 2);
        if (o.round <= 0) {
            cairo_line_to(cr, c.x, c.y);
            continue;
        }
        const double k = o.round / 6;
        cairo_curve_to(cr, b.x + (c.x - a.x) * k, b.y + (c.y - a.y) * k, c.x - (d.x - b.x) * k,
                       c.y - (d.y - b.y) * k, c.x, c.y);
    }
    cairo_close_path(cr);
}

struct stone {
    outline_pts body, snow;
    std::vector<std::vector<double>> lines;  // cracks, facets, strata: open polylines
};

void paint_stone(cairo_t* cr, const stone& s) {
    closed_path(cr, s.body);
    outlined(cr, pal::rock_mid, 1.2);
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    for (size_t i = 0; i + 1 < s.body.xy.size(); i += 2) {
        minx = std::min(minx, s.body.xy[i]), maxx = std::max(maxx, s.body.xy[i]);
        miny = std::min(miny, s.body.xy[i + 1]), maxy = std::max(maxy, s.body.xy[i + 1]);
    }
    const double w = maxx - minx, h = maxy - miny;
    cairo_save(cr);
    closed_path(cr, s.body);
    cairo_clip(cr);
    // The lit left face and the shaded right face: light from the upper left.
    polygon(cr, {minx - 2, maxy + 2, minx - 2, miny - 2, minx + w * 0.34, miny - 2, minx + w * 0.42,
                 maxy + 2});
    fill(cr, pal::rock_light);
    polygon(cr, {minx + w * 0.68, maxy + 2, minx + w * 0.74, miny - 2, maxx + 2, miny - 2, maxx + 2,
                 maxy + 2});
    fill(cr, pal::rock_dark);
    // Snow blown against the foot.
    ellipse(cr, minx + w * 0.32, maxy + 1, w * 0.3, std::max(2.0, h * 0.09));
    fill(cr, pal::snow_mid);
    for (const auto& l : s.lines) {
        cairo_new_path(cr);
        for (size_t i = 0; i + 1 < l.size(); i += 2)
            i == 0 ? cairo_move_to(cr, l[i], l[i + 1]) : cairo_line_to(cr, l[i], l[i + 1]);
        stroke(cr, shade(pal::rock_dark, 0.8), 1.1);
    }
    cairo_restore(cr);
    closed_path(cr, s.body);
    set(cr, pal::ink);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (!s.snow.xy.empty()) {
        closed_path(cr, s.snow);
        fill_outlined(cr, pal::white, pal::ink, 0.9);
    }
}

void rock(cairo_t* cr, int kind) {
    static const std::vector<stone> kinds[5] = {
        // Two stones, 40 x 30.
        {{{{4, 28, 4, 18, 11, 9, 21, 7, 29, 11, 31, 20, 30, 28}, 0.8},
          {{9, 13, 14, 8, 22, 6, 28, 10, 22, 11, 14, 14}, 0.6},
          {{20, 12, 18, 19, 21, 25}}},
         {{{27, 28, 28, 22, 33, 18, 38, 21, 38, 28}, 0.8}, {}, {}}},
        // A round boulder with a crack, 52 x 36.
        {{{{3, 33, 4, 21, 12, 10, 26, 5, 40, 8, 48, 18, 50, 33}, 0.85},
          {{12, 12, 22, 6, 36, 6, 42, 11, 32, 10, 20, 14}, 0.7},
          {{30, 9, 27, 17, 31, 24, 29, 31}}}},
        // A crag, 62 x 44.
        {{{{3, 41, 8, 27, 17, 14, 24, 3, 31, 11, 38, 17, 47, 16, 57, 27, 60, 41}, 0},
          {{16, 15, 24, 3, 31, 11, 28, 14, 24, 10, 20, 16}, 0},
          {{24, 4, 27, 22, 22, 41}, {38, 17, 40, 28, 46, 41}}}},
        // A layered slab, 72 x 42.
        {{{{2, 39, 3, 27, 9, 17, 22, 13, 48, 11, 63, 13, 70, 22, 70, 39}, 0.35},
          {{9, 18, 22, 12, 48, 10, 63, 12, 67, 17, 48, 15, 22, 17, 12, 20}, 0.5},
          {{4, 28, 35, 25, 69, 27}, {4, 34, 40, 32, 69, 34}}}},
        // The big boulder, 90 x 66.
        {{{{3, 61, 4, 40, 14, 22, 30, 10, 48, 4, 66, 10, 80, 24, 87, 44, 86, 61}, 0},
          {{18, 20, 30, 10, 48, 4, 66, 10, 76, 20, 62, 19, 48, 16, 34, 18, 24, 24}, 0},
          {{46, 61, 48, 30, 62, 20}, {66, 61, 70, 40}}}},
    };
    for (const stone& s : kinds[kind]) paint_stone(cr, s);
}

// --- Snowman: 60 x 90, origin (30, 86). 0 body, 1 and 2 heads, 3 scarf. ---
void snowball(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    outlined(cr, pal::white, 1.1);
    // Shade on the lower right: the ball minus a circle shifted towards the light.
    cairo_save(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - r - 2, cy - r - 2, 2 * r + 4, 2 * r + 4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - r * 0.3, cy - r * 0.3, r * 1.02, 0, 2 * M_PI);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill(cr, pal::snow_shade);
    cairo_restore(cr);
    circle(cr, cx, cy, r);
    set(cr, pal::ink);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

void snowman(cairo_t* cr, int frame) {
    const colour coal = hex("2A2A30");
    if (frame == 0) {
        ellipse(cr, 30, 84, 22, 4);
        fill(cr, pal::snow_shade);
        // Stick arms, then the two balls.
        cairo_move_to(cr, 16, 50);
        cairo_line_to(cr, 3, 40);
        cairo_move_to(cr, 8, 44);
        cairo_line_to(cr, 5, 37);
        cairo_move_to(cr, 44, 50);
        cairo_line_to(cr, 57, 42);
        cairo_move_to(cr, 52, 45);
        cairo_line_to(cr, 56, 38);
        stroke(cr, pal::trunk, 2.2);
        snowball(cr, 30, 68, 18);
        snowball(cr, 30, 44, 13);
        for (double y : {38.0, 45.0, 52.0}) {
            circle(cr, 30, y, 1.6);
            fill(cr, coal);
        }
        return;
    }
    if (frame == 1 || frame == 2) {
        snowball(cr, 30, 23, 11);
        for (int s : {-1, 1}) {
            circle(cr, 30 + s * 4, 21, 1.6);
            fill(cr, coal);
        }
        polygon(cr, {30, 24, 41, 26.5, 30, 27.5});  // the carrot
        fill_outlined(cr, pal::orange, pal::ink, 0.7);
        if (frame == 1) {
            // A top hat and a coal smile.
            for (int i = -2; i <= 2; ++i) {
                circle(cr, 30 + i * 2.6, 30 - std::abs(i) * 0.6 + 0.4, 0.9);
                fill(cr, coal);
            }
            rounded_rect(cr, 17, 12, 26, 3.5, 1.5);
            outlined(cr, coal);
            rounded_rect(cr, 21, 1, 18, 12, 2);
            outlined(cr, coal);
            cairo_rectangle(cr, 21, 9, 18, 3);
            fill(cr, pal::red);
        } else {
            // A bobble hat and a grin.
            cairo_new_path(cr);
            cairo_arc(cr, 30, 30, 4, 0.15 * M_PI, 0.85 * M_PI);
            stroke(cr, coal, 1.3);
            cairo_new_path(cr);
            cairo_move_to(cr, 18.5, 18);
            cairo_curve_to(cr, 18, 4, 42, 4, 41.5, 18);
            cairo_close_path(cr);
            outlined(cr, pal::blue);
            rounded_rect(cr, 17.5, 15, 25, 5, 2);
            outlined(cr, pal::white);
            circle(cr, 30, 5, 3.4);
            outlined(cr, pal::white);
        }
        return;
    }
    // The scarf round the neck, its tail hanging down the body.
    rounded_rect(cr, 18, 31, 24, 6, 3);
    outlined(cr, pal::red);
    polygon(cr, {34, 34, 41, 35, 40, 50, 34, 49});
    outlined(cr, pal::red);
    for (double y : {39.0, 44.0}) {
        cairo_rectangle(cr, 34.5, y, 6, 2);
        fill(cr, pal::white);
    }
    cairo_rectangle(cr, 23, 32, 2.4, 4);
    cairo_rectangle(cr, 29, 32, 2.4, 4);
    fill(cr, pal::white);
}

// --- Lake: 200 x 90, centre origin; the ice shimmers as a glint slides across. ---
void lake(cairo_t* cr, int frame) {
    const auto rim = [&](double grow) {
        cairo_new_path(cr);
        cairo_move_to(cr, 12 - grow, 46);
        cairo_curve_to(cr, 10 - grow, 18 - grow, 70, 8 - grow, 110, 10 - grow);
        cairo_curve_to(cr, 160, 11 - grow, 192 + grow, 22, 189 + grow, 48);
        cairo_curve_to(cr, 187 + grow, 74 + grow, 140, 84 + grow, 95, 82 + grow);
        cairo_curve_to(cr, 45, 81 + grow, 14 - grow, 72, 12 - grow, 46);
        cairo_close_path(cr);
    };
    rim(4);
    fill(cr, pal::snow_mid);
    rim(4);
    set(cr, pal::snow_shade);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    rim(0);
    cairo_pattern_t* g = cairo_pattern_create_linear(40, 10, 160, 85);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.93, 0.97);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.78, 0.9);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set(cr, hex("5E9FC0"));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_save(cr);
    rim(0);
    cairo_clip(cr);
    // Cracks in the ice.
    cairo_move_to(cr, 60, 30);
    cairo_line_to(cr, 80, 42);
    cairo_line_to(cr, 76, 58);
    cairo_move_to(cr, 80, 42);
    cairo_line_to(cr, 98, 46);
    cairo_move_to(cr, 130, 60);
    cairo_line_to(cr, 146, 52);
    cairo_line_to(cr, 160, 56);
    stroke(cr, {1, 1, 1, 0.75}, 1.1);
    // The glint: three slanted streaks travelling across over the loop, with a twinkle.
    const double t = frame / 8.0;
    for (int i = 0; i < 3; ++i) {
        const double x = -60 + std::fmod(t * 320 + i * 107, 320);
        polygon(cr, {x, 90, x + 14 + i * 4, 90, x + 44 + i * 4, 0, x + 30, 0});
        fill(cr, {1, 1, 1, 0.45 - i * 0.1});
    }
    cairo_restore(cr);
    // Twinkles at fixed spots that flash in turn.
    const double spots[][2] = {{50, 24}, {120, 20}, {150, 66}, {86, 70}};
    for (int i = 0; i < 4; ++i) {
        const double a = std::max(0.0, std::cos((t * 4 - i) * M_PI / 2));
        const double r = 2 + 4 * a;
        if (a < 0.05) continue;
        cairo_save(cr);
        cairo_translate(cr, spots[i][0], spots[i][1]);
        polygon(cr, {0, -r, r * 0.22, -r * 0.22, r, 0, r * 0.22, r * 0.22, 0, r, -r * 0.22,
                     r * 0.22, -r, 0, -r * 0.22, -r * 0.22});
        fill(cr, {1, 1, 1, a});
        cairo_restore(cr);
    }
}

// --- Deer: 70 x 60, facing right, hooves at y 56; 8 frames of a trot. ---
// A limb from a to b, ra thick at a and rb at b, with round ends: a path.
void tapered(cairo_t* cr, point a, point b, double ra, double rb) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::max(1e-6, std::hypot(dx, dy));
    const double ang = std::atan2(dy, dx);
    const double nx = -dy / len, ny = dx / len;
    cairo_new_path(cr);
    cairo_move_to(cr, a.x + nx * ra, a.y + ny * ra);
    cairo_line_to(cr, b.x + nx * rb, b.y + ny * rb);
    cairo_arc_negative(cr, b.x, b.y, rb, ang + M_PI / 2, ang - M_PI / 2);
    cairo_line_to(cr, a.x - nx * ra, a.y - ny * ra);
    cairo_arc_negative(cr, a.x, a.y, ra, ang - M_PI / 2, ang + M_PI / 2);
    cairo_close_path(cr);
}

void deer(cairo_t* cr, int frame) {
    const colour coat = hex("A86B3C"), back = hex("C0834F"), dark = hex("7A4A26"),
                 belly = hex("F2E2CC"), antler = hex("5A3A24");
    const double t = 2 * M_PI * frame / 8;
    const double bob = -1.0 * std::abs(std::sin(t));
    // A leg from the hip or shoulder (x, top); diagonal pairs swing together. The lifted leg
    // folds at the knee (forward legs) or the hock (hind legs).
    const auto leg = [&](double x, double top, double phase, bool hind, bool far) {
        const double swing = std::sin(t + phase), lift = std::max(0.0, std::cos(t + phase));
        const point hip{x, top + bob};
        const double up_angle = swing * 0.32;  // radians from straight down
        const point knee{hip.x + std::sin(up_angle) * 11, hip.y + std::cos(up_angle) * 11};
        const double bend = (hind ? -1 : 1) * lift * 0.6;
        const double low_angle = up_angle + bend;
        const double low = 56 - knee.y - lift * 3.5;
        const point hoof{knee.x + std::sin(low_angle) * low, knee.y + std::cos(low_angle) * low};
        const colour c = far ? dark : coat;
        tapered(cr, hip, knee, hind ? 4.6 : 3.6, 2.3);
        fill_outlined(cr, c, pal::ink, 1.0);
        tapered(cr, knee, hoof, 2.2, 1.7);
        fill_outlined(cr, c, pal::ink, 1.0);
        circle(cr, hoof.x, hoof.y, 2.0);
        fill(cr, pal::ink);
    };
    leg(20, 31, M_PI, true, true);
    leg(47, 31, 0, false, true);
    // The body: rump on the left, chest on the right.
    const auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 28 + bob);
        cairo_curve_to(cr, 20, 21 + bob, 40, 23 + bob, 49, 24 + bob);
        cairo_curve_to(cr, 55, 26 + bob, 56, 36 + bob, 50, 39 + bob);
        cairo_curve_to(cr, 40, 42 + bob, 26, 41 + bob, 18, 39 + bob);
        cairo_curve_to(cr, 11, 37 + bob, 10, 31 + bob, 14, 28 + bob);
        cairo_close_path(cr);
    };
    // The neck, rising from the chest to the head.
    const auto neck = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 44, 26 + bob);
        cairo_curve_to(cr, 48, 20 + bob, 51, 15 + bob, 53, 11 + bob);
        cairo_line_to(cr, 59, 13 + bob);
        cairo_curve_to(cr, 58, 20 + bob, 56, 28 + bob, 53, 35 + bob);
        cairo_close_path(cr);
    };
    neck();
    outlined(cr, coat);
    body();
    outlined(cr, coat);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    ellipse(cr, 30, 25 + bob, 18, 4.5);
    fill(cr, back);
    ellipse(cr, 33, 41 + bob, 16, 4.5);
    fill(cr, belly);
    cairo_restore(cr);
    for (const point& sp : {point{24, 27}, point{30, 29}, point{36, 26.5}, point{42, 28}}) {
        circle(cr, sp.x, sp.y + bob, 1.1);
        fill(cr, belly);
    }
    // The tail: a white flag up behind the rump.
    ellipse(cr, 12, 26 + bob, 3.2, 4.2);
    outlined(cr, pal::white, 0.9);
    // The head: skull and muzzle pointing forward and down, an ear, the eye, the nose.
    polygon(cr, {50, 9 + bob, 46, 3 + bob, 53, 7 + bob});
    outlined(cr, coat, 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, 52, 9 + bob);
    cairo_curve_to(cr, 53, 4 + bob, 60, 3 + bob, 62, 7 + bob);
    cairo_curve_to(cr, 65, 9 + bob, 69, 12 + bob, 68, 15 + bob);
    cairo_curve_to(cr, 67, 18 + bob, 61, 17 + bob, 57, 16 + bob);
    cairo_curve_to(cr, 53, 15 + bob, 51, 13 + bob, 52, 9 + bob);
    cairo_close_path(cr);
    outlined(cr, coat);
    ellipse(cr, 67, 14.5 + bob, 1.9, 1.6);
    fill(cr, pal::ink);
    circle(cr, 59, 9 + bob, 1.3);
    fill(cr, pal::ink);
    circle(cr, 59.4, 8.6 + bob, 0.4);
    fill(cr, pal::white);
    // Antlers, within the box.
    cairo_new_path(cr);
    cairo_move_to(cr, 55, 5 + bob);
    cairo_line_to(cr, 52, 1.5 + bob);
    cairo_move_to(cr, 53.5, 3.5 + bob);
    cairo_line_to(cr, 50.5, 3 + bob);
    cairo_move_to(cr, 58, 4.5 + bob);
    cairo_line_to(cr, 60, 1.5 + bob);
    cairo_line_to(cr, 63.5, 1.5 + bob);
    stroke(cr, antler, 1.6);
    leg(24, 33, 0, true, false);
    leg(50, 32, M_PI, false, false);
}

// --- Skiers: 50 x 70, origin (25, 64), in bright jackets; 6 frames of poling. ---
void skier(cairo_t* cr, int frame, int side) {
    stance s;
    const double t = 2 * M_PI * frame / 6;
    s.yaw = side * 50;
    s.lean = side * (8 + 3 * std::sin(t));
    s.crouch = 0.4 + 0.15 * std::sin(t);
    s.reach = side * 0.3;
    s.look = side * 0.9;
    s.bob = 0.6 * std::sin(t);
    const skeleton k = build(s);
    cairo_translate(cr, 25, 64);
    cairo_scale(cr, 0.68, 0.68);
    cairo_translate(cr, 0, 6);
    // Two skis, parallel, along the direction of travel.
    const double phi = std::atan2(0.62 * std::cos(k.yaw), std::sin(k.yaw));
    for (double off : {-4.5, 4.5}) {
        cairo_save(cr);
        cairo_translate(cr, k.board.x - off * std::sin(phi) * 0.6, k.board.y + off * std::cos(phi));
        cairo_rotate(cr, phi);
        rounded_rect(cr, -30, -2.2, 60, 4.4, 2.2);
        cairo_restore(cr);
        fill_outlined(cr, side > 0 ? pal::red : pal::violet, pal::ink, 0.9);
    }
    const int body = side > 0 ? 5 : 2, head = side > 0 ? 1 : 3;
    paint_layer(cr, k, category::boots, side > 0 ? 2 : 4);
    paint_layer(cr, k, category::pants, side > 0 ? 0 : 5);
    // Poles planted behind, swinging with the push.
    for (const point& h : {k.hand_l, k.hand_r}) {
        const double swing = std::sin(t) * 5;
        cairo_move_to(cr, h.x, h.y);
        cairo_line_to(cr, h.x - side * (12 + swing), h.y + 22);
        stroke(cr, pal::ink, 1.6);
    }
    paint_layer(cr, k, category::body, body);
    paint_layer(cr, k, category::gloves, side > 0 ? 1 : 6);
    paint_layer(cr, k, category::character, side > 0 ? 3 : 2);
    paint_layer(cr, k, category::head, head);
}

// --- Yeti by its fire: 100 x 110, origin (50, 104). The fire flickers, the yeti warms
// its hands and rocks a little. ---
void flames(cairo_t* cr, double cx, double base, double height, double phase) {
    const auto tongue = [&](double grow, colour c) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 11 * grow, base);
        const int n = 4;
        for (int i = 0; i < n; ++i) {
            const double x = cx - 11 * grow + (i + 0.5) * 22 * grow / n;
            const double h = height * grow * (0.65 + 0.35 * std::sin(phase * 2 * M_PI + i * 1.9));
            cairo_curve_to(cr, x - 4 * grow, base - h * 0.4, x - 1, base - h * 0.8,
                           x + std::sin(phase * 6.28 + i) * 2, base - h);
            cairo_curve_to(cr, x + 2, base - h * 0.6, x + 3 * grow, base - h * 0.3,
                           x + 11 * grow / n, base - 2);
        }
        cairo_line_to(cr, cx + 11 * grow, base);
        cairo_close_path(cr);
        fill(cr, c);
    };
    tongue(1.0, hex("FF5A1F"));
    tongue(0.72, hex("FFB020"));
    tongue(0.42, hex("FFF0A0"));
}

void yeti(cairo_t* cr, int frame) {
    const double t = frame / 8.0, rock_x = std::sin(t * 2 * M_PI) * 1.2;
    // Fur a shade cooler than the snow, so the yeti stands out of it.
    const colour fur = hex("E4EDF8"), fur_shade = hex("B4C8E0"), face = hex("7FA6D6");
    // The fire to the right, on logs, its glow on the snow.
    ellipse(cr, 78, 100, 20, 6);
    fill(cr, {1, 0.7, 0.3, 0.35});
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 78, 99);
        cairo_rotate(cr, s * 0.35);
        rounded_rect(cr, -14, -3, 28, 6, 3);
        cairo_restore(cr);
        outlined(cr, pal::trunk);
    }
    flames(cr, 78, 97, 30, t);
    // Sparks rising.
    for (int i = 0; i < 3; ++i) {
        const double p = std::fmod(t + i / 3.0, 1.0);
        circle(cr, 74 + i * 5 + std::sin(p * 9 + i) * 3, 68 - p * 26, 1.3 * (1 - p) + 0.3);
        fill(cr, {1, 0.85, 0.4, 1 - p});
    }
    // The yeti, sitting, big and shaggy.
    cairo_save(cr);
    cairo_translate(cr, rock_x, 0);
    const auto shag = [&](double cx, double cy, double rx, double ry) {
        cairo_new_path(cr);
        const int n = 18;
        for (int i = 0; i <= n; ++i) {
            const double a = i * 2 * M_PI / n;
            const double r = 1 + (i % 2 ? 0.09 : -0.03);
            const double x = cx + std::cos(a) * rx * r, y = cy + std::sin(a) * ry * r;
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    };
    shag(40, 74, 30, 30);
    outlined(cr, fur, 1.3);
    shag(46, 78, 22, 22);
    fill(cr, fur_shade);
    shag(42, 74, 22, 24);
    fill(cr, fur);
    // Feet.
    for (double x : {24.0, 50.0}) {
        ellipse(cr, x, 101, 10, 5);
        outlined(cr, fur);
        ellipse(cr, x + 2, 102, 6, 2.5);
        fill(cr, face);
    }
    // Head with its blue face.
    shag(40, 34, 22, 20);
    outlined(cr, fur, 1.3);
    ellipse(cr, 43, 37, 14, 12);
    outlined(cr, face);
    ellipse(cr, 40, 33, 9, 4);
    fill(cr, shade(face, 1.15));
    for (int s : {-1, 1}) {
        circle(cr, 43 + s * 5, 33, 2.6);
        fill(cr, pal::white);
        circle(cr, 44 + s * 5, 33.4, 1.4);
        fill(cr, pal::ink);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 44, 40, 5, 0.15 * M_PI, 0.85 * M_PI);
    stroke(cr, pal::ink, 1.3);
    polygon(cr, {41, 43.5, 42.5, 46.5, 44, 43.8});
    fill(cr, pal::white);
    // Arms reaching to the fire, the hands rubbing.
    const double rub = std::sin(t * 4 * M_PI) * 1.5;
    for (int i = 0; i < 2; ++i) {
        const double hy = 70 + i * 6 + rub * (i ? -1 : 1);
        cairo_new_path(cr);
        cairo_move_to(cr, 52, 58 + i * 8);
        cairo_curve_to(cr, 60, 60 + i * 8, 62, hy, 63, hy);
        stroke(cr, pal::ink, 11.5);
        cairo_move_to(cr, 52, 58 + i * 8);
        cairo_curve_to(cr, 60, 60 + i * 8, 62, hy, 63, hy);
        stroke(cr, i ? fur_shade : fur, 9);
        ellipse(cr, 64.5, hy, 4, 3.6);
        outlined(cr, face, 1);
    }
    cairo_restore(cr);
}

// --- Coin: 28 across, 8 frames of a spin; the sparkle: 48 across, 6 frames. ---
void coin(cairo_t* cr, int frame) {
    const double phase = frame * M_PI / 8;  // half a turn shows both faces alike
    const double sx = std::max(0.12, std::abs(std::cos(phase)));
    const double edge = 2.6 * std::sin(phase);
    cairo_translate(cr, 14, 14);
    // The rim seen edge-on as the coin turns.
    if (std::abs(edge) > 0.2) {
        ellipse(cr, edge * 0.6, 0, 12 * sx + std::abs(edge), 12);
        fill_outlined(cr, pal::coin_rim, pal::ink, 1);
    }
    ellipse(cr, 0, 0, 12 * sx, 12);
    fill_outlined(cr, pal::coin, pal::ink, 1);
    ellipse(cr, 0, 0, 9 * sx, 9);
    fill(cr, pal::coin_light);
    // A star struck into the face.
    cairo_save(cr);
    cairo_scale(cr, sx, 1);
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 2.6 : 6;
        i == 0 ? cairo_move_to(cr, std::cos(a) * r, std::sin(a) * r)
               : cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
    }
    cairo_close_path(cr);
    cairo_restore(cr);
    fill(cr, pal::coin);
    // The glint, upper left.
    ellipse(cr, -5 * sx, -6, 2.6 * sx, 1.6);
    fill(cr, pal::coin_glint);
}

void sparkle(cairo_t* cr, int frame) {
    // Gold and orange on the white snow (white alone vanished into it), drawn opaque and
    // faded as one, so that overlapping strokes do not muddy.
    const double t = (frame + 1) / 6.0;
    cairo_translate(cr, 24, 24);
    cairo_push_group(cr);
    circle(cr, 0, 0, 6 + 16 * t);
    set(cr, pal::coin_rim);
    cairo_set_line_width(cr, 3.4 * (1 - t) + 0.8);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + 0.3, r0 = 4 + 12 * t,
                     r1 = r0 + (i % 2 ? 5 : 9) * (1 - t * 0.5);
        for (const bool core : {false, true}) {
            cairo_move_to(cr, std::cos(a) * r0, std::sin(a) * r0);
            cairo_line_to(cr, std::cos(a) * r1, std::sin(a) * r1);
            stroke(cr, core ? pal::coin_light : pal::coin_rim,
                   (core ? 1.6 : 3.4) * (1.2 - 0.5 * t));
        }
    }
    const double r = 9 * (1 - t) + 2;
    polygon(cr, {0, -r, r * 0.2, -r * 0.2, r, 0, r * 0.2, r * 0.2, 0, r, -r * 0.2, r * 0.2, -r, 0,
                 -r * 0.2, -r * 0.2});
    fill_outlined(cr, pal::coin_glint, pal::coin_rim, 1.2);
    cairo_pop_group_to_source(cr);
    // Opaque while it grows, then gone in two frames: half-clear golds reduce badly to the
    // page's 256 colours.
    static const double alpha[6] = {1, 1, 1, 1, 0.8, 0.5};
    cairo_paint_with_alpha(cr, alpha[std::clamp(frame, 0, 5)]);
}

}  // namespace

void add_slope(catalogue& c) {
    c["sprTree"] = tree;
    c["sprRock1"] = [](cairo_t* cr, int) { rock(cr, 0); };
    c["sprRock2"] = [](cairo_t* cr, int) { rock(cr, 1); };
    c["sprRock3"] = [](cairo_t* cr, int) { rock(cr, 2); };
    c["sprRock4"] = [](cairo_t* cr, int) { rock(cr, 3); };
    c["sprRockBig"] = [](cairo_t* cr, int) { rock(cr, 4); };
    c["sprSnowman"] = snowman;
    c["sprLake"] = lake;
    c["sprDeer"] = deer;
    c["sprSkierRight"] = [](cairo_t* cr, int f) { skier(cr, f, 1); };
    c["sprSkierLeft"] = [](cairo_t* cr, int f) { skier(cr, f, -1); };
    c["sprYeti"] = yeti;
    c["sprCoin"] = coin;
    c["sprCoinPickup"] = sparkle;
}

}  // namespace art
