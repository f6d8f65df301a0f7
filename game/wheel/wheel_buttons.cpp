#include "game/wheel/wheel_buttons.hpp"

#include "game/control/transitions.hpp"
#include "game/game_context.hpp"
#include "game/shop/objButtonBuy.hpp"
#include "game/wheel/free_spin.hpp"
#include "game/wheel/objWheel.hpp"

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
    if (k == alarm_entrance) y0 -= drop;
    ObjButton::on_alarm(k);
}

void objWheelButton::pin() {
    if (w().current_room() == assets().rm_shop && w().first<objButtonBuy>()) {
        beside_buy_button(*this);
        return;
    }
    x = w().view.x + w().view.w - sprite_width() / 2 - edge_gap;
}

void beside_buy_button(objWheelButton& b) {
    if (const objButtonBuy* buy = b.w().first<objButtonBuy>()) {
        b.x = buy->x - objWheelButton::buy_gap;
        b.y = buy->y;
    }
    b.image_xscale = b.image_yscale = objWheelButton::buy_scale;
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

void objWheelSpin::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprWheelSpin;
    image_speed = 0;
    free_spin = read_free_spin(ctx().save);
    on_step();
}

void objWheelSpin::on_step() {
    image_index = free_spin ? 1 : 0;
}

void objWheelSpin::action() {
    if (objWheel* wheel = w().first<objWheel>()) wheel->request_spin();
}

}  // namespace snow
