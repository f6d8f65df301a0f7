#include "game/services/services_dump.hpp"

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/services/Obj_AdMob.hpp"
#include "game/services/Obj_LocalNotifications.hpp"
#include "game/services/platform_services.hpp"
#include "runtime/services/simulated_ads.hpp"

namespace snow {

namespace {

template <class T>
std::string state_or_none(const T* simulated) {
    return simulated ? simulated->state_json() : "{\"backend\": \"none\"}";
}

std::string ads_json(rt::world& w) {
    const game_context& c = w.context_as<game_context>();
    if (!c.simulated) return "{\"backend\": \"none\"}";
    const Obj_AdMob* admob = w.first<Obj_AdMob>();
    const std::string strings = admob
                                    ? "{\"status\": " + rt::json_quote(admob->status) +
                                          ", \"type\": " + rt::json_quote(admob->consent_type) + "}"
                                    : "null";
    std::string state = c.simulated->state_json();
    state.pop_back();  // the closing brace: the controller's strings join the object
    return state + ", \"consent_strings\": " + strings + "}";
}

}  // namespace

std::string services_json(rt::world& w) {
    const platform_services& s = w.context_as<game_context>().services;
    std::string notifications = state_or_none(s.simulated_notifications);
    // The controller's view of the permission joins the service's own state.
    if (const Obj_LocalNotifications* n = w.first<Obj_LocalNotifications>()) {
        notifications.pop_back();
        notifications +=
            ", \"iOS_permission_status\": " + rt::json_quote(n->iOS_permission_status) + "}";
    }
    return "{\"ads\": " + ads_json(w) +
           ",\n    \"game_service\": " + state_or_none(s.simulated_game) +
           ",\n    \"notifications\": " + notifications +
           ",\n    \"review\": " + state_or_none(s.simulated_review) + "}";
}

}  // namespace snow
