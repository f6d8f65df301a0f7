// Ids of the sprites, fonts and rooms that game code names, resolved from the asset
// tables once at start-up so that handlers never look a name up, nor compare one.
#pragma once

#include <array>
#include <string>

#include "runtime/core/room.hpp"
#include "runtime/core/sprites.hpp"
#include "runtime/gfx/canvas.hpp"
#include "runtime/gfx/font_table.hpp"

namespace snow {

struct game_assets {
    rt::sprite_id sprCoinShop = rt::sprite_id::none;
    // The board of the default outfit, one per pose: the rider's own sprite.
    rt::sprite_id snowboarder_board = rt::sprite_id::none;
    rt::sprite_id snowboarder_board_left = rt::sprite_id::none;
    rt::sprite_id snowboarder_board_right = rt::sprite_id::none;
    rt::sprite_id sprCoin = rt::sprite_id::none;
    rt::sprite_id sprCoinPickup = rt::sprite_id::none;  // the sparkle of a coin picked up

    // The slope.
    rt::sprite_id sprTree = rt::sprite_id::none;
    std::array<rt::sprite_id, 4> sprRock{rt::sprite_id::none, rt::sprite_id::none,
                                         rt::sprite_id::none, rt::sprite_id::none};  // smaller
    rt::sprite_id sprRockBig = rt::sprite_id::none;
    rt::sprite_id sprSnowman = rt::sprite_id::none;
    rt::sprite_id sprLake = rt::sprite_id::none;
    rt::sprite_id sprDeer = rt::sprite_id::none;
    rt::sprite_id sprSkierRight = rt::sprite_id::none;
    rt::sprite_id sprSkierLeft = rt::sprite_id::none;
    rt::sprite_id sprYeti = rt::sprite_id::none;

    rt::font_id fontSnowboard = rt::font_id::none;

    rt::room_id rmStart = rt::room_id::none;
    rt::room_id rm_menu = rt::room_id::none;
    rt::room_id rm_mountain = rt::room_id::none;

    // The loaded tables and the files they came from, for messages.
    struct tables {
        const rt::sprite_table& sprites;
        const std::string& sprites_file;
        const rt::gfx::font_table& fonts;
        const std::string& fonts_file;
        const rt::room_table& rooms;
    };
    // Fills every id; returns false and names the first missing entry and its file.
    bool resolve(const tables& t, std::string& error);
};

}  // namespace snow
