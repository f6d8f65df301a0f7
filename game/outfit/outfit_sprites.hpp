// The rider's outfit sprites: for every category the variants the rider knows, each a
// set of three separate sprites (straight, left and right pose), and the flames worn
// over pants 10 to 19. Resolved once at start-up from names of the form
// snowboarder_<category>[_left|_right][_N] (no _N for variant 0) and
// sprSnowboarderPantsFire[Left|Right].
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/outfit/outfit_catalogue.hpp"
#include "runtime/core/sprites.hpp"

namespace snow {

struct pose_sprites {
    rt::sprite_id straight = rt::sprite_id::none;
    rt::sprite_id left = rt::sprite_id::none;
    rt::sprite_id right = rt::sprite_id::none;
};

// Variants in the rider's table, by category number: 10 characters, 17 bodies, 10 pants
// designs, 9 gloves, 9 head items, 8 boots and 14 boards.
inline constexpr std::array<int, outfit_category_count> rider_variants{10, 17, npants, 9, 9, 8, 14};

struct outfit_sprites {
    std::array<std::vector<pose_sprites>, outfit_category_count> variants;
    pose_sprites fire;

    const pose_sprites& variant(outfit_category c, int v) const {
        return variants[static_cast<size_t>(c)][static_cast<size_t>(v)];
    }
    // False with the first missing sprite named in error.
    bool resolve(const rt::sprite_table& sprites, const std::string& file, std::string& error);
};

}  // namespace snow
