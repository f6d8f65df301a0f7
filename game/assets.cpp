#include "game/assets.hpp"

namespace snow {

bool game_assets::resolve(const rt::sprite_table& sprites, std::string& error) {
    struct entry {
        const char* name;
        rt::gfx::sprite_id* id;
    };
    const entry entries[] = {
        {"sprCoinShop", &sprCoinShop},
        {"snowboarder_board_0", &snowboarder_board},
        {"snowboarder_board_left_0", &snowboarder_board_left},
        {"snowboarder_board_right_0", &snowboarder_board_right},
    };
    for (const entry& e : entries) {
        *e.id = sprites.find(e.name);
        if (*e.id < 0) {
            error = std::string("sprite ") + e.name + " is not defined";
            return false;
        }
    }
    return true;
}

}  // namespace snow
