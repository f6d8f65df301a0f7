#include "game/ui/daily_check.hpp"

#include <string>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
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
    const std::string file(keys::gamedata_file);
    kelsave_open(s, file);
    const double last =
        stored_day(kelsave_read_string(s, keys::section, keys::last_day, keys::last_day_default));
    kelsave_close(s);
    const int today = w.clock.now().day;
    if (last == today) return false;
    kelsave_open(s, file);
    kelsave_write_real(s, keys::section, keys::last_day, today);
    kelsave_write_real(s, keys::section, keys::free_spin.name, 1);
    kelsave_close(s);
    scr_notification_daily_reward(w);
    scr_notification_inactive(w);
    return true;
}

}  // namespace snow
