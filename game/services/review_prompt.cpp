#include "game/services/review_prompt.hpp"

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/services/platform_services.hpp"
#include "runtime/services/service_json.hpp"

namespace snow {

void open_review_prompt(rt::world& w) {
    w.context_as<game_context>().services.review->open_prompt();
}

bool log_social_event(rt::world& w, const rt::async_event& e) {
    const std::string json = rt::service_reply_json(e);
    if (json.empty()) return false;
    w.log.write("ASYNC SOCIAL EVENT: " + json);
    return true;
}

}  // namespace snow
