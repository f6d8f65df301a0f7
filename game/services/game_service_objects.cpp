#include "game/services/game_service_objects.hpp"

#include <cmath>

#include "game/game_context.hpp"
#include "game/services/platform_services.hpp"

namespace snow {

void reseed_from_clock(rt::world& w) {
    const auto seconds = static_cast<std::uint64_t>(std::floor(w.clock.local_seconds()));
    w.random.set_seed(w.random.seed() ^ seconds);
}

void Obj_GooglePlayServices::on_create() {
    if (w().os != rt::os_type::android) {
        destroy();
        return;
    }
    reseed_from_clock(w());
}

void Obj_GameCenter::on_create() {
    if (w().os != rt::os_type::ios) {
        destroy();
        return;
    }
    reseed_from_clock(w());
    ctx().services.game->sign_in();
}

void Obj_GameCenter::on_async(const rt::async_event& e) {
    const auto* r = std::get_if<rt::game_service_reply>(&e);
    if (r && r->what == rt::game_service_reply::kind::view_closed) w().log.write("View DidFinish");
}

}  // namespace snow
