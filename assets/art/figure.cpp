/*
 * Draws the snowboarder in separate layers with cairo, all hung on one set of joints. rider_stance
 * or shop_stance gives the angles and bends of a pose, build turns them into a skeleton of points,
 * and paint_layer draws one category's look on that skeleton; paint_fire adds flames along the
 * shins. Since the layers share the skeleton, they line up when stacked, and a change in build
 * moves them all. Y grows downwards, so a smaller y is higher on the picture.
 */
#include "figure.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace art {
namespace {

constexpr double deg = M_PI / 180;
constexpr double ground_squash = 0.62;  // the slope seen from above at a slant
const double line_w = 0.9;              // the outline, logical pixels

// Steps from a along b, k times its length; a negative k steps the other way.
point add(point a, point b, double k = 1) {
    return {a.x + b.x * k, a.y + b.y * k};
}
point mid(point a, point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Fills the current path lit from the upper left in three flat tones: lighter there, darker
// to the lower right (flat tones, not a gradient: the art's style, and a small download).
// The path is kept.
void tone_band(cairo_t* cr, double x0, double y0, double x1, double y1, double from, double to,
               colour c) {
    // from and to are fractions of the way from (x0, y0) to (x1, y1), and may lie outside 0 to 1
    // to reach past the box. The tiny minimum length keeps a box of no size from dividing by zero.
    const double dx = x1 - x0, dy = y1 - y0, len = std::max(1e-6, std::hypot(dx, dy));
    // The normal to the light's direction, 200 long each way, so the band is far wider than the
    // part and only the clip limits it.
    const double nx = -dy / len * 200, ny = dx / len * 200;
    const double ax = x0 + dx * from, ay = y0 + dy * from, bx = x0 + dx * to, by = y0 + dy * to;
    polygon(cr, {ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny, ax - nx, ay - ny});
    fill(cr, c);
}

void fill_lit(cairo_t* cr, colour c, double x0, double y0, double x1, double y1) {
    // Clipping uses up the path and the bands build their own, while cairo_restore does not bring
    // a path back. The copy is what lets the caller go on with the same path.
    cairo_path_t* path = cairo_copy_path(cr);
    set(cr, c);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // For a box from (0, 0) to (10, 10) the light tone ends at the slanted line through (2.4, 2.4)
    // and the dark one starts at the line through (6.4, 6.4); between them the plain colour shows.
    tone_band(cr, x0, y0, x1, y1, -2, 0.24, shade(c, 1.14));
    tone_band(cr, x0, y0, x1, y1, 0.64, 3, shade(c, 0.86));
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

// A part: outline behind, lit fill, pattern clipped inside. path builds the path (it is
// called twice); the box is the part's extent for the light and the pattern.
void part(cairo_t* cr, const std::function<void()>& path, const look& l, double x0, double y0,
          double x1, double y1, bool with_pattern = true, double outline = line_w) {
    // Limbs overlap within one path. With the winding rule shapes drawn in the same direction add
    // up to one solid form; the even-odd rule would leave holes where they cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    path();
    set(cr, pal::ink);
    // A stroke is centred on the path, so it is twice as wide as the outline: the fill then covers
    // the inner half, and 0.9 remains outside. The fill also hides the strokes where limbs cross.
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
    fill_lit(cr, l.main, x0, y0, x1, y1);
    // fill_lit has kept the path, so it can serve as the clip for the pattern.
    if (with_pattern && l.p != pattern::solid) {
        cairo_save(cr);
        cairo_clip(cr);
        paint_pattern(cr, l, x0, y0, x1, y1);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
}

void dot(cairo_t* cr, point p, double r, colour c) {
    circle(cr, p.x, p.y, r);
    fill(cr, c);
}

}  // namespace

// Gives the pose of one animation frame. Pose 0 looks the frame up in a table; pose 2 carves to
// the right, and any other value carves to the left as its mirror image.
stance rider_stance(int pose, int frame) {
    stance s;
    if (pose == 0) {
        // Straight pose: the turn 9 > 8 > 0 > 1 > 2 and the slides 3-7 (right), 10-14 (left).
        struct row {
            double yaw, lean, crouch, reach, look;
        };
        // Rows 8 to 14 are rows 1 to 7 with yaw, lean, reach and look negated and the crouch
        // unchanged. A change to one side needs the same change on the other, or left and right
        // turns will differ.
        static const row rows[15] = {
            {0, 0, 0.25, 0, 0},          {24, 5, 0.2, 0.45, 0.5},     {44, 9, 0.25, 0.8, 0.8},
            {52, 2, 0.45, 0.9, 0.9},     {60, -4, 0.6, 1, 1},         {68, -9, 0.72, 1, 1},
            {76, -13, 0.85, 1, 1},       {84, -17, 1, 1, 1},          {-24, -5, 0.2, -0.45, -0.5},
            {-44, -9, 0.25, -0.8, -0.8}, {-52, -2, 0.45, -0.9, -0.9}, {-60, 4, 0.6, -1, -1},
            {-68, 9, 0.72, -1, -1},      {-76, 13, 0.85, -1, -1},     {-84, 17, 1, -1, -1},
        };
        // A frame outside the table takes the nearest end row instead of reading past it.
        const row& r = rows[std::clamp(frame, 0, 14)];
        s.yaw = r.yaw;
        s.lean = r.lean;
        s.crouch = r.crouch;
        s.reach = r.reach;
        s.look = r.look;
        // The flames go through one cycle over the 15 frames: frame 5 is a third of the way.
        s.flicker = frame / 15.0;
        return s;
    }
    // Carving: the loop plays at 0.666 frames a step, so 6 frames pass in a tenth of a
    // second and a half: the board's chatter on the edge, small, never a pumping body.
    const double t = 2 * M_PI * frame / carve_frames, side = pose == 2 ? 1 : -1;
    // t makes one full circle in carve_frames, so the last frame leads back into the first without
    // a jump. Yaw swings between 44 and 48 degrees, to the side being carved.
    s.yaw = side * (46 + 2 * std::sin(t));
    s.lean = side * (13 + 1.5 * std::sin(t));
    s.crouch = 0.38 + 0.07 * std::sin(t + 0.8);
    s.reach = side * (0.75 + 0.08 * std::sin(t + 1.6));
    // Not multiplied by side: this movement is up and down, and so is the same for both carves.
    s.bob = 0.6 * std::sin(t + 0.8);
    s.look = side * 0.85;
    s.flicker = double(frame) / carve_frames;
    return s;
}

// The figure for the shop, with its board lying straight across the picture: at a yaw of 90 the
// feet stand 11.5 to the left and right of the middle. The board is lowered by 3, from -26 to -23,
// while build leaves the feet at -26.
stance shop_stance() {
    stance s;
    s.yaw = 90;
    s.crouch = 0.1;
    s.look = 0;
    s.board_drop = 3;
    return s;
}

// Works out the joints from the board upwards: feet, hips, knees, shoulders, head, then arms.
// Later joints are offsets from earlier ones, so the order matters, and moving the hip carries the
// whole upper body along. Angles come in as degrees and are kept as radians.
skeleton build(const stance& s) {
    skeleton k;
    k.yaw = s.yaw * deg;
    k.lean = s.lean * deg;
    k.look = s.look;
    k.flicker = s.flicker;
    k.board = {0, -26 + s.board_drop};
    // The board's direction on the picture, with its depth squashed. Yaw 0 gives (0, 0.62),
    // pointing down the slope, and puts the front foot at y -18.87 and the back one at -33.13; yaw
    // 90 gives (1, 0).
    const point n{std::sin(k.yaw), ground_squash * std::cos(k.yaw)};
    k.front_foot = add(k.board, n, 11.5);
    k.back_foot = add(k.board, n, -11.5);
    if (s.board_drop > 0) k.front_foot.y = k.back_foot.y = -26;  // standing on it
    // Left and right mean sides of the picture, not front and back. Pairing each foot with the hip
    // on its own side keeps the legs from crossing when the board turns the other way.
    const bool front_right = k.front_foot.x >= k.back_foot.x;
    k.foot_r = front_right ? k.front_foot : k.back_foot;
    k.foot_l = front_right ? k.back_foot : k.front_foot;
    // The body's own axes, at right angles to each other. With no lean, up is (0, -1) and side is
    // (1, 0); a positive lean tips the body to the right.
    const point up{std::sin(k.lean), -std::cos(k.lean)};
    const point side{std::cos(k.lean), std::sin(k.lean)};
    // Standing straight the hip is 21 above the feet's level, at -47; a full crouch of 1 lowers it
    // to -42. The head then follows, at -73.5 and -68.5 for an upright body.
    k.hip = {std::sin(k.lean) * 5, -26 - 21 + s.crouch * 5 + s.bob};
    k.hip_l = add(k.hip, side, -4.2);
    k.hip_r = add(k.hip, side, 4.2);
    // The knee is the middle of the leg pushed outwards, by 1.5 when straight and 4.5 in a full
    // crouch, so bent legs bow.
    k.knee_l = add(mid(k.hip_l, k.foot_l), {-(1.5 + 3 * s.crouch), -1});
    k.knee_r = add(mid(k.hip_r, k.foot_r), {1.5 + 3 * s.crouch, -1});
    k.shoulder = add(k.hip, up, 16);
    k.head = add(k.shoulder, up, 10.5);
    k.shoulder_l = add(k.shoulder, side, -7.5);
    k.shoulder_r = add(k.shoulder, side, 7.5);
    const double r = s.reach, a = std::abs(r);
    // The arm on the reaching side points ahead and down; the other rises for balance.
    point lead{8 + 4 * a, 9 - a}, trail{-8 - 2 * a, 9 - 12 * a};
    // Offsets from the shoulders, written for a reach to the right. At reach 0 they are (8, 9) and
    // (-8, 9), both hands hanging evenly; at 1 they are (12, 8) and (-10, -3), so the trailing
    // hand is above its shoulder.
    if (r >= 0) {
        k.hand_r = add(k.shoulder_r, lead);
        k.hand_l = add(k.shoulder_l, trail);
    } else {
        // The hands swap roles and the x offsets change sign, which makes a reach of -1 the mirror
        // image of 1.
        k.hand_l = add(k.shoulder_l, {-lead.x, lead.y});
        k.hand_r = add(k.shoulder_r, {-trail.x, trail.y});
    }
    k.elbow_l = add(mid(k.shoulder_l, k.hand_l), {-2.5, 1});
    k.elbow_r = add(mid(k.shoulder_r, k.hand_r), {2.5, 1});
    return k;
}

namespace {

void paint_board(cairo_t* cr, const skeleton& k, const look& l) {
    // The angle in the plane of the slope, before squashing, because the scale below flattens the
    // board afterwards. Yaw 90 gives 0, the board lying across; yaw 0 turns it a quarter.
    const double phi = std::atan2(std::cos(k.yaw), std::sin(k.yaw));
    const auto path = [&](double dy) {
        cairo_save(cr);
        cairo_translate(cr, k.board.x, k.board.y + dy);
        cairo_scale(cr, 1, ground_squash);
        cairo_rotate(cr, phi);
        rounded_rect(cr, -32, -8, 64, 16, 8);
        // Restored before any stroke: the points keep their squashed places, but the outline is
        // drawn with an even width.
        cairo_restore(cr);
    };
    // The board's edge, under its top.
    path(1.8);
    set(cr, pal::ink);
    cairo_set_line_width(cr, line_w * 2);
    cairo_stroke_preserve(cr);
    // Most of this lower copy is covered by the top drawn next; a strip along the lower side
    // remains as the board's thickness.
    fill(cr, l.trim);
    path(0);
    set(cr, pal::ink);
    cairo_set_line_width(cr, line_w * 2);
    cairo_stroke_preserve(cr);
    // The light's box does not turn with the board, so the light stays in the upper left at any
    // yaw.
    fill_lit(cr, l.main, k.board.x - 30, k.board.y - 20, k.board.x + 30, k.board.y + 20);
    cairo_save(cr);
    // From here to the restore everything is cut at the board's outline and drawn in the board's
    // own coordinates, so pattern, bindings and gloss turn with it.
    cairo_clip(cr);
    cairo_translate(cr, k.board.x, k.board.y);
    cairo_scale(cr, 1, ground_squash);
    cairo_rotate(cr, phi);
    paint_pattern(cr, l, -32, -8, 32, 8);
    // Bindings.
    for (double x : {-11.5, 11.5}) {
        // The same 11.5 from the middle as the feet in build; the two have to change together or
        // the boots miss their bindings.
        rounded_rect(cr, x - 4, -7, 8, 14, 3);
        set(cr, {0.13, 0.15, 0.2, 0.85});
        cairo_fill(cr);
    }
    // A gloss along the nose, lit from the upper left.
    rounded_rect(cr, -26, -5.5, 52, 2.4, 1.2);
    set(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void paint_boots(cairo_t* cr, const skeleton& k, const look& l) {
    // The squash is part of this angle, unlike the board's: the boot is turned directly on the
    // picture, with no slope scaling around it.
    const double along = std::atan2(ground_squash * std::cos(k.yaw), std::sin(k.yaw));
    for (const point& f : {k.foot_l, k.foot_r}) {
        const point c{f.x, f.y - 2};
        const auto path = [&] {
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y);
            cairo_rotate(cr, along);
            cairo_scale(cr, 1, 0.8);
            rounded_rect(cr, -5.8, -4.6, 11.6, 9.2, 4.4);
            // Ends the turning before the shaft is added, so the sole follows the board while the
            // shaft stays upright.
            cairo_restore(cr);
            // The shaft rising to the leg.
            rounded_rect(cr, c.x - 3.8, c.y - 6.5, 7.6, 6.5, 2.2);
        };
        // For boots the pattern picks a detail, a cuff or a toe cap, so the shape itself is filled
        // plain.
        look solid = l;
        solid.p = pattern::solid;
        part(cr, path, solid, c.x - 6, c.y - 7, c.x + 6, c.y + 4);
        if (l.p == pattern::band) {  // a cuff
            rounded_rect(cr, c.x - 3.8, c.y - 6.5, 7.6, 2.4, 1.2);
            fill(cr, l.second);
        } else if (l.p == pattern::split) {  // a toe cap
            // The cap moves towards the side the board points to: 3 to the right at yaw 90, not at
            // all at yaw 0.
            ellipse(cr, c.x + std::sin(k.yaw) * 3, c.y + 1.2, 3.4, 2.2);
            fill(cr, l.second);
        }
        // Laces.
        cairo_move_to(cr, c.x - 1.6, c.y - 4.6);
        cairo_line_to(cr, c.x + 1.6, c.y - 4.6);
        cairo_move_to(cr, c.x - 1.6, c.y - 2.6);
        cairo_line_to(cr, c.x + 1.6, c.y - 2.6);
        stroke(cr, shade(l.main, 1.5), 0.7);
    }
}

void paint_pants(cairo_t* cr, const skeleton& k, const look& l) {
    // The legs end 6 above the feet, inside the height of the boot's shaft, so no gap opens
    // between the two layers.
    const point ankle_l{k.foot_l.x, k.foot_l.y - 6}, ankle_r{k.foot_r.x, k.foot_r.y - 6};
    const auto path = [&] {
        cairo_new_path(cr);
        const auto limb = [&](point a, point b, double r) {
            // A limb is a half circle round each end, turned along the line from a to b; cairo_arc
            // joins the two with a straight side. The new sub-path keeps a stray line from running
            // over from the limb before.
            const double ang = std::atan2(b.y - a.y, b.x - a.x);
            cairo_new_sub_path(cr);
            cairo_arc(cr, b.x, b.y, r, ang - M_PI / 2, ang + M_PI / 2);
            cairo_arc(cr, a.x, a.y, r, ang + M_PI / 2, ang + 1.5 * M_PI);
            cairo_close_path(cr);
        };
        // Thighs, shins and hips go into one path, all drawn in the same direction, so part
        // outlines and lights them as a single pair of trousers.
        limb(k.hip_l, k.knee_l, 4.6);
        limb(k.knee_l, ankle_l, 4.3);
        limb(k.hip_r, k.knee_r, 4.6);
        limb(k.knee_r, ankle_r, 4.3);
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, k.hip.x, k.hip.y);
        cairo_rotate(cr, k.lean);
        // A unit circle scaled to the hips' ellipse and tilted with the body. The scale is undone
        // before part strokes the path, so the outline stays even.
        cairo_scale(cr, 8.2, 5.2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
    };
    const double x0 = std::min(k.foot_l.x, k.knee_l.x) - 5,
                 x1 = std::max(k.foot_r.x, k.knee_r.x) + 5;
    part(cr, path, l, x0, k.hip.y - 5, x1, std::max(k.foot_l.y, k.foot_r.y));
}

void paint_body(cairo_t* cr, const skeleton& k, const look& l) {
    const point up{std::sin(k.lean), -std::cos(k.lean)};
    const point side{std::cos(k.lean), std::sin(k.lean)};
    // The jacket's corners are measured along the leaning body's axes. The waist lies 2.5 below
    // the hip, so the jacket overlaps the trousers.
    const point w0 = add(add(k.hip, side, -7.4), up, -2.5),
                w1 = add(add(k.hip, side, 7.4), up, -2.5);
    const point s0 = add(add(k.shoulder, side, -8.6), up, 1),
                s1 = add(add(k.shoulder, side, 8.6), up, 1);
    // Adds one arm to the current path without starting a new one; the caller clears the path, and
    // can so put both arms into one shape.
    const auto arms = [&](bool left) {
        const point s = left ? k.shoulder_l : k.shoulder_r, e = left ? k.elbow_l : k.elbow_r,
                    h = left ? k.hand_l : k.hand_r;
        const auto limb = [&](point a, point b, double r) {
            const double ang = std::atan2(b.y - a.y, b.x - a.x);
            cairo_new_sub_path(cr);
            cairo_arc(cr, b.x, b.y, r, ang - M_PI / 2, ang + M_PI / 2);
            cairo_arc(cr, a.x, a.y, r, ang + M_PI / 2, ang + 1.5 * M_PI);
            cairo_close_path(cr);
        };
        limb(s, e, 3.4);
        limb(e, h, 3.1);
    };
    const auto torso = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, w0.x, w0.y);
        cairo_curve_to(cr, w0.x - side.x * 1.5, mid(w0, s0).y, s0.x - 1, s0.y + 3, s0.x, s0.y);
        cairo_curve_to(cr, s0.x + up.x * 3, s0.y - 3, s1.x + up.x * 3, s1.y - 3, s1.x, s1.y);
        cairo_curve_to(cr, s1.x + 1, s1.y + 3, w1.x + side.x * 1.5, mid(w1, s1).y, w1.x, w1.y);
        cairo_close_path(cr);
    };
    // One box for sleeves and torso, wide enough for both hands, so the light runs across them as
    // on one garment.
    const double x0 = std::min(k.hand_l.x, w0.x) - 4, x1 = std::max(k.hand_r.x, w1.x) + 4;
    const double y0 = k.shoulder.y - 5, y1 = k.hip.y + 3;
    // The trailing arm goes behind the torso, the other in front of it.
    part(
        cr,
        [&] {
            cairo_new_path(cr);
            arms(true);
            arms(false);
        },
        l, x0, y0, x1, y1, false);
    // The only one of the three parts with the pattern; the sleeves stay plain. It covers the
    // inner ends of the arms drawn before it.
    part(cr, torso, l, x0, y0, x1, y1);
    // The arms again over the torso's edge, so the shoulders read.
    part(
        cr,
        [&] {
            cairo_new_path(cr);
            // Only one arm is drawn again, the one whose hand is lower on the picture. With reach
            // 1 and no lean the right hand is 8 below its shoulder and the left 3 above, so the
            // right arm comes in front. On a tie it is the right one too.
            arms(k.hand_l.y > k.hand_r.y);
        },
        l, x0, y0, x1, y1, false);
    // Collar and zip.
    ellipse(cr, k.shoulder.x + up.x, k.shoulder.y - 0.5, 5.2, 2.3);
    fill(cr, l.trim);
    cairo_move_to(cr, k.shoulder.x, k.shoulder.y + 1.5);
    cairo_line_to(cr, k.hip.x + up.x * -2, k.hip.y - 1.5);
    stroke(cr, shade(l.trim, 0.9), 0.8);
    // The hem.
    cairo_move_to(cr, w0.x + side.x, w0.y - 1.2);
    cairo_line_to(cr, w1.x - side.x, w1.y - 1.2);
    stroke(cr, l.trim, 1.6);
}

void paint_gloves(cairo_t* cr, const skeleton& k, const look& l) {
    for (int i = 0; i < 2; ++i) {
        const point h = i ? k.hand_r : k.hand_l, e = i ? k.elbow_r : k.elbow_l;
        // The direction of the forearm. In the glove's own coordinates x runs to the fingertips,
        // so the cuff lies at negative x whichever way the arm points.
        const double ang = std::atan2(h.y - e.y, h.x - e.x);
        const auto path = [&] {
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, h.x, h.y);
            cairo_rotate(cr, ang);
            cairo_new_sub_path(cr);
            ellipse(cr, 0.8, 0, 4.1, 3.6);
            cairo_new_sub_path(cr);
            cairo_rectangle(cr, -3.6, -3.2, 3, 6.4);
            cairo_restore(cr);
        };
        // Filled plain because each pattern has its own small marks below, placed to suit the
        // glove's size.
        look solid = l;
        solid.p = pattern::solid;
        part(cr, path, solid, h.x - 4, h.y - 4, h.x + 4, h.y + 4);
        // Back into the glove's coordinates, which path left again when it finished, so the marks
        // turn with the hand.
        cairo_save(cr);
        cairo_translate(cr, h.x, h.y);
        cairo_rotate(cr, ang);
        if (l.p == pattern::band) {
            cairo_rectangle(cr, -3.6, -3.2, 2.2, 6.4);
            fill(cr, l.second);
        } else if (l.p == pattern::split) {
            ellipse(cr, 2.2, 0, 2.4, 3.0);
            fill(cr, l.second);
        } else if (l.p == pattern::dots) {
            circle(cr, 1.6, -1.2, 1), fill(cr, l.second);
            circle(cr, 1.4, 1.5, 1), fill(cr, l.second);
        } else if (l.p == pattern::checks) {
            cairo_rectangle(cr, -0.5, -3.4, 2.4, 3.4);
            cairo_rectangle(cr, 1.9, 0, 2.4, 3.4);
            fill(cr, l.second);
        }
        // The thumb, and a seam.
        ellipse(cr, 0.5, i ? -3.2 : 3.2, 2, 1.5);
        // The thumb's offset changes sign between the hands, which makes the gloves a mirrored
        // pair.
        fill(cr, shade(l.main, 0.85));
        cairo_restore(cr);
    }
}

// Draws the bare head and face. The look's pattern is no surface pattern here but picks the kind
// of character, with its own ears, markings and eyes; main, second and trim serve as skin, hair
// and feature colours. The order is ears, head, hair and markings, then eyes and mouth, each over
// the last.
void paint_character(cairo_t* cr, const skeleton& k, const look& l) {
    const point c = k.head;
    // Features move sideways by up to 2.8 while the head's outline stays put, which reads as the
    // face turning. The markings that use fx have to move with the eyes.
    const double fx = k.look * 2.8;
    const colour skin = l.main, hair = l.second, feat = l.trim;
    const auto head_path = [&] {
        if (l.p == pattern::band)
            rounded_rect(cr, c.x - 8.4, c.y - 8.6, 16.8, 17.4, 5);
        else
            ellipse(cr, c.x, c.y, 8.3, 8.6);
    };
    // Without this copy part would paint the pattern itself over the face.
    look face = l;
    face.p = pattern::solid;
    // Ears behind the head.
    if (l.p == pattern::flame) {
        for (int s : {-1, 1}) {
            polygon(cr, {c.x + s * 3, c.y - 6, c.x + s * 9.5, c.y - 12.5, c.x + s * 8.5, c.y - 2});
            set(cr, pal::ink), cairo_set_line_width(cr, line_w * 2), cairo_stroke_preserve(cr);
            fill(cr, skin);
        }
    } else if (l.p == pattern::checks) {
        for (int s : {-1, 1}) {
            circle(cr, c.x + s * 7, c.y - 6.5, 3.4);
            set(cr, pal::ink), cairo_set_line_width(cr, line_w * 2), cairo_stroke_preserve(cr);
            fill(cr, hair);
        }
    } else if (l.p == pattern::band) {
        cairo_move_to(cr, c.x, c.y - 8.6);
        cairo_line_to(cr, c.x, c.y - 13);
        stroke(cr, pal::ink, 1.2);
        dot(cr, {c.x, c.y - 13.5}, 1.8, feat);
    } else if (l.p != pattern::star) {
        for (int s : {-1, 1}) {
            circle(cr, c.x + s * 8.3, c.y + 1.5, 2.3);
            set(cr, pal::ink), cairo_set_line_width(cr, line_w * 2), cairo_stroke_preserve(cr);
            fill(cr, shade(skin, 0.93));
        }
    }
    part(
        cr, [&] { head_path(); }, face, c.x - 8, c.y - 8, c.x + 8, c.y + 8);
    // These three kinds get hair and cheeks; split adds a beard to them and dots adds freckles.
    const bool human = l.p == pattern::solid || l.p == pattern::dots || l.p == pattern::split;
    if (human) {
        // Hair: a cap over the crown with a fringe, and sideburns.
        cairo_save(cr);
        head_path();
        // The hair is drawn roughly, out to 9 from the middle where the head is 8.3 wide, and this
        // clip trims it to the skull.
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, c.x - 9, c.y - 1);
        cairo_curve_to(cr, c.x - 6, c.y - 4.5, c.x + fx - 1, c.y - 2.5, c.x + fx + 1, c.y - 4.2);
        cairo_curve_to(cr, c.x + 3, c.y - 2.5, c.x + 7, c.y - 3.5, c.x + 9, c.y - 1);
        cairo_line_to(cr, c.x + 9, c.y - 10);
        cairo_line_to(cr, c.x - 9, c.y - 10);
        cairo_close_path(cr);
        fill(cr, hair);
        cairo_rectangle(cr, c.x - 9, c.y - 2, 2.4, 6);
        cairo_rectangle(cr, c.x + 6.6, c.y - 2, 2.4, 6);
        fill(cr, hair);
        cairo_restore(cr);
    }
    if (l.p == pattern::split) {  // a beard
        cairo_save(cr);
        head_path();
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, c.x - 9, c.y + 1);
        // The beard's upper edge follows fx in the middle, so it turns with the mouth while its
        // ends stay at the sides of the head.
        cairo_curve_to(cr, c.x - 5, c.y + 4, c.x + fx - 3, c.y + 3, c.x + fx, c.y + 3.2);
        cairo_curve_to(cr, c.x + fx + 3, c.y + 3, c.x + 5, c.y + 4, c.x + 9, c.y + 1);
        cairo_line_to(cr, c.x + 9, c.y + 10);
        cairo_line_to(cr, c.x - 9, c.y + 10);
        cairo_close_path(cr);
        fill(cr, hair);
        cairo_restore(cr);
    }
    if (l.p == pattern::checks) {  // panda patches
        for (int s : {-1, 1}) {
            cairo_save(cr);
            // Painted before the eyes, which need the dark patches as their background.
            cairo_translate(cr, c.x + fx + s * 3.2, c.y + 0.8);
            cairo_rotate(cr, s * 0.5);
            ellipse(cr, 0, 0, 2.6, 3.4);
            cairo_restore(cr);
            fill(cr, hair);
        }
    }
    if (l.p == pattern::flame) {  // a fox's white cheeks
        ellipse(cr, c.x + fx, c.y + 4.5, 6.5, 3.8);
        fill(cr, hair);
    }
    if (l.p == pattern::band) {  // the robot's visor
        rounded_rect(cr, c.x + fx - 6.5, c.y - 2.4, 13, 5.6, 2.6);
        fill(cr, hair);
        for (int s : {-1, 1}) dot(cr, {c.x + fx + s * 3, c.y + 0.4}, 1.4, feat);
        cairo_move_to(cr, c.x + fx - 3, c.y + 5.5);
        cairo_line_to(cr, c.x + fx + 3, c.y + 5.5);
        stroke(cr, pal::ink, 0.9);
        // The visor already has its eyes and mouth; going on would draw a second face over it.
        return;
    }
    // Eyes, looking where the board goes.
    if (l.p == pattern::star) {
        for (int s : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, c.x + fx + s * 3.3, c.y + 0.5);
            // The angle changes sign with the side, so the two eyes slant as mirror images.
            cairo_rotate(cr, -s * 0.45);
            ellipse(cr, 0, 0, 2.4, 3.4);
            cairo_restore(cr);
            fill(cr, feat);
            // The highlight is shifted to the left in both eyes, not mirrored, because the light
            // comes from one side.
            dot(cr, {c.x + fx + s * 3.3 - 0.6, c.y - 0.8}, 0.8, pal::white);
        }
    } else {
        // An ink eye would be lost on a dark patch, so this kind gets a white eye with an ink
        // pupil.
        const colour eye = l.p == pattern::checks ? pal::white : pal::ink;
        for (int s : {-1, 1}) {
            ellipse(cr, c.x + fx + s * 3.1, c.y + 0.6, 1.15, 1.5);
            fill(cr, eye);
            if (l.p == pattern::checks) dot(cr, {c.x + fx + s * 3.1, c.y + 0.8}, 0.7, pal::ink);
        }
    }
    if (l.p == pattern::flame || l.p == pattern::checks) {
        // The nose moves 1.2 times as far as the eyes, which makes it seem to stand out from the
        // face.
        ellipse(cr, c.x + fx * 1.2, c.y + 3.4, 1.5, 1.0);
        fill(cr, feat);
    }
    // Cheeks and a smile.
    if (human) {
        for (int s : {-1, 1}) dot(cr, {c.x + fx + s * 5, c.y + 3.2}, 1.3, {1, 0.45, 0.45, 0.35});
    }
    if (l.p == pattern::dots) {
        // Three on each cheek, at 4, 4.9 and 5.8 from the face's middle, with the second 1.1 lower
        // so they do not form a line.
        for (int s : {-1, 1})
            for (int j = 0; j < 3; ++j)
                dot(cr, {c.x + fx + s * (4 + j * 0.9), c.y + 2.4 + (j % 2) * 1.1}, 0.45, feat);
    }
    // Clears the path first; otherwise the arc would be joined by a line to a point left from
    // earlier drawing.
    cairo_new_path(cr);
    // With y growing downwards the angles from 45 to 135 degrees are the bottom of the circle,
    // hence a smile.
    cairo_arc(cr, c.x + fx * 1.1, c.y + 3.6, 2.3, 0.25 * M_PI, 0.75 * M_PI);
    stroke(cr, l.p == pattern::checks ? hair : pal::ink, 0.85);
}

