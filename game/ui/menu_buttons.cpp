#include "game/ui/menu_buttons.hpp"

#include "game/control/transitions.hpp"

namespace snow {

void objButtonPlay::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonPlay;
}

void objButtonPlay::action() {
    start_transition(w(), assets().rm_mountain);
}

void objButtonBack::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonBack;
}

void objButtonBack::pin() {
    x = w().view.x + sprite_width() / 2 + edge_gap;
}

void objButtonBack::on_step() {
    pin();
    const rt::input_state& in = w().input;
    if (in.key_pressed(rt::key::del) || in.key_pressed(rt::key::escape)) action();
}

void objButtonBack::action() {
    start_transition(w(), assets().rm_menu);
}

}  // namespace snow
