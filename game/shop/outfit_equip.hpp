// Wearing an item from the shop, and taking a locked one for coins. Each is one batch of
// "gamedata.ini": the marks of the category, its index key and its buy flag (and, for a
// purchase, the wallet) reach the file together, so a purchase is never paid without
// the item or the item had without the payment.
#pragma once

#include <cstdint>

#include "game/outfit/outfit_catalogue.hpp"

namespace snow {

struct kelsave_state;

// What a locked item costs. No wallet reaches it: items come from the wheel.
inline constexpr std::int64_t outfit_price = 100000000000000000;

// Marks item `item` of c equipped (2), takes the mark off the category's other items,
// sets the category's index key and its buy flag. `last` is the category's last index.
// An item outside 0..last is left alone (false).
bool equip_outfit(kelsave_state& save, outfit_ownership& owned, outfit_category c, int item,
                  int last);

// Takes `outfit_price` from the wallet and equips the locked item in the same batch; false,
// and nothing changed, when the wallet is short or the item is out of range.
bool buy_outfit(kelsave_state& save, outfit_ownership& owned, outfit_category c, int item, int last,
                std::int64_t& wallet);

}  // namespace snow
