#include "game/ui/menu_buttons.hpp"

#include "game/assets.hpp"
#include "game/audio/comfort.hpp"
#include "game/globals.hpp"
#include "game/rooms/transitions.hpp"
#include "game/services/game_service_calls.hpp"
#include "game/ui/objButtonShop.hpp"
#include "game/util/motion.hpp"

namespace snow {

void objButtonPlay::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonPlay;
}

void objButtonPlay::action() {
    start_transition(w(), assets().rm_mountain);
}

void objButtonAchievements::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonAchievements;
}

void objButtonAchievements::action() {
    open_achievements_view(w());
}

void objButtonLeaderboards::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonLeaderboards;
}

void objButtonLeaderboards::action() {
    open_leaderboards_view(w());
}

void objButtonSettings::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonSettings;
}

// A second press while the menu leaves would move it twice: the first has decided.
void objButtonSettings::action() {
    if (sliding || leaving_room(w())) return;
    if (screen_motion_reduced(ctx())) {
        global().shop_transition = true;  // the settings fade in, as any room does
        start_transition(w(), assets().rm_settings);
        return;
    }
    lift_every_button(w());
    global().shop_transition = false;  // the settings slide in without a fade
    sliding = true;
    camera_target = w().view.y + objButtonShop::scroll;
    alarm[alarm_leave] = objButtonShop::leave_after;
}

void objButtonSettings::on_step() {
    if (sliding) w().view.y = approach(w().view.y, camera_target, objButtonShop::scroll_step);
}

void objButtonSettings::on_alarm(int k) {
    ObjButton::on_alarm(k);
    if (k == alarm_leave) w().room_goto(assets().rm_settings);
}

void objButtonBack::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonBack;
}

void objButtonBack::on_step() {
    pin_to_left_edge();
    const rt::input_state& in = w().input;
    if (in.key_pressed(rt::key::del) || in.key_pressed(rt::key::escape)) action();
}

void objButtonBack::action() {
    start_transition(w(), assets().rm_menu);
}

}  // namespace snow
