#include "game/control/objCamera.hpp"

#include <algorithm>

#include "game/control/view_sizing.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/util/motion.hpp"

namespace snow {

void objCamera::on_create() {
    alarm[alarm_size] = 1;
}

void objCamera::on_alarm(int k) {
    if (k != alarm_size) return;
    // The display's own shape: a forced ratio is for the controller's sizing only.
    const view_size s = ideal_view_size(w().display_w, w().display_h);
    aspect_ratio = s.aspect_ratio;
    ideal_width = s.ideal_width;
    ideal_height = s.ideal_height;
    apply_view_size(w(), s);
}

void objCamera::on_end_step() {
    rt::view_rect& v = w().view;
    const objPlayer* rider = w().first<objPlayer>();
    follow = rider ? rt::instance_ref{rider->id} : rt::instance_ref{};
    if (rider) {
        v.x = smooth_approach(v.x, rider->x - v.w / 2, ease);
        v.y = smooth_approach(v.y, rider->y - rider_height * v.h, ease);
    }
    clamp_into_room();
}

void objCamera::clamp_into_room() {
    rt::view_rect& v = w().view;
    // A view wider than the room shows it from its left edge.
    v.x = std::max(0.0, std::min(v.x, w().room_width() - v.w));
    v.y = std::max(0.0, std::min(v.y, w().room_height() - v.h));
}

}  // namespace snow
