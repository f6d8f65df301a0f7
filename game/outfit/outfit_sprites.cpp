/*
 * Builds each outfit sprite's name from category, pose and variant number and looks it up in the
 * sprite table. resolve sizes the variant lists, fills them through find_variant and then fills
 * the flame set; each lookup goes through find_one, which writes the error text. The first failure
 * stops the work and leaves the later sets unresolved, so the result is complete only when resolve
 * returns true.
 */
#include "game/outfit/outfit_sprites.hpp"

#include <array>

namespace snow {

namespace {

bool find_one(const rt::sprite_table& sprites, const std::string& name, rt::sprite_id& out,
              const std::string& file, std::string& error) {
    out = sprites.find(name);
    if (out != rt::sprite_id::none) return true;
    error = file + ": sprite " + name + " is not defined";
    return false;
}

// The straight pose of variant 0 of each category, by category number.
constexpr std::array<const char*, outfit_category_count> base_names{
    "snowboarder_character", "snowboarder_body",  "snowboarder_pants", "snowboarder_gloves",
    "snowboarder_head",      "snowboarder_boots", "snowboarder_board"};

// snowboarder_body, snowboarder_body_left, snowboarder_body_right for variant 0;
// snowboarder_body_3, snowboarder_body_left_3, ... for variant 3.
bool find_variant(const rt::sprite_table& sprites, outfit_category c, int v, pose_sprites& out,
                  const std::string& file, std::string& error) {
    const std::string base = base_names[static_cast<size_t>(c)];
    const std::string n = v > 0 ? "_" + std::to_string(v) : "";
    // The chain stops at the first missing pose, so error keeps that name and no later lookup
    // overwrites it.
    return find_one(sprites, base + n, out.straight, file, error) &&
           find_one(sprites, base + "_left" + n, out.left, file, error) &&
           find_one(sprites, base + "_right" + n, out.right, file, error);
}

}  // namespace

bool outfit_sprites::resolve(const rt::sprite_table& sprites, const std::string& file,
                             std::string& error) {
    for (outfit_category c : all_outfit_categories) {
        const auto i = static_cast<size_t>(c);
        // The list gets its full length first, because find_variant writes into entries that must
        // already exist.
        variants[i].assign(static_cast<size_t>(rider_variants[i]), {});
        for (int v = 0; v < rider_variants[i]; ++v)
            if (!find_variant(sprites, c, v, variants[i][static_cast<size_t>(v)], file, error))
                return false;
    }
    return find_one(sprites, "sprSnowboarderPantsFire", fire.straight, file, error) &&
           find_one(sprites, "sprSnowboarderPantsFireLeft", fire.left, file, error) &&
           find_one(sprites, "sprSnowboarderPantsFireRight", fire.right, file, error);
}

}  // namespace snow
