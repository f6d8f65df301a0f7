/*
 * Fills the outfit's sprite tables by looking sprites up by name, a straight, a left and a right
 * one for each variant, and the same three for the fire set. Every name must exist: the first one
 * missing ends the whole lookup with false and a message naming it, and the tables are then only
 * partly filled.
 */
#include "game/rider/outfit_sprites.hpp"

namespace snow {

namespace {

// Indexed by the category's numeric value, so the words must keep the order of outfit_category.
constexpr std::array<const char*, outfit_category_count> sprite_words{
    "Character", "Body", "Pants", "Gloves", "Head", "Boots", "Board"};

bool find_set(const rt::sprite_table& sprites, const std::string& base, pose_sprites& out,
              const std::string& file, std::string& error) {
    const std::pair<const char*, rt::sprite_id*> poses[] = {
        {"", &out.straight}, {"Left", &out.left}, {"Right", &out.right}};
    for (const auto& [suffix, id] : poses) {
        *id = sprites.find(base + suffix);
        if (*id == rt::sprite_id::none) {
            error = file + ": sprite " + base + suffix + " is not defined";
            return false;
        }
    }
    return true;
}

}  // namespace

bool outfit_sprites::resolve(const rt::sprite_table& sprites, const std::string& file,
                             std::string& error) {
    for (outfit_category c : all_outfit_categories) {
        const auto i = static_cast<size_t>(c);
        variants[i].assign(static_cast<size_t>(rider_variants[i]), {});
        for (int v = 0; v < rider_variants[i]; ++v) {
            // Word, then number: variant 2 of the pants has the base sprSnowboarderPants2, to
            // which find_set adds nothing, Left or Right.
            const std::string base =
                std::string("sprSnowboarder") + sprite_words[i] + std::to_string(v);
            if (!find_set(sprites, base, variants[i][static_cast<size_t>(v)], file, error))
                return false;
        }
    }
    return find_set(sprites, "sprSnowboarderPantsFire", fire, file, error);
}

}  // namespace snow
