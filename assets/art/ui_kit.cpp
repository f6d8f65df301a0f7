/*
 * Paints the shared pieces of the interface on a cairo context: a raised button face, a set of
 * white icons with ink rims, and a gold coin. A button is built from the back forwards, so the
 * face goes down first and the icon or coin over it. Each icon is a bare outline on a 100 by 100
 * grid, which one routine moves, scales and paints twice, first as a drop and then as the icon
 * itself. Nothing is kept between calls except what sits in the context, and a path the caller has
 * half built there is lost.
 */
#include "ui_kit.hpp"

#include <cmath>

namespace art {

void button_face(cairo_t* cr, double x, double y, double w, double h, double radius, colour face) {
    const double lip = std::max(3.0, h * 0.07), line = std::max(1.5, h * 0.03);
    // Inset by half the line, because a stroke straddles its path: the rim's outer edge then lands
    // on the w by h box instead of spilling over it.
    rounded_rect(cr, x + line / 2, y + line / 2, w - line, h - line, radius);
    fill_outlined(cr, shade(face, 0.68), pal::ink, line);
    // Flat tones: the face, its lighter upper part, a gloss on the upper left where the
    // light comes from (gradients band in the page's 256 colours).
    rounded_rect(cr, x + line, y + line, w - 2 * line, h - 2 * line - lip, radius - line / 2);
    fill(cr, face);
    // The clip holds the two patches below to the face's rounded outline, so they can be drawn
    // roughly and overshoot it. A cairo clip can only shrink, hence the save and restore around
    // it.
    cairo_save(cr);
    rounded_rect(cr, x + line, y + line, w - 2 * line, h - 2 * line - lip, radius - line / 2);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w, y + h * 0.40);
    // The lighter part ends in a shallow wave, from 40% of the height at the right to 47% at the
    // left.
    cairo_curve_to(cr, x + w * 0.7, y + h * 0.48, x + w * 0.3, y + h * 0.40, x, y + h * 0.47);
    cairo_close_path(cr);
    fill(cr, shade(face, 1.14));
    // Reaches past the top and left edges on purpose; the clip trims it to the corner.
    ellipse(cr, x + w * 0.3, y + h * 0.12, w * 0.42, h * 0.2);
    fill(cr, {1, 1, 1, 0.28});
    cairo_restore(cr);
}