// Draws the headwear over the head: a knitted cap for dots and band, a helmet for the rest. Extras
// that stick out behind come first, then the dome, then its markings cut to the dome, and last
// what sits on top. The dome's edge lies just outside the head of paint_character, so a change in
// size there has to be followed here.
void paint_head(cairo_t* cr, const skeleton& k, const look& l) {
    const point c = k.head;
    const double fx = k.look * 2.8;
    const bool beanie = l.p == pattern::dots || l.p == pattern::band;
    const auto dome = [&] {
        cairo_new_path(cr);
        if (beanie) {
            cairo_move_to(cr, c.x - 9, c.y - 0.5);
            cairo_curve_to(cr, c.x - 9.5, c.y - 13, c.x + 9.5, c.y - 13, c.x + 9, c.y - 0.5);
        } else {
            // From 180 to 360 degrees goes over the top, since y grows downwards; the curve below
            // closes the brim.
            cairo_arc(cr, c.x, c.y - 0.5, 9.4, M_PI, 2 * M_PI);
            cairo_line_to(cr, c.x + 9.4, c.y + 1.5);
            cairo_curve_to(cr, c.x + 5, c.y + 0.2, c.x - 5, c.y + 0.2, c.x - 9.4, c.y + 1.5);
        }
        cairo_close_path(cr);
    };
    // Extras behind the dome: horns, ears, the crown's back.
    if (l.p == pattern::split) {
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, c.x + s * 7, c.y - 6);
            cairo_curve_to(cr, c.x + s * 13, c.y - 7, c.x + s * 14, c.y - 12, c.x + s * 12.5,
                           c.y - 16);
            cairo_curve_to(cr, c.x + s * 11.5, c.y - 12, c.x + s * 10, c.y - 10.5, c.x + s * 6,
                           c.y - 10);
            cairo_close_path(cr);
            set(cr, pal::ink), cairo_set_line_width(cr, line_w * 2), cairo_stroke_preserve(cr);
            fill(cr, l.second);
        }
    } else if (l.p == pattern::chevron) {
        for (int s : {-1, 1}) {
            polygon(cr, {c.x + s * 2.5, c.y - 8.5, c.x + s * 8.5, c.y - 15, c.x + s * 9, c.y - 5});
            set(cr, pal::ink), cairo_set_line_width(cr, line_w * 2), cairo_stroke_preserve(cr);
            fill(cr, l.main);
            polygon(cr, {c.x + s * 4.5, c.y - 8.5, c.x + s * 8, c.y - 12.5, c.x + s * 8, c.y - 7});
            fill(cr, l.second);
        }
    } else if (l.p == pattern::zigzag) {
        for (int i = -2; i <= 2; ++i) {
            // Five spikes 2.6 apart, the middle one reaching 14.5 above the head's centre and the
            // outermost 12.1, so the crest follows the round of the helmet.
            polygon(cr, {c.x + i * 2.6 - 1.8, c.y - 8, c.x + i * 2.6,
                         c.y - 14.5 + std::abs(i) * 1.2, c.x + i * 2.6 + 1.8, c.y - 8});
            set(cr, pal::ink), cairo_set_line_width(cr, line_w * 2), cairo_stroke_preserve(cr);
            fill(cr, l.second);
        }
    }
    // The pattern is taken out for the dome because the switch below draws a version fitted to the
    // helmet or cap.
    look plain = l;
    plain.p = pattern::solid;
    part(cr, dome, plain, c.x - 9, c.y - 11, c.x + 9, c.y + 1);
    cairo_save(cr);
    // Built anew as the clip, since part leaves no path behind.
    dome();
    cairo_clip(cr);
    switch (l.p) {
        case pattern::stripes:
            // Moves with the look by a little over half of what the face does, so the stripe turns
            // with the head.
            cairo_rectangle(cr, c.x + fx * 0.6 - 2, c.y - 12, 4, 14);
            fill(cr, l.second);
            break;
        case pattern::band:
            cairo_rectangle(cr, c.x - 10, c.y - 4, 20, 4);
            fill(cr, l.second);
            break;
        case pattern::dots:
            // Three stripes, at 3.5, 6.9 and 10.3 above the centre; the next would be at 13.7,
            // past the limit of 12.
            for (double y = c.y - 3.5; y > c.y - 12; y -= 3.4) {
                cairo_rectangle(cr, c.x - 10, y, 20, 1.6);
                fill(cr, l.second);
            }
            break;
        case pattern::star: {
            // The star moves against the look, towards the back of the helmet: looking fully right
            // puts it 6.14 to the left of the centre.
            const double sx = c.x - fx * 1.3 + (k.look >= 0 ? -2.5 : 2.5), sy = c.y - 5;
            cairo_new_path(cr);
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart, starting at the top and alternating between radius
                // 3.6 and 1.6, make a star with five tips.
                const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? 1.6 : 3.6;
                i == 0 ? cairo_move_to(cr, sx + std::cos(a) * rr, sy + std::sin(a) * rr)
                       : cairo_line_to(cr, sx + std::cos(a) * rr, sy + std::sin(a) * rr);
            }
            cairo_close_path(cr);
            fill(cr, l.second);
            break;
        }
        case pattern::checks:
            cairo_rectangle(cr, c.x - 10, c.y - 3.4, 20, 2.2);
            fill(cr, l.second);
            break;
        // The other patterns show through the extras behind the dome, or leave the helmet plain.
        default:
            break;
    }
    cairo_restore(cr);
    if (l.p == pattern::dots) {  // the pompom
        // Drawn after the restore, because the dome's clip would cut off the part that stands
        // above the cap.
        circle(cr, c.x, c.y - 11.5, 3.2);
        set(cr, pal::ink), cairo_set_line_width(cr, line_w * 2), cairo_stroke_preserve(cr);
        fill(cr, l.second);
    }
    if (l.p == pattern::checks) {  // the crown
        cairo_new_path(cr);
        cairo_move_to(cr, c.x - 6, c.y - 8);
        cairo_line_to(cr, c.x - 7, c.y - 15);
        cairo_line_to(cr, c.x - 3, c.y - 11);
        cairo_line_to(cr, c.x, c.y - 16.5);
        cairo_line_to(cr, c.x + 3, c.y - 11);
        cairo_line_to(cr, c.x + 7, c.y - 15);
        cairo_line_to(cr, c.x + 6, c.y - 8);
        cairo_close_path(cr);
        set(cr, pal::ink), cairo_set_line_width(cr, line_w * 2), cairo_stroke_preserve(cr);
        fill(cr, pal::coin_light);
        dot(cr, {c.x, c.y - 10.5}, 1.3, l.second);
    }
    if (!beanie) {
        // Goggles pushed up on the helmet's front.
        const double gx = c.x + fx * 0.9, gy = c.y - 4.2;
        // The strap runs across the whole helmet and stays in place, while the glass placed on it
        // moves with the look.
        cairo_new_path(cr);
        cairo_move_to(cr, c.x - 9.2, gy + 0.5);
        cairo_line_to(cr, c.x + 9.2, gy + 0.5);
        stroke(cr, pal::ink, 1.8);
        rounded_rect(cr, gx - 5.6, gy - 2.2, 11.2, 4.6, 2.2);
        set(cr, pal::ink), cairo_set_line_width(cr, 1.4), cairo_stroke_preserve(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(gx - 5, gy - 2, gx + 5, gy + 2);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.85, 0.4);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.45, 0.3);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.2, 0.6);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the gradient, so this one is given up here or the
        // pattern would leak.
        cairo_pattern_destroy(g);
        rounded_rect(cr, gx - 4.2, gy - 1.3, 3, 1.2, 0.6);
        fill(cr, {1, 1, 1, 0.7});
    }
}

}  // namespace

