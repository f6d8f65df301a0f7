#include "game/services/services_dump.hpp"

#include "game/game_object.hpp"
#include "game/services/Obj_AdMob.hpp"

namespace snow {

std::string services_json(rt::world& w) {
    const game_context& c = w.context_as<game_context>();
    if (!c.simulated) return "{\"ads\": {\"backend\": \"none\"}}";
    const Obj_AdMob* admob = w.first<Obj_AdMob>();
    const std::string strings = admob
                                    ? "{\"status\": " + rt::json_quote(admob->status) +
                                          ", \"type\": " + rt::json_quote(admob->consent_type) + "}"
                                    : "null";
    std::string state = c.simulated->state_json();
    state.pop_back();  // the closing brace: the controller's strings join the object
    return "{\"ads\": " + state + ", \"consent_strings\": " + strings + "}}";
}

}  // namespace snow
