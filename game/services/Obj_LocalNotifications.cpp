/*
 * Tracks the iOS notification permission and logs the notifications that arrive. on_create asks
 * for the status; its reply leads to a permission request only if the player has not decided yet,
 * and the outcome comes back as another permission reply.
 */
#include "game/services/Obj_LocalNotifications.hpp"

#include "game/game_context.hpp"
#include "game/services/platform_services.hpp"

namespace snow {

void Obj_LocalNotifications::on_create() {
    iOS_permission_status = rt::permission_not_determined;
    if (w().os == rt::os_type::ios) ctx().services.notifications->query_permission();
}

void Obj_LocalNotifications::on_async(const rt::async_event& e) {
    if (const auto* p = std::get_if<rt::permission_reply>(&e)) {
        if (p->what == rt::permission_reply::kind::status) {
            iOS_permission_status = p->status;
            if (p->status == rt::permission_not_determined)
                ctx().services.notifications->request_permission();
        } else if (p->success) {
            // Only a request that succeeded counts as an answer; after a failed one the status
            // stays undetermined instead of turning into a refusal.
            iOS_permission_status = p->granted ? rt::permission_authorized : rt::permission_denied;
        }
        return;
    }
    if (const auto* n = std::get_if<rt::notification_received>(&e)) {
        rt::debug_log& log = w().log;
        log.write("notification_id: " + n->id);
        log.write("notification_title: " + n->title);
        log.write("notification_message: " + n->message);
        log.write("notification_data: " + n->data);
    }
}

}  // namespace snow
