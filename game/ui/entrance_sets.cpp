#include "game/ui/entrance_sets.hpp"

#include <array>

#include "game/assets.hpp"

namespace snow {

namespace {

using curve = ObjButton::tween_curve;

// rm_menu: sets 1 to 4 rise from just below the room, one after another; set 5 drops
// from above with a bounce.
entrance menu_set(const ObjButton& b, int set) {
    const double below = b.w().room_height() + b.sprite_height();
    switch (set) {
        case 1:
            return {true, below, 60, 0, curve::out_sine};
        case 2:
            return {true, below, 30, 60, curve::out_sine};
        case 3:
            return {true, below, 30, 45, curve::out_sine};
        case 4:
            return {true, below, 30, 30, curve::out_sine};
        case 5:
            return {true, -200, 120, 0, curve::out_bounce};
        default:
            return {};
    }
}

// rm_shop: sets 1 to 5 come up from 600 below, 6 to 14 down from 400 above.
entrance shop_set(const ObjButton& b, int set) {
    static constexpr std::array<int, 14> delays{0,  30, 0,  20, 10, 50, 35,
                                                30, 25, 15, 10, 5,  40, 20};
    if (set < 1 || set > 14) return {};
    const double y0 = set <= 5 ? b.y1 + 600 : b.y1 - 400;
    return {true, y0, 60, delays[static_cast<size_t>(set - 1)], curve::in_sine};
}

// rm_wheel: no travel, only the timing.
entrance wheel_set(const ObjButton& b, int set) {
    if (set < 1 || set > 2) return {};
    return {true, b.y1, 60, 0, curve::in_sine};
}

}  // namespace

entrance entrance_of(const ObjButton& b, int set) {
    const rt::room_id room = b.w().current_room();
    const game_assets& a = b.assets();
    if (room == a.rm_menu) return menu_set(b, set);
    if (room == a.rm_shop || room == a.rm_settings) return shop_set(b, set);
    if (a.rm_wheel != rt::room_id::none && room == a.rm_wheel) return wheel_set(b, set);
    return {};
}

}  // namespace snow