namespace {

// Unit square 0..100; the caller scales.
void icon_path(cairo_t* cr, icon i) {
    // Drops any path left in the context, which would otherwise be painted along with the icon.
    // Only the path is built here, with no painting, so draw_icon can ask for the same shape
    // twice.
    cairo_new_path(cr);
    switch (i) {
        case icon::play:
            cairo_move_to(cr, 30, 18);
            cairo_line_to(cr, 82, 50);
            cairo_line_to(cr, 30, 82);
            cairo_close_path(cr);
            break;
        case icon::bag:
            rounded_rect(cr, 20, 36, 60, 48, 8);
            cairo_new_sub_path(cr);
            // With y pointing down, growing angles run clockwise on the page, so the negative arc
            // from 0 to pi goes over the top. The smaller arc comes back the same way, leaving a
            // handle 16 - 8 = 8 thick.
            cairo_arc_negative(cr, 50, 38, 16, 0, M_PI);
            cairo_arc(cr, 50, 38, 8, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            break;
        case icon::trophy:
            cairo_move_to(cr, 28, 16);
            cairo_line_to(cr, 72, 16);
            cairo_curve_to(cr, 72, 46, 62, 56, 56, 58);
            cairo_line_to(cr, 56, 70);
            cairo_line_to(cr, 68, 70);
            cairo_line_to(cr, 68, 84);
            cairo_line_to(cr, 32, 84);
            cairo_line_to(cr, 32, 70);
            cairo_line_to(cr, 44, 70);
            cairo_line_to(cr, 44, 58);
            cairo_curve_to(cr, 38, 56, 28, 46, 28, 16);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 24, 32, 10, 0.5 * M_PI, 1.5 * M_PI);
            cairo_line_to(cr, 30, 22);
            cairo_line_to(cr, 30, 28);
            cairo_arc_negative(cr, 24, 32, 4, 1.5 * M_PI, 0.5 * M_PI);
            cairo_line_to(cr, 30, 36);
            cairo_line_to(cr, 30, 42);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            // The right handle mirrors the left about x = 50: 24 and 30 become 76 and 70, and the
            // two arcs swap directions.
            cairo_arc_negative(cr, 76, 32, 10, 0.5 * M_PI, -0.5 * M_PI);
            cairo_line_to(cr, 70, 22);
            cairo_line_to(cr, 70, 28);
            cairo_arc(cr, 76, 32, 4, -0.5 * M_PI, 0.5 * M_PI);
            cairo_line_to(cr, 70, 36);
            cairo_line_to(cr, 70, 42);
            cairo_close_path(cr);
            break;
        case icon::podium:
            // Three touching bars, each 24 wide, that share a base line at y = 84.
            cairo_rectangle(cr, 14, 50, 24, 34);
            cairo_rectangle(cr, 38, 26, 24, 58);
            cairo_rectangle(cr, 62, 60, 24, 24);
            break;
        case icon::gear: {
            for (int k = 0; k < 8; ++k) {
                const double a = k * M_PI / 4;
                // Points are transformed as they are added, so the restore undoes the turn but
                // keeps the tooth. Each tooth reaches from 24 to 40 out, and the disc of radius 29
                // covers its root.
                cairo_save(cr);
                cairo_translate(cr, 50, 50);
                cairo_rotate(cr, a);
                cairo_rectangle(cr, -8, -40, 16, 16);
                cairo_restore(cr);
            }
            cairo_new_sub_path(cr);
            cairo_arc(cr, 50, 50, 29, 0, 2 * M_PI);
            cairo_close_path(cr);
            break;
        }
        case icon::arrow_left:
            cairo_move_to(cr, 14, 50);
            cairo_line_to(cr, 46, 20);
            cairo_line_to(cr, 46, 38);
            cairo_line_to(cr, 84, 38);
            cairo_line_to(cr, 84, 62);
            cairo_line_to(cr, 46, 62);
            cairo_line_to(cr, 46, 80);
            cairo_close_path(cr);
            break;
        case icon::arrow_right:
            cairo_move_to(cr, 34, 14);
            cairo_line_to(cr, 74, 50);
            cairo_line_to(cr, 34, 86);
            cairo_line_to(cr, 24, 74);
            cairo_line_to(cr, 52, 50);
            cairo_line_to(cr, 24, 26);
            cairo_close_path(cr);
            break;
        case icon::star:
            for (int k = 0; k < 10; ++k) {
                // Ten points 36 degrees apart, tips at 40 and notches at 17, starting straight up.
                // The centre is at 53 rather than 50 because the top tip reaches 13 but the lower
                // ones only about 85.
                const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 17 : 40;
                k == 0 ? cairo_move_to(cr, 50 + std::cos(a) * r, 53 + std::sin(a) * r)
                       : cairo_line_to(cr, 50 + std::cos(a) * r, 53 + std::sin(a) * r);
            }
            cairo_close_path(cr);
            break;
        case icon::bubble:
            rounded_rect(cr, 12, 16, 76, 54, 16);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 28, 66);
            cairo_line_to(cr, 22, 88);
            cairo_line_to(cr, 46, 68);
            cairo_close_path(cr);
            break;
        case icon::pause:
            // Two bars in one path (rounded_rect would start a new one).
            for (const double x : {22.0, 58.0}) {
                cairo_new_sub_path(cr);
                // The arc centres are 5 in from the bar's sides, so a bar spans x to x + 20: 22 to
                // 42, then 58 to 78. Cairo joins successive arcs with straight lines, which form
                // the sides.
                cairo_arc(cr, x + 15, 23, 5, -M_PI / 2, 0);
                cairo_arc(cr, x + 15, 77, 5, 0, M_PI / 2);
                cairo_arc(cr, x + 5, 77, 5, M_PI / 2, M_PI);
                cairo_arc(cr, x + 5, 23, 5, M_PI, 1.5 * M_PI);
                cairo_close_path(cr);
            }
            break;
        case icon::home:
            cairo_move_to(cr, 50, 14);
            cairo_line_to(cr, 88, 48);
            cairo_line_to(cr, 78, 48);
            cairo_line_to(cr, 78, 84);
            cairo_line_to(cr, 58, 84);
            cairo_line_to(cr, 58, 62);
            cairo_line_to(cr, 42, 62);
            cairo_line_to(cr, 42, 84);
            cairo_line_to(cr, 22, 84);
            cairo_line_to(cr, 22, 48);
            cairo_line_to(cr, 12, 48);
            cairo_close_path(cr);
            break;
        case icon::note:
            cairo_move_to(cr, 40, 70);
            cairo_line_to(cr, 40, 22);
            cairo_line_to(cr, 80, 12);
            cairo_line_to(cr, 80, 62);
            cairo_line_to(cr, 72, 62);
            cairo_line_to(cr, 72, 28);
            cairo_line_to(cr, 48, 34);
            cairo_line_to(cr, 48, 70);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, 34, 72);
            // Squashes a unit circle into the note's head. The restore comes before any stroking,
            // so the rim keeps an even width.
            cairo_scale(cr, 14, 11);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, 66, 64);
            cairo_scale(cr, 14, 11);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            break;
        case icon::speaker:
            // Only the cone; draw_icon adds the sound waves, since they depend on the on or off
            // state.
            cairo_move_to(cr, 12, 38);
            cairo_line_to(cr, 30, 38);
            cairo_line_to(cr, 52, 18);
            cairo_line_to(cr, 52, 82);
            cairo_line_to(cr, 30, 62);
            cairo_line_to(cr, 12, 62);
            cairo_close_path(cr);
            break;
        case icon::heart:
            cairo_move_to(cr, 50, 86);
            cairo_curve_to(cr, 20, 64, 8, 48, 10, 32);
            cairo_curve_to(cr, 12, 14, 40, 8, 50, 28);
            cairo_curve_to(cr, 60, 8, 88, 14, 90, 32);
            cairo_curve_to(cr, 92, 48, 80, 64, 50, 86);
            cairo_close_path(cr);
            break;
        case icon::restart: {
            // A ring open at the top, its arrowhead pointing on into the gap.
            const double a0 = -M_PI / 3, a1 = 10 * M_PI / 9;
            cairo_arc(cr, 50, 54, 32, a0, a1);
            cairo_arc_negative(cr, 50, 54, 16, a1, a0);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            // The arrowhead's base sits at the middle of the ring, radius 24 between 16 and 32,
            // and is 19 wide to either side. Its tip lies 22 along the tangent: from about (62,
            // 33) to (43, 22).
            const double px = 50 + 24 * std::cos(a0), py = 54 + 24 * std::sin(a0);
            const double tx = std::sin(a0), ty = -std::cos(a0);  // on round, backwards
            const double rx = std::cos(a0), ry = std::sin(a0);
            cairo_move_to(cr, px + rx * 19, py + ry * 19);
            cairo_line_to(cr, px + tx * 22, py + ty * 22);
            cairo_line_to(cr, px - rx * 19, py - ry * 19);
            cairo_close_path(cr);
            break;
        }
        case icon::video:
            rounded_rect(cr, 8, 26, 60, 48, 10);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 66, 44);
            cairo_line_to(cr, 92, 28);
            cairo_line_to(cr, 92, 72);
            cairo_line_to(cr, 66, 56);
            cairo_close_path(cr);
            break;
        case icon::padlock:
            rounded_rect(cr, 20, 42, 60, 46, 8);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 50, 42, 24, 0, M_PI);
            cairo_line_to(cr, 36, 42);
            cairo_arc(cr, 50, 42, 14, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            break;
        case icon::check:
            cairo_move_to(cr, 12, 52);
            cairo_line_to(cr, 26, 38);
            cairo_line_to(cr, 42, 54);
            cairo_line_to(cr, 76, 18);
            cairo_line_to(cr, 90, 32);
            cairo_line_to(cr, 42, 82);
            cairo_close_path(cr);
            break;
        case icon::plus:
            cairo_move_to(cr, 40, 14);
            cairo_line_to(cr, 60, 14);
            cairo_line_to(cr, 60, 40);
            cairo_line_to(cr, 86, 40);
            cairo_line_to(cr, 86, 60);
            cairo_line_to(cr, 60, 60);
            cairo_line_to(cr, 60, 86);
            cairo_line_to(cr, 40, 86);
            cairo_line_to(cr, 40, 60);
            cairo_line_to(cr, 14, 60);
            cairo_line_to(cr, 14, 40);
            cairo_line_to(cr, 40, 40);
            cairo_close_path(cr);
            break;
    }
}

}  // namespace

