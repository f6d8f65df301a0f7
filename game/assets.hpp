// Ids of the sprites, fonts and rooms that game code names, resolved from the asset
// tables once at start-up so that handlers never look a name up, nor compare one.
#pragma once

#include <array>
#include <string>

#include "game/outfit/outfit_sprites.hpp"
#include "game/shop_sprites.hpp"
#include "runtime/core/room.hpp"
#include "runtime/core/sprites.hpp"
#include "runtime/gfx/canvas.hpp"
#include "runtime/gfx/font_table.hpp"

namespace snow {

struct game_assets {
    rt::sprite_id sprCoinShop = rt::sprite_id::none;
    // The level-end panel, the yeti's face and the panel's buttons.
    rt::sprite_id sprLevelEnd = rt::sprite_id::none, sprYetiGUI = rt::sprite_id::none;
    rt::sprite_id sprButtonRevive = rt::sprite_id::none, sprButtonRestart = rt::sprite_id::none,
                  sprButton2x = rt::sprite_id::none, sprButtonHome = rt::sprite_id::none,
                  sprButtonShopLevelEnd = rt::sprite_id::none;
    rt::sprite_id sprButtonPlay = rt::sprite_id::none, sprButtonBack = rt::sprite_id::none,
                  sprAdButton = rt::sprite_id::none;
    // The main menu: the title, its buttons and the rating buttons.
    rt::sprite_id sprTitle = rt::sprite_id::none, sprButtonShop = rt::sprite_id::none,
                  sprButtonAchievements = rt::sprite_id::none,
                  sprButtonLeaderboards = rt::sprite_id::none,
                  sprButtonSettings = rt::sprite_id::none, sprButtonRate = rt::sprite_id::none,
                  sprButtonReview = rt::sprite_id::none;
    rt::sprite_id sprSettingsRow = rt::sprite_id::none, sprSettingsArrow = rt::sprite_id::none;
    rt::sprite_id sprButtonDaily = rt::sprite_id::none;  // the menu's way to the day's slope
    // The pause button and its overlay.
    rt::sprite_id sprButtonPause = rt::sprite_id::none, sprPausePlay = rt::sprite_id::none,
                  sprPauseHome = rt::sprite_id::none, sprPauseMusic = rt::sprite_id::none,
                  sprPauseSfx = rt::sprite_id::none;

    // The rider's layers, every variant in three poses.
    outfit_sprites outfit;
    // The catalogue's pictures by category number (sprPlayerShopCharacter, ...), and the
    // flames over the pants.
    std::array<rt::sprite_id, outfit_category_count> shop_pictures{};
    std::array<rt::sprite_id, outfit_category_count> wheel_pictures{};
    rt::sprite_id sprPlayerShopPantsFire = rt::sprite_id::none,
                  sprPlayerWheelPantsFire = rt::sprite_id::none;
    shop_sprites shop_ui;  // the shop screen's controls and the coin counter
    // The prize wheel: stand, disc and top layer; its two buttons and the badge.
    rt::sprite_id sprWheelBase = rt::sprite_id::none, sprWheel = rt::sprite_id::none,
                  sprWheelTop = rt::sprite_id::none, sprWheelButton = rt::sprite_id::none,
                  sprWheelNotification = rt::sprite_id::none, sprWheelSpin = rt::sprite_id::none;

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
    rt::room_id rm_shop = rt::room_id::none;
    rt::room_id rm_wheel = rt::room_id::none;
    rt::room_id rm_achievements = rt::room_id::none, rm_records = rt::room_id::none;
    rt::room_id rm_settings = rt::room_id::none;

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

  private:
    bool resolve_pictures(const tables& t, std::string& error);
};

}  // namespace snow
