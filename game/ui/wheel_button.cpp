/*
 * Places the wheel button, either at the view's right edge or beside an anchor, and opens the
 * wheel's room on a tap. Creation reads the free spin and starts a short alarm. When that fires,
 * taps begin to count and the key is read again.
 */
#include "game/ui/wheel_button.hpp"

#include "game/assets.hpp"
#include "game/game_context.hpp"
#include "game/rooms/transitions.hpp"
#include "game/save/free_spin.hpp"

namespace snow {

void objWheelButton::on_create() {
    active = false;
    ObjButton::on_create();
    sprite_index = assets().sprWheelButton;
    image_speed = 0;
    free_spin = read_free_spin(ctx().save);
    alarm[alarm_settle] = settle_frames;
}

void objWheelButton::on_alarm(int k) {
    if (k == alarm_settle) {
        active = true;
        // Again: the title may grant today's spin in the same room start, after this
        // button read the key.
        free_spin = read_free_spin(ctx().save);
        return;
    }
    // y0 moves before the base handles the alarm, so the entrance it runs already includes the
    // drop.
    if (k == alarm_entrance) y0 -= drop;
    ObjButton::on_alarm(k);
}

void objWheelButton::pin() {
    // Looked up by id each time, so a destroyed anchor is simply not found. The button then
    // returns to the edge, keeping its last height and scale.
    if (const rt::Instance* anchor = w().find(anchor_)) {
        follow_anchor(*anchor);
        return;
    }
    x = w().view.x + w().view.w - sprite_width() / 2 - edge_gap;
}

void objWheelButton::stand_beside(const rt::Instance& anchor) {
    anchor_ = anchor.id;
    follow_anchor(anchor);
}

void objWheelButton::follow_anchor(const rt::Instance& anchor) {
    x = anchor.x - buy_gap;
    y = anchor.y;
    image_xscale = image_yscale = buy_scale;
}

void objWheelButton::on_draw(rt::gfx::canvas& c) {
    c.sprite(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, image_blend,
             image_alpha);
    if (free_spin)
        c.sprite(assets().sprWheelNotification, 0, x, y, image_xscale, image_yscale, image_angle,
                 image_blend, image_alpha);
}

void objWheelButton::action() {
    if (active) start_transition(w(), assets().rm_wheel);
}

}  // namespace snow
