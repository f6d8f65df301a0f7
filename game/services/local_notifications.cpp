#include "game/services/local_notifications.hpp"

#include <cmath>
#include <string>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/services/platform_services.hpp"

namespace snow {

namespace {

rt::notification_service& service(rt::world& w) {
    return *w.context_as<game_context>().services.notifications;
}

void schedule(rt::world& w, const notification_text& t) {
    service(w).schedule({std::string(t.id), std::string(t.title), std::string(t.message), ""},
                        seconds_until_due(w.clock, t.days_ahead));
}

}  // namespace

std::int64_t seconds_until_due(const rt::game_clock& clock, int days_ahead) {
    const auto now = static_cast<std::int64_t>(std::floor(clock.local_seconds()));
    const rt::date_time today = clock.now();
    const std::int64_t due =
        (rt::game_clock::days_from_civil(today.year, today.month, today.day) + days_ahead) * 86400 +
        due_hour * 3600;
    return due - now;
}

void scr_notification_daily_reward(rt::world& w) {
    service(w).cancel(std::string(daily_reward_notification.id));
    schedule(w, daily_reward_notification);
}

void scr_notification_inactive(rt::world& w) {
    for (const notification_text& t : inactive_notifications) service(w).cancel(std::string(t.id));
    for (const notification_text& t : inactive_notifications) schedule(w, t);
}

}  // namespace snow
