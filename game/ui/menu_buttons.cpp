#include "game/ui/menu_buttons.hpp"

#include "game/ui/room_transition.hpp"

namespace snow {

void objButtonPlay::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonPlay;
}

void objButtonPlay::action() {
    start_transition(*this, assets().rm_mountain);
}

void objButtonBack::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonBack;
}

void objButtonBack::action() {
    start_transition(*this, assets().rm_menu);
}

}  // namespace snow
