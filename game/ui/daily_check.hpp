// The title's daily check: the first title of a new day of the month grants the free
// spin and moves the local notifications on. Only the day of the month is kept, so the
// 5th of one month and the 5th of the next count as the same day.
#pragma once

#include <string_view>

#include "runtime/core/world.hpp"

namespace snow {

// The stored "last day" as a number; text that is not a number counts as day 1.
double stored_day(std::string_view text);
// Reads "last day"; when it differs from today's day of the month (the game's clock),
// writes "last day" and "free spin" = 1 in a second batch and re-schedules the daily
// reward and then the reminders. True when it did.
bool title_daily_check(rt::world& w);

}  // namespace snow
