/*
 * Reads and drives the simulated game service, notifications and review held in the game's
 * context. A target is split at its first dot: the part before it picks a reader, which turns one
 * counter or state into a service_value. Validation reads the target and drops the result, so an
 * unknown name is reported before the run. run_service_command uses the simulated services without
 * testing for them, so a command has to pass validate_service_use first; clock is the exception,
 * since it only sets the world's clock.
 */
#include "app/sim/service_commands.hpp"

#include <algorithm>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/services/achievements.hpp"
#include "game/services/platform_services.hpp"
#include "runtime/core/clock.hpp"
#include "runtime/core/excerpt.hpp"

namespace sim {

namespace {

const snow::platform_services& services(snow::game& g) {
    return g.context().services;
}

// This one pointer stands for all three services: the notification and review pointers are
// followed on the strength of it, so the three have to be set together.
bool has_simulated(snow::game& g) {
    return services(g).simulated_game != nullptr;
}

// In a target a notification's identifier has '_' for each space.
std::string identifier_of(std::string_view word) {
    std::string id(word);
    std::replace(id.begin(), id.end(), '_', ' ');
    return id;
}

// Flags come through here too, so a true one reads as 1 and a false one as 0.
service_value number(double n) {
    return {false, n, ""};
}

bool read_game_service(snow::game& g, const std::string& name, service_value& out) {
    const rt::simulated_game_service& s = *services(g).simulated_game;
    // The dot matters: "unlocked.NAME" asks about one achievement and reads 1 or 0, while plain
    // "unlocked" is how many are unlocked. An empty identifier counts as an unknown name.
    if (name.rfind("unlocked.", 0) == 0) {
        const std::string& id = services(g).ids.of(name.substr(9));
        if (id.empty()) return false;
        out = number(s.is_unlocked(id));
        return true;
    }
    if (name == "signed_in") return out = number(s.signed_in()), true;
    if (name == "sign_in_requests") return out = number(s.sign_in_requests()), true;
    if (name == "achievement_posts") return out = number(s.achievement_posts()), true;
    if (name == "unlocked") return out = number(static_cast<double>(s.unlocked().size())), true;
    if (name == "score_posts") return out = number(s.score_posts()), true;
    if (name == "scores") return out = number(static_cast<double>(s.scores().size())), true;
    // An empty score list reads as 0, because back() must not be called on it; "scores" tells that
    // 0 from a real one.
    if (name == "last_score")
        return out = number(s.scores().empty() ? 0 : static_cast<double>(s.scores().back().value)),
               true;
    if (name == "achievement_views") return out = number(s.achievement_views()), true;
    if (name == "leaderboard_views") return out = number(s.leaderboard_views()), true;
    if (name == "view_open") return out = number(s.view_open()), true;
    return false;
}

bool read_notifications(snow::game& g, const std::string& name, service_value& out) {
    const rt::simulated_notifications& s = *services(g).simulated_notifications;
    if (name == "pending") return out = number(static_cast<double>(s.pending_list().size())), true;
    if (name == "received") return out = number(s.received()), true;
    if (name == "cancels") return out = number(s.cancels()), true;
    if (name == "permission_queries") return out = number(s.permission_queries()), true;
    if (name == "permission_requests") return out = number(s.permission_requests()), true;
    if (name == "dialog_open") return out = number(s.dialog_open()), true;
    if (name == "permission_status") return out = {true, 0, s.permission_status()}, true;
    // The split is at the last dot, so an identifier may hold dots itself: "a.b.due" asks for due
    // of "a.b".
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string id = identifier_of(name.substr(0, dot)), what = name.substr(dot + 1);
    if (what == "schedules") return out = number(s.schedules(id)), true;
    if (what == "due") {
        // A notification that is not found reads "none" instead of failing, so its target passes
        // validation before anything is scheduled.
        const auto* p = s.find(id);
        out = {true, 0, p ? rt::game_clock::format(rt::game_clock::from_seconds(p->due)) : "none"};
        return true;
    }
    return false;
}

bool read_review(snow::game& g, const std::string& name, service_value& out) {
    const rt::simulated_review& s = *services(g).simulated_review;
    if (name == "requests") return out = number(s.requests()), true;
    if (name == "successes") return out = number(s.successes()), true;
    return false;
}

}  // namespace

bool read_service_target(snow::game& g, const std::string& target, service_value& out,
                         std::string& why) {
    // Without a dot, npos + 1 wraps to 0 and both parts are the whole target, so "review" alone
    // looks up the name "review" and fails as unknown.
    const auto dot = target.find('.');
    const std::string group = target.substr(0, dot), name = target.substr(dot + 1);
    bool ok = false;
    if (!has_simulated(g))
        why = "the simulated services need platform android or ios";
    else if (group == "game_service")
        ok = read_game_service(g, name, out);
    else if (group == "notifications")
        ok = read_notifications(g, name, out);
    else
        ok = read_review(g, name, out);
    // why has to come in empty: a message already in it is kept, as the one about the platform
    // must be.
    if (!ok && why.empty()) why = "unknown service value " + rt::quote_excerpt(target);
    return ok;
}

bool validate_service_use(snow::game& g, const command& c, std::string& why) {
    if (c.type == command::kind::service) {
        if (c.name == "clock" || has_simulated(g)) return true;
        why = c.name + " needs the simulated services (platform android or ios)";
        return false;
    }
    service_value ignored;
    return read_service_target(g, c.target, ignored, why);
}

bool run_service_command(snow::game& g, const command& c, std::string& why) {
    const snow::platform_services& s = services(g);
    if (c.name == "signin") {
        s.simulated_game->set_sign_in_succeeds(c.value == "ok");
    } else if (c.name == "review") {
        s.simulated_review->set_succeeds(c.value == "ok");
    } else if (c.name == "permission") {
        s.simulated_notifications->answer_permission(c.value == "grant");
    } else if (c.name == "clock") {
        rt::date_time t;
        rt::game_clock::parse(c.value, t);
        g.world().clock.set_local(t);
    } else if (!s.simulated_notifications->arrive(c.value)) {
        // The arrive call in the condition has done the work, and only its failure leads here. It
        // gets the value without the '_' replacement used for targets.
        why = "no pending notification " + rt::quote_excerpt(c.value);
        return false;
    }
    return true;
}

}  // namespace sim
