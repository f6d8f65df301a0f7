// The shop screen's sprites that code names, resolved once at start-up with the rest of
// the assets: the coin counter (which the wheel's screen shows too), the stand, the
// tabs, the arrows and the buy button.
#pragma once

#include <array>
#include <string>

#include "game/outfit/outfit_catalogue.hpp"
#include "runtime/core/sprites.hpp"

namespace snow {

struct shop_sprites {
    rt::sprite_id sprMoney = rt::sprite_id::none;
    rt::sprite_id sprMoneyPlus = rt::sprite_id::none;
    rt::sprite_id sprShopBase = rt::sprite_id::none;
    rt::sprite_id sprButtonNextPrevious = rt::sprite_id::none;
    rt::sprite_id sprButtonBuy = rt::sprite_id::none;  // frame by item state
    // sprButtonCharacter ... sprButtonBoard, by category number.
    std::array<rt::sprite_id, outfit_category_count> tabs{};

    // Fills every id; false naming the first missing sprite and its file.
    bool resolve(const rt::sprite_table& sprites, const std::string& file, std::string& error);
};

}  // namespace snow
