/*
 * Stores a day's best score as two keys, the day and the score, which mean something only
 * together: the score is ignored unless the stored day is the one asked about.
 */
#include "game/save/daily_best.hpp"

#include "game/save/save_keys.hpp"

namespace snow {

namespace keys = save_keys;

std::int64_t daily_day_number(int year, int month, int day) {
    return std::int64_t{year} * 10000 + month * 100 + day;
}

std::int64_t read_daily_best(gamedata_batch& b, std::int64_t today) {
    if (keys::counter_from_saved(b.read(keys::daily_day)) != today) return 0;
    return keys::counter_from_saved(b.read(keys::daily_best));
}

bool offer_daily_best(gamedata_batch& b, std::int64_t today, std::int64_t score) {
    const bool same_day = keys::counter_from_saved(b.read(keys::daily_day)) == today;
    // A tie keeps the old entry. On a new day the score is taken however low, which also replaces
    // the old day.
    if (same_day && score <= keys::counter_from_saved(b.read(keys::daily_best))) return false;
    b.write(keys::daily_day, static_cast<double>(today));
    b.write(keys::daily_best, static_cast<double>(score));
    return true;
}

}  // namespace snow
