/*
 * Looks up a category's prize name and an item's picture and saved state.
 */
#include "game/outfit/outfit_catalogue.hpp"

#include <algorithm>
#include <cstdint>

namespace snow {

namespace {

// Rows must keep the enum's order: info_of indexes by category number without searching.
constexpr std::array<category_info, outfit_category_count> infos{{
    {outfit_category::character, "Character"},
    {outfit_category::body, "Body"},
    {outfit_category::pants, "Pants"},
    {outfit_category::gloves, "Gloves"},
    {outfit_category::head, "Helmet"},
    {outfit_category::boots, "Boots"},
    {outfit_category::board, "Board"},
}};

}  // namespace

const category_info& info_of(outfit_category c) {
    return infos[static_cast<size_t>(c)];
}

item_picture picture_of(outfit_category c, int item) {
    if (c != outfit_category::pants) return {item, false};
    // Pants item 13 gives frame 3 with flames.
    return {item % npants, item >= npants};
}

int outfit_ownership::state(outfit_category c, int item) const {
    // Item numbers outside 0 to 29 read as locked and never reach the array.
    if (item < 0 || item >= catalogue_items) return item_locked;
    return items[static_cast<size_t>(c)][static_cast<size_t>(item)];
}

}  // namespace snow
