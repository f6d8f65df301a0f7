// The game service, the local notifications and the review prompt of the platform the
// game runs on: `none` everywhere but Android and iOS, where (in the sim and on the
// desktop playing as a phone) the simulated ones stand. The simulated ones are also
// reachable by their own types, for scripts and the dump.
#pragma once

#include <memory>

#include "game/services/game_service_ids.hpp"
#include "runtime/core/world.hpp"
#include "runtime/services/game_service.hpp"
#include "runtime/services/notification_service.hpp"
#include "runtime/services/review_service.hpp"
#include "runtime/services/simulated_game_service.hpp"
#include "runtime/services/simulated_notifications.hpp"
#include "runtime/services/simulated_review.hpp"

namespace snow {

struct platform_services {
    std::unique_ptr<rt::game_service> game = std::make_unique<rt::no_game_service>();
    std::unique_ptr<rt::notification_service> notifications =
        std::make_unique<rt::no_notifications>();
    std::unique_ptr<rt::review_service> review = std::make_unique<rt::no_review>();

    rt::simulated_game_service* simulated_game = nullptr;
    rt::simulated_notifications* simulated_notifications = nullptr;
    rt::simulated_review* simulated_review = nullptr;

    game_service_ids ids;  // assets/services/game_service.txt

    // Chooses the backends for w.os; their replies join the world's queue for the next
    // frame. The notifications read the world's clock.
    void start(rt::world& w);
    // Once a frame, before the frame runs: replies due now reach this frame.
    void advance_frame();
};

// Android and iOS have a game service and notifications; other platforms none.
bool has_game_service(rt::os_type os);
// Only the phones' stores have a rating prompt.
bool has_store_review(rt::os_type os);

}  // namespace snow
