#include "game/ui/objButtonShop.hpp"

#include "game/assets.hpp"
#include "game/audio/comfort.hpp"
#include "game/globals.hpp"
#include "game/rooms/transitions.hpp"
#include "game/util/motion.hpp"

namespace snow {

void lift_every_button(rt::world& w) {
    w.with<ObjButton>([&w](ObjButton& b) {
        b.x0 = b.x1 = b.x;
        b.y0 = b.y;
        b.y1 = b.y - objButtonShop::lift;
        b.time = objButtonShop::lift_frames;
        b.delay = 0;
        b.tween = ObjButton::tween_curve::in_sine;
        w.tweens.start(
            {b.id, b.x0, b.y0, b.x1, b.y1, b.delay, b.time, 0, ObjButton::curve_of(b.tween)});
    });
}

void objButtonShop::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonShop;
}

// A second press while the menu slides away (on this button or another) would send the
// buttons higher and the view further down: the first one has already decided.
void menu_slide_button::slide_to(rt::room_id screen) {
    bool under_way = false;
    w().with<menu_slide_button>([&](const menu_slide_button& b) { under_way |= b.sliding; });
    if (under_way || leaving_room(w())) return;
    if (screen_motion_reduced(ctx())) {   // the menu fades rather than slides away
        global().shop_transition = true;  // and the screen fades in, as any room does
        start_transition(w(), screen);
        return;
    }
    screen_ = screen;
    lift_every_button(w());
    global().shop_transition = false;  // the shop starts without a fade
    sliding = true;
    camera_target = w().view.y + scroll;
    alarm[alarm_leave] = leave_after;
}

void menu_slide_button::on_step() {
    if (sliding) w().view.y = approach(w().view.y, camera_target, scroll_step);
}

void menu_slide_button::on_alarm(int k) {
    ObjButton::on_alarm(k);
    if (k == alarm_leave) w().room_goto(screen_);
}

}  // namespace snow