// Centres the icon on (cx, cy) in a box of the given size, which must be above zero because the
// code divides by the scale. With off set, a red bar strikes it through and the speaker loses its
// waves.
void draw_icon(cairo_t* cr, icon i, double cx, double cy, double size, bool off) {
    const double k = size / 100;
    cairo_save(cr);
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    cairo_scale(cr, k, k);
    // Strokes are scaled with the grid, so the width is divided by k to come out as meant. At size
    // 56 it is 2.8, or 5 grid units; at size 22 the minimum of 1.6 applies, about 7.3 units.
    const double line = std::max(1.6, size * 0.05) / k;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (i == icon::bag || i == icon::restart || i == icon::padlock)
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The drop under the icon, down and right (the light is upper left).
    cairo_save(cr);
    // In grid units, so the drop's offset grows with the icon.
    cairo_translate(cr, 2.5, 4);
    icon_path(cr, i);
    set(cr, {0.1, 0.14, 0.22, 0.35});
    cairo_set_line_width(cr, line * 2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    icon_path(cr, i);
    set(cr, pal::ink);
    // Doubled because the white fill, painted afterwards, covers the inner half of the stroke. It
    // also hides the rims where parts of an icon overlap.
    cairo_set_line_width(cr, line * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    fill(cr, pal::white);
    if (i == icon::speaker && !off) {
        for (int w = 0; w < 2; ++w) {
            cairo_new_path(cr);
            // Arcs of radius 16 and 30 about the cone's mouth, 54 degrees up and down. White 6
            // wide over ink 12 wide leaves 3 of ink on either side.
            cairo_arc(cr, 52, 50, 16 + w * 14, -0.3 * M_PI, 0.3 * M_PI);
            stroke(cr, pal::ink, 12);
            cairo_new_path(cr);
            cairo_arc(cr, 52, 50, 16 + w * 14, -0.3 * M_PI, 0.3 * M_PI);
            stroke(cr, pal::white, 6);
        }
    }
    // Comes last so the bar lies over the whole icon; red 11 on ink 20 leaves a rim of 4.5 each
    // side.
    if (off) {
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 86);
        cairo_line_to(cr, 86, 14);
        stroke(cr, pal::ink, 20);
        cairo_move_to(cr, 14, 86);
        cairo_line_to(cr, 86, 14);
        stroke(cr, pal::red, 11);
    }
    cairo_restore(cr);
}

}  // namespace art

namespace art {

// Everything is a share of r, so the coin keeps its look at any size, except that the rim never
// gets thinner than 1, which matters below r = 10.
void coin_icon(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    fill_outlined(cr, pal::coin, pal::ink, std::max(1.0, r * 0.1));
    circle(cr, cx, cy, r * 0.74);
    fill(cr, pal::coin_light);
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // The star's tips at half of r stay well inside the light disc at 0.74, so its darker gold
        // always has a pale ground.
        const double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2 ? 0.22 : 0.5) * r;
        const double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fill(cr, pal::coin);
    ellipse(cr, cx - r * 0.4, cy - r * 0.5, r * 0.22, r * 0.13);
    fill(cr, pal::coin_glint);
}

}  // namespace art
