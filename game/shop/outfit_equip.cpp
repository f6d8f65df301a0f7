/*
 * Applies an equip to the save file and to the in-memory table in step, so the shop need not load
 * the catalogue again. Both public functions check their conditions first, then open a batch, make
 * the writes and close it; a refusal therefore touches nothing.
 */
#include "game/shop/outfit_equip.hpp"

#include <algorithm>
#include <string>

#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"

namespace snow {

namespace keys = save_keys;

namespace {

bool in_range(int item, int last) {
    return item >= 0 && item <= last;
}

// The writes of an equip, inside a batch the caller opened.
void write_equip(kelsave_state& save, outfit_ownership& owned, outfit_category c, int item,
                 int last) {
    const int k = category_index(c);
    auto& states = owned.items[static_cast<size_t>(k)];
    // A last index of 19 scans items 0 to 19; one of 34 stops at 29.
    const int kept = std::min(last, catalogue_items - 1);  // the table holds 0..29
    for (int i = 0; i <= kept; ++i) {
        // Only marks that change are written to the file.
        if (states[static_cast<size_t>(i)] != item_equipped) continue;
        states[static_cast<size_t>(i)] = item_owned;
        kelsave_write_real(save, keys::section, keys::item_key(k, i), static_cast<int>(item_owned));
    }
    // Comes after the loop, so equipping the item already worn, which the loop has just lowered to
    // 1, still ends at 2.
    kelsave_write_real(save, keys::section, keys::item_key(k, item),
                       static_cast<int>(item_equipped));
    kelsave_write_real(save, keys::section, keys::index_key(k), item);
    kelsave_write_real(save, keys::section, keys::buy_key(k), 1);
    // An item from 30 up has no slot in the table.
    if (item < catalogue_items) states[static_cast<size_t>(item)] = item_equipped;
    owned.equipped[static_cast<size_t>(k)] = item;
}

}  // namespace

bool equip_outfit(kelsave_state& save, outfit_ownership& owned, outfit_category c, int item,
                  int last) {
    if (!in_range(item, last)) return false;
    kelsave_open(save, std::string(keys::gamedata_file));
    write_equip(save, owned, c, item, last);
    kelsave_close(save);
    return true;
}

bool buy_outfit(kelsave_state& save, outfit_ownership& owned, outfit_category c, int item, int last,
                std::int64_t& wallet) {
    if (!in_range(item, last) || wallet < outfit_price) return false;
    wallet -= outfit_price;
    kelsave_open(save, std::string(keys::gamedata_file));
    kelsave_write_real(save, keys::section, keys::coins.name, static_cast<double>(wallet));
    write_equip(save, owned, c, item, last);
    kelsave_close(save);
    return true;
}

}  // namespace snow
