// The rider's figure: a stance (how the board points, how the body leans and crouches,
// where the hands are) gives one skeleton, and every outfit layer is painted on that
// skeleton, so the layers of one frame always line up. Used by the rider's poses, the
// shop's preview and the wheel's prize pictures.
#pragma once

#include "outfit.hpp"
#include "paint.hpp"

namespace art {

struct stance {
    double yaw = 0;         // board nose, degrees from straight down the slope; + points right
    double lean = 0;        // upper body tilt, degrees; + leans right
    double crouch = 0;      // 0 standing tall .. 1 deep
    double reach = 0;       // -1 .. 1: the arms reach left .. right (balance)
    double bob = 0;         // vertical body offset, logical pixels (+ down)
    double look = 0;        // -1 .. 1: the face turns left .. right
    double flicker = 0;     // animation phase of the flames, 0..1
    double board_drop = 0;  // the board sits this much lower (the shop's front view)
};

// Frames of the carving poses' loop (the sprite table says the same).
constexpr int carve_frames = 6;
// The rider's stance for a pose (0 straight, 1 left, 2 right) and frame.
stance rider_stance(int pose, int frame);
stance shop_stance();

struct point {
    double x = 0, y = 0;
};

struct skeleton {
    point board;                  // centre of the board
    double yaw = 0;               // radians
    point front_foot, back_foot;  // on the board
    point hip, hip_l, hip_r, knee_l, knee_r, foot_l, foot_r;
    point shoulder, shoulder_l, shoulder_r, elbow_l, elbow_r, hand_l, hand_r;
    point head;
    double lean = 0;  // radians
    double look = 0;
    double flicker = 0;
};
// Around (0, 0): the rider's origin, under the board.
skeleton build(const stance& s);

// One layer of the figure in its category's look; fire is the pants' flame overlay.
void paint_layer(cairo_t* cr, const skeleton& k, category c, int variant);
void paint_fire(cairo_t* cr, const skeleton& k);

// One item alone, centred on (0, 0), about 70 logical pixels across: the prize pictures
// and the shop's tabs.
void item_picture(cairo_t* cr, category c, int variant);

}  // namespace art
