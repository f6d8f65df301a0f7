/*
 * Decides whether a visit to the title falls on a new day and, if so, records that before touching
 * the notifications. Later visits on the same day then stop at the comparison.
 */
#include "game/ui/daily_check.hpp"

#include <string>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/save/gamedata_batch.hpp"
#include "game/save/save_keys.hpp"
#include "game/services/local_notifications.hpp"
#include "runtime/core/number_text.hpp"

namespace snow {

namespace keys = save_keys;

// The one strict number reader the game shares (no spaces, no inf or nan).
double stored_day(std::string_view text) {
    double value = 0;
    std::string ignored;
    return rt::parse_real("last day", text, {}, value, ignored) ? value : 1;
}

bool title_daily_check(rt::world& w) {
    kelsave_state& s = w.context_as<game_context>().save;
    const double last =
        stored_day(gamedata_batch(s).read_text(keys::last_day, keys::last_day_default));
    const int today = w.clock.now().day;
    // Any difference counts, not only a later day: 31 stored and 1 today is a new day.
    if (last == today) return false;
    {
        // Both writes share one batch, and the inner scope ends it before the notifications are
        // scheduled.
        gamedata_batch b(s);
        b.write(keys::last_day, today);
        b.write(keys::free_spin, 1);
    }
    scr_notification_daily_reward(w);
    scr_notification_inactive(w);
    return true;
}

}  // namespace snow
