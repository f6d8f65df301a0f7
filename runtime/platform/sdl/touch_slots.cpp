/*
 * Keeps the table of who holds which touch point, where landing and lifting both look the owner up
 * first, so a repeated landing keeps its point.
 */
#include "runtime/platform/sdl/touch_slots.hpp"

namespace rt::platform {

int touch_slots::land(const touch_owner& o) {
    if (const int held = find(o); held >= 0) return held;
    for (int i = 0; i < count; ++i)
        if (take(o, i)) return i;
    return -1;
}

bool touch_slots::take(const touch_owner& o, int point) {
    if (point < 0 || point >= count) return false;
    auto& slot = held_[static_cast<size_t>(point)];
    // Taking a point again with the same owner succeeds; only a different owner blocks it.
    if (slot && !(*slot == o)) return false;
    slot = o;
    return true;
}

int touch_slots::find(const touch_owner& o) const {
    for (int i = 0; i < count; ++i)
        if (held_[static_cast<size_t>(i)] == o) return i;
    return -1;
}

int touch_slots::lift(const touch_owner& o) {
    const int i = find(o);
    if (i >= 0) held_[static_cast<size_t>(i)].reset();
    return i;
}

}  // namespace rt::platform
