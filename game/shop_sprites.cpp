/*
 * Looks up the shop's sprites by name and stores their ids, stopping at the first one not found.
 */
#include "game/shop_sprites.hpp"

#include <utility>

namespace snow {

bool shop_sprites::resolve(const rt::sprite_table& sprites, const std::string& file,
                           std::string& error) {
    // Each name is paired with the field it fills. The tabs must follow the category numbers, as
    // they are looked up by them. The 5 counts the other sprites and grows with them.
    std::array<std::pair<const char*, rt::sprite_id*>, 5 + outfit_category_count> entries{{
        {"sprMoney", &sprMoney},
        {"sprMoneyPlus", &sprMoneyPlus},
        {"sprShopBase", &sprShopBase},
        {"sprButtonNextPrevious", &sprButtonNextPrevious},
        {"sprButtonBuy", &sprButtonBuy},
        {"sprButtonCharacter", &tabs[0]},
        {"sprButtonBody", &tabs[1]},
        {"sprButtonPants", &tabs[2]},
        {"sprButtonGloves", &tabs[3]},
        {"sprButtonHead", &tabs[4]},
        {"sprButtonBoots", &tabs[5]},
        {"sprButtonBoard", &tabs[6]},
    }};
    for (const auto& [name, id] : entries) {
        *id = sprites.find(name);
        if (*id == rt::sprite_id::none) {
            error = file + ": sprite " + name + " is not defined";
            return false;
        }
    }
    return true;
}

}  // namespace snow
