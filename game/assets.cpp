/*
 * Turns the names of sprites, fonts and rooms into ids by looking them up in the loaded tables and
 * writing the results into the members of game_assets. The public resolve hands lists of name and
 * member address to resolve_all, and passes through resolve_pictures, the outfit and the shop
 * screen's sprites on the way. Control runs as one chain that stops at the first failure, so error
 * holds the message of the stage that failed. The members are filled in place as the chain goes:
 * after a false return some hold found ids and others still have their starting values.
 */
#include "game/assets.hpp"

namespace snow {

namespace {

// Looks every name up in one table; the first one missing names the file.
template <class Table, class Id>
bool resolve_all(const Table& table, std::initializer_list<std::pair<const char*, Id*>> entries,
                 const std::string& file, const char* what, std::string& error) {
    // Entries are taken in list order, so with two names missing the earlier one is reported.
    for (const auto& [name, id] : entries) {
        *id = table.find(name);
        // The result is stored before this test, so a missing name leaves none in its member,
        // replacing any id from an earlier call. Id is the sprite, font or room id type, and its
        // none must be what the table's find returns for an unknown name.
        if (*id == Id::none) {
            // With what as "sprite", a missing sprTree gives the file's name followed by ": sprite
            // sprTree is not defined".
            error = file + ": " + what + " " + name + " is not defined";
            return false;
        }
    }
    // error is not touched on success, so callers must go by the return value and not by whether
    // the text is empty.
    return true;
}

}  // namespace

// Fills the two picture arrays by position, then the prize wheel's own sprites. The loop runs to
// the size of shop_pictures, outfit_category_count, so both name lists need at least that many
// entries: a category added without a name here would read past their end.
bool game_assets::resolve_pictures(const tables& t, std::string& error) {
    using sprite = std::pair<const char*, rt::sprite_id*>;
    // The position is the category number: sprPlayerShopPants, at index 2, lands in
    // shop_pictures[2]. Reordering the names would show the wrong category's picture with no
    // error.
    const char* shop[] = {"sprPlayerShopCharacter", "sprPlayerShopBody", "sprPlayerShopPants",
                          "sprPlayerShopGloves",    "sprPlayerShopHead", "sprPlayerShopBoots",
                          "sprPlayerShopBoard"};
    // Must keep the same order as the shop list, as one index serves both: 3 is the gloves in
    // each.
    const char* wheel[] = {"sprPlayerWheelCharacter", "sprPlayerWheelBody", "sprPlayerWheelPants",
                           "sprPlayerWheelGloves",    "sprPlayerWheelHead", "sprPlayerWheelBoots",
                           "sprPlayerWheelBoard"};
    for (size_t i = 0; i < shop_pictures.size(); ++i) {
        // Shop and wheel pictures go in pairs, so a missing sprPlayerWheelCharacter (index 0) is
        // reported ahead of a missing sprPlayerShopBody (index 1).
        if (!resolve_all(t.sprites,
                         {sprite{shop[i], &shop_pictures[i]}, sprite{wheel[i], &wheel_pictures[i]}},
                         t.sprites_file, "sprite", error))
            return false;
    }
    return resolve_all(
        t.sprites,
        {sprite{"sprWheelBase", &sprWheelBase}, sprite{"sprWheel", &sprWheel},
         sprite{"sprWheelTop", &sprWheelTop}, sprite{"sprWheelButton", &sprWheelButton},
         sprite{"sprWheelNotification", &sprWheelNotification},
         sprite{"sprWheelSpin", &sprWheelSpin}},
        t.sprites_file, "sprite", error);
}

// The pair aliases are needed for more than brevity: resolve_all deduces Id from the typed pairs,
// which it could not do from bare braces.
bool game_assets::resolve(const tables& t, std::string& error) {
    using sprite = std::pair<const char*, rt::sprite_id*>;
    using room = std::pair<const char*, rt::room_id*>;
    using font = std::pair<const char*, rt::font_id*>;
    // The && chain ends at the first false, which keeps a later stage from overwriting error. A
    // new sprite, font or room member needs an entry in the matching list, or it stays at none
    // while this still returns true. The rock names count from 1 and the array from 0, so sprRock4
    // fills sprRock[3].
    return resolve_all(t.sprites,
                       {sprite{"sprCoinShop", &sprCoinShop},
                        sprite{"sprLevelEnd", &sprLevelEnd},
                        sprite{"sprYetiGUI", &sprYetiGUI},
                        sprite{"sprButtonRevive", &sprButtonRevive},
                        sprite{"sprButtonRestart", &sprButtonRestart},
                        sprite{"sprButton2x", &sprButton2x},
                        sprite{"sprButtonHome", &sprButtonHome},
                        sprite{"sprButtonShopLevelEnd", &sprButtonShopLevelEnd},
                        sprite{"sprButtonPlay", &sprButtonPlay},
                        sprite{"sprButtonBack", &sprButtonBack},
                        sprite{"sprTitle", &sprTitle},
                        sprite{"sprButtonShop", &sprButtonShop},
                        sprite{"sprButtonAchievements", &sprButtonAchievements},
                        sprite{"sprButtonLeaderboards", &sprButtonLeaderboards},
                        sprite{"sprButtonSettings", &sprButtonSettings},
                        sprite{"sprButtonDaily", &sprButtonDaily},
                        sprite{"sprButtonRate", &sprButtonRate},
                        sprite{"sprButtonReview", &sprButtonReview},
                        sprite{"sprSettingsRow", &sprSettingsRow},
                        sprite{"sprSettingsArrow", &sprSettingsArrow},
                        sprite{"sprAdButton", &sprAdButton},
                        sprite{"sprButtonPause", &sprButtonPause},
                        sprite{"sprPausePlay", &sprPausePlay},
                        sprite{"sprPauseHome", &sprPauseHome},
                        sprite{"sprPauseMusic", &sprPauseMusic},
                        sprite{"sprPauseSfx", &sprPauseSfx},
                        sprite{"sprPlayerShopPantsFire", &sprPlayerShopPantsFire},
                        sprite{"sprPlayerWheelPantsFire", &sprPlayerWheelPantsFire},
                        sprite{"sprTree", &sprTree},
                        sprite{"sprRock1", &sprRock[0]},
                        sprite{"sprRock2", &sprRock[1]},
                        sprite{"sprRock3", &sprRock[2]},
                        sprite{"sprRock4", &sprRock[3]},
                        sprite{"sprRockBig", &sprRockBig},
                        sprite{"sprSnowman", &sprSnowman},
                        sprite{"sprLake", &sprLake},
                        sprite{"sprDeer", &sprDeer},
                        sprite{"sprSkierRight", &sprSkierRight},
                        sprite{"sprSkierLeft", &sprSkierLeft},
                        sprite{"sprYeti", &sprYeti},
                        sprite{"sprCoin", &sprCoin},
                        sprite{"sprCoinPickup", &sprCoinPickup}},
                       t.sprites_file, "sprite", error) &&
           resolve_pictures(t, error) && outfit.resolve(t.sprites, t.sprites_file, error) &&
           shop_ui.resolve(t.sprites, t.sprites_file, error) &&
           resolve_all(t.fonts, {font{"fontSnowboard", &fontSnowboard}}, t.fonts_file, "font",
                       error) &&
           resolve_all(t.rooms,
                       {room{"rmStart", &rmStart}, room{"rm_menu", &rm_menu},
                        room{"rm_mountain", &rm_mountain}, room{"rm_shop", &rm_shop},
                        room{"rm_wheel", &rm_wheel}, room{"rm_achievements", &rm_achievements},
                        room{"rm_records", &rm_records}, room{"rm_settings", &rm_settings}},
                       t.rooms.source(), "room", error);
}

}  // namespace snow