// Paints one category in the look of the given variant, over what the context already holds. It
// clears nothing, so the caller decides the stacking by the order of its calls, and must pass the
// same skeleton for the layers of one figure.
void paint_layer(cairo_t* cr, const skeleton& k, category c, int variant) {
    const look& l = look_of(c, variant);
    switch (c) {
        case category::board:
            paint_board(cr, k, l);
            break;
        case category::boots:
            paint_boots(cr, k, l);
            break;
        case category::pants:
            paint_pants(cr, k, l);
            break;
        case category::body:
            paint_body(cr, k, l);
            break;
        case category::gloves:
            paint_gloves(cr, k, l);
            break;
        case category::character:
            paint_character(cr, k, l);
            break;
        case category::head:
            paint_head(cr, k, l);
            break;
    }
}

void paint_fire(cairo_t* cr, const skeleton& k) {
    for (int leg = 0; leg < 2; ++leg) {
        const point knee = leg ? k.knee_r : k.knee_l, foot = leg ? k.foot_r : k.foot_l;
        // The same 6 above the foot as in paint_pants, so the flames start where the trouser leg
        // ends.
        const point ankle{foot.x, foot.y - 6};
        // The shin becomes the x axis, from ankle to knee, so the flames lean with the leg and
        // their height is a plain x value.
        const double ang = std::atan2(knee.y - ankle.y, knee.x - ankle.x);
        const double len = std::hypot(knee.x - ankle.x, knee.y - ankle.y);
        cairo_save(cr);
        cairo_translate(cr, ankle.x, ankle.y);
        cairo_rotate(cr, ang);
        // Three tongues licking up the shin, their heights flickering with the frame.
        const auto tongues = [&](double grow, double width) {
            cairo_new_path(cr);
            cairo_move_to(cr, -1, -width);
            for (int i = 0; i < 3; ++i) {
                // Flicker running from 0 to 1 gives one whole cycle, so the animation closes on
                // itself. The tongues are about a third of a turn apart and the second leg is one
                // radian on, which keeps them from rising together.
                const double phase = k.flicker * 2 * M_PI + i * 2.1 + leg;
                // On a shin 20 long the outer flame's tips move between 10 and 16: 11 plus or
                // minus 3, plus 2.
                const double h = (len * 0.55 + 3 * std::sin(phase)) * grow + 2;
                // Spreads the three tongues evenly over the width; at 4.4 their middles are at
                // -2.93, 0 and 2.93.
                const double y = -width + (i + 0.5) * width * 2 / 3;
                cairo_line_to(cr, h * 0.35, y - width / 3);
                cairo_line_to(cr, h, y);
                cairo_line_to(cr, h * 0.35, y + width / 3);
            }
            cairo_line_to(cr, -1, width);
            cairo_close_path(cr);
        };
        tongues(1, 4.4);
        set(cr, pal::ink), cairo_set_line_width(cr, 1.2), cairo_stroke_preserve(cr);
        fill(cr, hex("FF5A1F"));
        // Lower and narrower flames are laid over the outer one, each in its own colour. Only the
        // outer one has an ink outline, so the three read as one flame.
        tongues(0.7, 3.2);
        fill(cr, hex("FFB020"));
        tongues(0.4, 2.0);
        fill(cr, hex("FFF0A0"));
        cairo_restore(cr);
    }
}

}  // namespace art
