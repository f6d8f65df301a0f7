// The best score of the day's slope, kept in gamedata.ini beside the best of all time
// (save_keys::daily_day, daily_best). Missing keys are no best yet, so older saves load
// as they are; a best from another day is no best today.
#pragma once

#include <cstdint>

#include "game/save/gamedata_batch.hpp"

namespace snow {

// The day as the save names it: year * 10000 + month * 100 + day.
std::int64_t daily_day_number(int year, int month, int day);
// Today's best, or 0 when the file holds another day's or none.
std::int64_t read_daily_best(gamedata_batch& b, std::int64_t today);
// Keeps score as today's best when it beats it (or the kept best is another day's).
// True when it did.
bool offer_daily_best(gamedata_batch& b, std::int64_t today, std::int64_t score);

}  // namespace snow
