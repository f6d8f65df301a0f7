/*
 * Gives the menu's buttons their sprites at creation and turns a press into a change of room or a
 * platform view. Play and Back go through start_transition; the other room changes use slide_to,
 * which ignores a press once a slide is under way or the room is being left.
 */
#include "game/ui/menu_buttons.hpp"

#include "game/assets.hpp"
#include "game/audio/comfort.hpp"
#include "game/globals.hpp"
#include "game/rooms/transitions.hpp"
#include "game/services/game_service_calls.hpp"
#include "game/services/platform_services.hpp"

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
    if (has_game_service(w().os))
        open_achievements_view(w());
    else
        slide_to(assets().rm_achievements);
}

void objButtonLeaderboards::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonLeaderboards;
}

void objButtonLeaderboards::action() {
    if (has_game_service(w().os))
        open_leaderboards_view(w());
    else
        slide_to(assets().rm_records);
}

void objButtonSettings::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonSettings;
}

void objButtonBack::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonBack;
}

void objButtonBack::on_step() {
    pin_to_left_edge();
    const rt::input_state& in = w().input;
    // Both keys share one condition, so pressing them in the same frame calls action() once,
    // directly and without waiting for a pointer press.
    if (in.key_pressed(rt::key::del) || in.key_pressed(rt::key::escape)) action();
}

void objButtonBack::action() {
    start_transition(w(), assets().rm_menu);
}

}  // namespace snow
