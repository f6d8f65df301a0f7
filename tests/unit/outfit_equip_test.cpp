// Wearing and buying in the shop, against the save file: which marks reach the file,
// what a purchase writes in its one batch, and what a new launch reads back.
#include "game/shop/outfit_equip.hpp"

#include <gtest/gtest.h>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "game/shop/outfit_items.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

namespace keys = snow::save_keys;
using cat = snow::outfit_category;

constexpr int body = snow::category_index(cat::body);

// Works on the save of a running game. The context is fetched through run.g on each call, so no
// helper holds a reference to it across a restart.
struct shop_save : ::testing::Test {
    test::running_game run;
    snow::kelsave_state& save() { return run.g->context().save; }
    // Not a pure read: the catalogue load also writes item 0 of each category back as owned.
    snow::outfit_ownership load() {
        snow::game_context& c = run.g->context();
        return snow::catalogue_load(c.save, c.assets, run.w().sprites());
    }
    void write(const std::vector<std::pair<std::string, double>>& kv) {
        snow::kelsave_open(save(), std::string(keys::gamedata_file));
        for (const auto& [k, v] : kv) snow::kelsave_write_real(save(), keys::section, k, v);
        snow::kelsave_close(save());
    }
    // The stored value of a key, or -1 when the file lacks it.
    double stored(const std::string& key) {
        snow::kelsave_open(save(), std::string(keys::gamedata_file));
        // Asking for the key first separates a missing one from a stored 0. The tests store no
        // negative value here, so -1 can only mean absent.
        const double v = snow::kelsave_key_exists(save(), keys::section, key)
                             ? snow::kelsave_read_real(save(), keys::section, key, 0)
                             : -1;
        snow::kelsave_close(save());
        return v;
    }
};

// Both items start as owned (1), since the test is about the mark 2 moving from one to the other.
// The last argument, 16, is the highest body item.
TEST_F(shop_save, equipping_moves_the_mark_and_sets_index_and_buy_flag) {
    write({{keys::item_key(body, 16), 1}, {keys::item_key(body, 3), 1}});
    snow::outfit_ownership o = load();
    ASSERT_TRUE(snow::equip_outfit(save(), o, cat::body, 16, 16));
    // Equipping 3 has to take the mark off 16 as well: 16 goes from 2 back to 1, and 3 from 1 to
    // 2.
    ASSERT_TRUE(snow::equip_outfit(save(), o, cat::body, 3, 16));
    // Only the second is marked, in the table and in the file.
    EXPECT_EQ(o.state(cat::body, 16), snow::item_owned);
    EXPECT_EQ(o.state(cat::body, 3), snow::item_equipped);
    EXPECT_EQ(stored(keys::item_key(body, 16)), 1);
    EXPECT_EQ(stored(keys::item_key(body, 3)), 2);
    EXPECT_EQ(stored(keys::index_key(body)), 3);
    EXPECT_EQ(stored(keys::buy_key(body)), 1);
    // Nothing of another category.
    EXPECT_EQ(stored(keys::buy_key(snow::category_index(cat::board))), -1);
}

// The items tried lie one step outside each end of 0 to 16. The wallet holds twice the price, so a
// refusal can't come from a lack of coins, and a refused call must leave wallet, index and buy
// flag alone.
TEST_F(shop_save, an_item_beyond_the_category_is_never_worn) {
    snow::outfit_ownership o = load();
    std::int64_t wallet = snow::outfit_price * 2;
    for (int item : {-1, 17}) {
        EXPECT_FALSE(snow::equip_outfit(save(), o, cat::body, item, 16)) << item;
        EXPECT_FALSE(snow::buy_outfit(save(), o, cat::body, item, 16, wallet)) << item;
    }
    EXPECT_EQ(wallet, snow::outfit_price * 2);
    EXPECT_EQ(stored(keys::index_key(body)), -1);
    EXPECT_EQ(stored(keys::buy_key(body)), -1);
}

TEST_F(shop_save, a_purchase_pays_and_owns_in_one_batch_that_a_new_launch_reads) {
    snow::outfit_ownership o = load();
    // Short by one coin: nothing changes, nothing is written.
    std::int64_t wallet = snow::outfit_price - 1;
    EXPECT_FALSE(snow::buy_outfit(save(), o, cat::body, 5, 16, wallet));
    EXPECT_EQ(wallet, snow::outfit_price - 1);
    EXPECT_EQ(o.state(cat::body, 5), snow::item_locked);
    EXPECT_EQ(stored(keys::item_key(body, 5)), -1);

    // The global coin count itself is passed as the wallet, so the purchase takes the price
    // straight from it and leaves 40. The item ends up equipped, not merely owned.
    run.g->globals().total_coins = snow::outfit_price + 40;
    ASSERT_TRUE(snow::buy_outfit(save(), o, cat::body, 5, 16, run.g->globals().total_coins));
    EXPECT_EQ(run.g->globals().total_coins, 40);
    EXPECT_EQ(o.state(cat::body, 5), snow::item_equipped);

    // After the restart the coins, the index and the mark can only come from the file.
    run.restart();
    EXPECT_EQ(run.g->globals().total_coins, 40);
    const snow::outfit_ownership again = load();
    EXPECT_EQ(again.index(cat::body), 5);
    EXPECT_EQ(again.state(cat::body, 5), snow::item_equipped);
}

}  // namespace
