#include "game/services/platform_services.hpp"

namespace snow {

bool has_game_service(rt::os_type os) {
    return os == rt::os_type::android || os == rt::os_type::ios;
}

bool has_store_review(rt::os_type os) {
    return os == rt::os_type::android || os == rt::os_type::ios;
}

void platform_services::start(rt::world& w) {
    if (has_game_service(w.os)) {
        auto g = std::make_unique<rt::simulated_game_service>();
        auto n = std::make_unique<rt::simulated_notifications>(w.clock);
        auto r = std::make_unique<rt::simulated_review>();
        simulated_game = g.get();
        simulated_notifications = n.get();
        simulated_review = r.get();
        game = std::move(g);
        notifications = std::move(n);
        review = std::move(r);
    }
    auto post = [wp = &w](rt::async_event e) { wp->post_async(std::move(e)); };
    game->set_sink(post);
    notifications->set_sink(post);
    review->set_sink(post);
}

void platform_services::advance_frame() {
    game->advance_frame();
    notifications->advance_frame();
    review->advance_frame();
}

}  // namespace snow
