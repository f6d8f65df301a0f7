// The composed keys of the save table.
#include "game/save/save_keys.hpp"

#include <algorithm>
#include <cmath>

#include "game/globals.hpp"
#include "game/save/gamedata_batch.hpp"

namespace snow::save_keys {

namespace {
// Guards each index into category_words.
bool valid_category(int c) {
    return c >= 0 && c < outfit_categories;
}
}  // namespace

// The upper bound is tested before the cast, because converting a double outside the integer's
// range is undefined. 12.9 gives 12, -3 gives 0, and infinity gives max_counter.
std::int64_t counter_from_saved(double stored) {
    if (!(stored > 0)) return 0;  // negatives and NaN
    if (stored >= static_cast<double>(max_counter)) return max_counter;
    return static_cast<std::int64_t>(std::floor(stored));
}

// The negated test also catches NaN, which would pass a plain "stored <= 0".
double real_from_saved(double stored) {
    if (!(stored > 0)) return 0;
    return std::min(stored, static_cast<double>(max_counter));
}

// Each table entry sets exactly one of its two member pointers, so a null counter means real is
// the one to use. Values are brought into range before they reach the globals.
void read_saved_globals(gamedata_batch& b, Globals& g) {
    for (const saved_global& e : saved_globals) {
        const double stored = b.read(e.key);
        if (e.counter)
            g.*e.counter = counter_from_saved(stored);
        else
            g.*e.real = real_from_saved(stored);
    }
}

void write_saved_globals(gamedata_batch& b, const Globals& g) {
    for (const saved_global& e : saved_globals) {
        // The wallet is recognised by its member pointer and goes through write_wallet, because a
        // spin's stake may still be unsaved (see unsaved_spend); a plain write would bypass that.
        if (e.counter == &Globals::total_coins)
            b.write_wallet(g.total_coins);
        else if (e.counter)
            b.write(e.key, static_cast<double>(g.*e.counter));
        else
            b.write(e.key, g.*e.real);
    }
}

std::string buy_key(int category) {
    if (!valid_category(category)) return {};
    return "buy " + std::string(category_words[static_cast<size_t>(category)]);
}

std::string index_key(int category) {
    if (!valid_category(category)) return {};
    return std::string(category_words[static_cast<size_t>(category)]) + "_index";
}

// The item is checked as well as the category, so (6, 29) gives "board_item29" and (6, 30) the
// empty text.
std::string item_key(int category, int item) {
    if (!valid_category(category) || item < 0 || item >= outfit_items) return {};
    return std::string(category_words[static_cast<size_t>(category)]) + "_item" +
           std::to_string(item);
}

// The named keys are listed by hand, so a new one must be added here too. last_day is bare text
// without a numeric default and is therefore appended separately. The total is 15 + 1 + 7 * 32 =
// 240.
std::vector<std::string> all_gamedata_keys() {
    std::vector<std::string> keys;
    for (const key_def& k :
         {coins, coins_collected, trees_touched, total_meters, total_games, play_time, total_spins,
          highscore, max_meters, first_game, free_spin, review, revive, daily_day, daily_best})
        keys.emplace_back(k.name);
    keys.emplace_back(last_day);
    for (int c = 0; c < outfit_categories; ++c) {
        keys.push_back(buy_key(c));
        keys.push_back(index_key(c));
        for (int n = 0; n < outfit_items; ++n) keys.push_back(item_key(c, n));
    }
    return keys;
}

}  // namespace snow::save_keys
