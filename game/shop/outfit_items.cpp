/*
 * Counts each category's items from its shop picture and loads what the save holds about them. The
 * load takes the equipped indices, then the last indices, then the item states, and returns them
 * together for the caller to keep.
 */
#include "game/shop/outfit_items.hpp"

#include <algorithm>
#include <cstdint>

#include "game/assets.hpp"
#include "game/save/gamedata_batch.hpp"
#include "game/save/save_keys.hpp"

namespace snow {

namespace keys = save_keys;

namespace {

// The order in which the load reads and writes the categories.
constexpr std::array<outfit_category, outfit_category_count> load_order{
    outfit_category::body,     outfit_category::head,  outfit_category::gloves,
    outfit_category::pants,    outfit_category::boots, outfit_category::board,
    outfit_category::character};

// Saved indices and states as whole numbers of 0 or more.
int saved_int(double stored) {
    // The limit applies while the value is still 64 bits wide, so a huge saved number becomes
    // 1073741824 and fits the int.
    return static_cast<int>(std::min<std::int64_t>(keys::counter_from_saved(stored), 1 << 30));
}

}  // namespace

int item_count(const game_assets& a, const rt::sprite_table& sprites, outfit_category c) {
    const rt::sprite_id s = a.shop_pictures[static_cast<size_t>(c)];
    // Without a valid sprite a category counts one frame, so its last index is 0, or 1 for the
    // pants, and never negative.
    const int frames = sprites.valid(s) ? sprites.get(s).frames : 1;
    return c == outfit_category::pants ? 2 * frames : frames;
}

int max_index(const game_assets& a, const rt::sprite_table& sprites, outfit_category c) {
    return item_count(a, sprites, c) - 1;
}

outfit_ownership catalogue_load(kelsave_state& save, const game_assets& a,
                                const rt::sprite_table& sprites) {
    outfit_ownership o;
    {
        // The inner scope ends this batch before the second one opens on the same save.
        gamedata_batch b(save);
        for (outfit_category c : load_order)
            o.equipped[static_cast<size_t>(c)] =
                saved_int(b.read(keys::index_key(category_index(c)), keys::index_default));
    }

    for (outfit_category c : all_outfit_categories)
        o.max[static_cast<size_t>(c)] = max_index(a, sprites, c);

    gamedata_batch b(save);
    // Comes before the reads below, so that the table takes in this mark for item 0.
    for (outfit_category c : load_order) b.write(keys::item_key(category_index(c), 0), item_owned);
    for (int n = 0; n < catalogue_items; ++n)
        for (outfit_category c : load_order)
            o.items[static_cast<size_t>(c)][static_cast<size_t>(n)] =
                saved_int(b.read(keys::item_key(category_index(c), n), keys::item_default));
    return o;
}

}  // namespace snow
