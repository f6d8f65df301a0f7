#include "game/wheel/wheel_buttons.hpp"

#include "game/game_context.hpp"
#include "game/rooms/transitions.hpp"
#include "game/save/free_spin.hpp"
#include "game/wheel/objWheel.hpp"

namespace snow {

void objWheelSpin::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprWheelSpin;
    image_speed = 0;
    free_spin = read_free_spin(ctx().save);
    on_step();
}

void objWheelSpin::on_step() {
    image_index = free_spin ? 1 : 0;
    // Where no advert can pay for a spin, a wallet short of a spin greys the button: a
    // press would only click.
    const bool can_pay = free_spin || global().total_coins >= objWheel::spin_price;
    greyed = !can_pay && !ctx().ad_network();
    image_blend = greyed ? greyed_tint : rt::gfx::c_white;
}

// A screen on its way out takes no spin: its prize could never be shown.
void objWheelSpin::action() {
    if (leaving_room(w())) return;
    if (objWheel* wheel = w().first<objWheel>()) wheel->request_spin();
}

}  // namespace snow
