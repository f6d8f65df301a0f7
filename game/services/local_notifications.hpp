// The four local notifications that bring the player back: the next day's free spin,
// and reminders after 3, 7 and 14 days, each due at 18:00 local time. The title's daily
// check re-schedules them, the daily reward first.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/core/clock.hpp"
#include "runtime/core/world.hpp"

namespace snow {

struct notification_text {
    std::string_view id;
    int days_ahead;
    std::string_view title, message;
};

inline constexpr notification_text daily_reward_notification{
    "notification daily reward", 1, "Hey snowboarder, your free spin is ready",
    "Don\u2019t miss out on your daily reward. Claim your free spin right now!"};
inline constexpr std::array<notification_text, 3> inactive_notifications{{
    {"notification inactive", 3, "We miss you",
     "Hey, aren't you missing powder already? Come ride with us!"},
    {"notification inactive2", 7, "We miss you",
     "It's been a while since your last ride, a free spin is waiting for you!"},
    {"notification inactive3", 14, "We miss you",
     "Hey snowboarder, we won't send more notifications, the mountain will be waiting until "
     "you are ready"},
}};

inline constexpr int due_hour = 18;

// Whole seconds from now (the clock's current second) to 18:00:00 local time on the day
// so many calendar days after today; over month and year ends as the calendar goes.
std::int64_t seconds_until_due(const rt::game_clock& clock, int days_ahead);

// Cancels "notification daily reward", then schedules it.
void scr_notification_daily_reward(rt::world& w);
// Cancels the three reminders in order, then schedules them in the same order.
void scr_notification_inactive(rt::world& w);

}  // namespace snow
