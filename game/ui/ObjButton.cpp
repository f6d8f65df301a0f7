/*
 * Carries a button from its creation through its entrance to its release. Creation sets an alarm;
 * when it fires, enter() settles the start point and timing, jumps there and hands the glide to
 * the world's tweens. The pointer handlers share `pressed`, which decides whether a release
 * counts.
 */
#include "game/ui/ObjButton.hpp"

#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/depths.hpp"
#include "game/game_context.hpp"
#include "game/ui/entrance_sets.hpp"

namespace snow {

rt::ease ObjButton::curve_of(tween_curve t) {
    switch (t) {
        case tween_curve::in_sine:
            return rt::ease::in_sine;
        case tween_curve::out_sine:
            return rt::ease::out_sine;
        case tween_curve::out_bounce:
            return rt::ease::out_bounce;
        default:
            return rt::ease::linear;
    }
}

void ObjButton::on_create() {
    pressed = false;
    // Controls sit above the snowfall, which falls in front of the slope only.
    depth = depths::interface;
    // With start and end equal, a button that has no entrance set and no child's change stays
    // where it was placed.
    x0 = x1 = x;
    y0 = y1 = y;
    // Waiting for the alarm lets the room's settings, which come after creation, reach
    // entrance_set before enter() reads it.
    alarm[alarm_entrance] = 1;
}

void ObjButton::on_alarm(int k) {
    if (k == alarm_entrance) enter();
}

void ObjButton::enter() {
    if (entrance_set > 0) {
        const entrance e = entrance_of(*this, entrance_set);
        if (e.found) {
            y0 = e.y0;
            time = e.time;
            delay = e.delay;
            tween = e.tween;
        }
    }
    shape_entrance();
    x = x0;
    y = y0;
    w().tweens.start({id, x0, y0, x1, y1, delay, time, 0, curve_of(tween)});
}

void ObjButton::pin_to_left_edge() {
    x = w().view.x + sprite_width() / 2 + edge_gap;
}

void ObjButton::press_feedback() {
    image_alpha = alpha_click;
    scr_play_sfx_loud(*this, ctx().sounds.sndButtonClick);
}

void ObjButton::on_pointer_pressed() {
    press_feedback();
    pressed = true;
}

void ObjButton::on_pointer_released() {
    // `pressed` is left set here; the release-anywhere event that follows clears it.
    if (pressed) action();
    image_alpha = 1;
}

void ObjButton::on_pointer_leave() {
    // Sliding off cancels the press, so coming back and letting go does nothing.
    pressed = false;
    image_alpha = 1;
}

void ObjButton::on_pointer_released_anywhere() {
    pressed = false;
    image_alpha = 1;
}

}  // namespace snow
