/*
 * Equips an outfit item, free or for coins, and keeps the save and the ownership table in step.
 * Both entry points check everything before the first change, then share write_equip inside one
 * batch.
 */
#include "game/shop/outfit_equip.hpp"

#include <algorithm>
#include <string>

#include "game/save/gamedata_batch.hpp"

namespace snow {

namespace keys = save_keys;

namespace {

bool in_range(int item, int last) {
    return item >= 0 && item <= last;
}

// The writes of an equip, inside the caller's batch.
void write_equip(gamedata_batch& save, outfit_ownership& owned, outfit_category c, int item,
                 int last) {
    const int k = category_index(c);
    auto& states = owned.items[static_cast<size_t>(k)];
    // Keeps the loop inside the table: a last index of 11 checks items 0 to 11, one of 34 checks 0
    // to 29.
    const int kept = std::min(last, catalogue_items - 1);  // the table holds 0..29
    for (int i = 0; i <= kept; ++i) {
        if (states[static_cast<size_t>(i)] != item_equipped) continue;
        states[static_cast<size_t>(i)] = item_owned;
        save.write(keys::item_key(k, i), item_owned);
    }
    // Comes after the loop, so equipping the item already worn ends with it equipped; the other
    // order would turn it back to owned.
    save.write(keys::item_key(k, item), item_equipped);
    save.write(keys::index_key(k), item);
    save.write(keys::buy_key(k), 1);
    if (item < catalogue_items) states[static_cast<size_t>(item)] = item_equipped;
    owned.equipped[static_cast<size_t>(k)] = item;
}

}  // namespace

bool equip_outfit(kelsave_state& save, outfit_ownership& owned, outfit_category c, int item,
                  int last) {
    if (!in_range(item, last)) return false;
    gamedata_batch b(save);
    write_equip(b, owned, c, item, last);
    return true;
}

bool buy_outfit(kelsave_state& save, outfit_ownership& owned, outfit_category c, int item, int last,
                std::int64_t& wallet) {
    // A wallet of exactly the price is enough and ends at 0.
    if (!in_range(item, last) || wallet < outfit_price) return false;
    wallet -= outfit_price;
    gamedata_batch b(save);
    b.write_wallet(wallet);
    write_equip(b, owned, c, item, last);
    return true;
}

}  // namespace snow
