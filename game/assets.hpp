// Ids of the sprites and fonts that game code names, resolved from the asset tables
// once at start-up so that handlers never look a name up per frame.
#pragma once

#include <string>

#include "runtime/core/sprites.hpp"
#include "runtime/gfx/canvas.hpp"

namespace snow {

struct game_assets {
    rt::gfx::sprite_id sprCoinShop = rt::gfx::no_sprite;
    // The board of the rider's first outfit, one per pose (straight, left, right).
    rt::gfx::sprite_id snowboarder_board = rt::gfx::no_sprite;
    rt::gfx::sprite_id snowboarder_board_left = rt::gfx::no_sprite;
    rt::gfx::sprite_id snowboarder_board_right = rt::gfx::no_sprite;

    // Fonts are numbered by their order in assets/fonts/fonts.txt.
    rt::gfx::font_id fontSnowboard = 0;

    // Fills every id; returns false and names the first missing sprite in error.
    bool resolve(const rt::sprite_table& sprites, std::string& error);
};

}  // namespace snow
