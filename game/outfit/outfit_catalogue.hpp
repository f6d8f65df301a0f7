// The outfit catalogue: seven categories, the items of each, and the state of every item
// (locked, owned, owned and marked equipped) as the save file keeps it. Items have no
// price: item 0 of every category is owned from the start, every other one comes from
// the wheel.
//
// The pants are the one category whose items outnumber their pictures: items 0-9 are
// the ten designs, items 10-19 the same designs worn with flames (design = item - 10).
#pragma once

#include <array>
#include <string_view>

#include "runtime/core/ids.hpp"
#include "runtime/core/sprites.hpp"

namespace snow {

// Category numbers: the shop's active category and the order its Up and Down keys step.
enum class outfit_category : int { character, body, pants, gloves, head, boots, board };
inline constexpr int outfit_category_count = 7;
inline constexpr std::array<outfit_category, outfit_category_count> all_outfit_categories{
    outfit_category::character, outfit_category::body, outfit_category::pants,
    outfit_category::gloves,    outfit_category::head, outfit_category::boots,
    outfit_category::board};
inline constexpr int category_index(outfit_category c) {
    return static_cast<int>(c);
}

// Designs of pants; a pants item is design + npants * fire.
inline constexpr int npants = 10;
// States are kept for items 0 to 29 only.
inline constexpr int catalogue_items = 30;

enum item_state : int { item_locked = 0, item_owned = 1, item_equipped = 2 };

struct category_info {
    outfit_category category;
    std::string_view prize_name;  // the wheel's name: "Character", ... "Helmet" ...
};
const category_info& info_of(outfit_category c);

// The picture of an item: the frame of its category's sprite and whether the flames go
// over it.
struct item_picture {
    int frame = 0;
    bool fire = false;
};
item_picture picture_of(outfit_category c, int item);

// What the catalogue load brings into memory.
struct outfit_ownership {
    std::array<int, outfit_category_count> equipped{};  // C + "_index"
    std::array<int, outfit_category_count> max{};       // maxcharacter ...
    // character_item, body_item, ...: the state of items 0 to 29 of each category.
    std::array<std::array<int, catalogue_items>, outfit_category_count> items{};
    int state(outfit_category c, int item) const;
    int index(outfit_category c) const { return equipped[static_cast<size_t>(c)]; }
};

}  // namespace snow
