#include "game/slope/obstacles.hpp"

#include <cmath>

#include "game/slope/elements.hpp"

namespace snow {

namespace {

// An obstacle of type Family other than self whose box touches r and, unless any_y, whose
// y is closer to self's than max_dy.
template <class Family>
bool box_in_footprint(rt::Instance& self, const rt::rect& r, double max_dy, bool any_y) {
    bool found = false;
    self.w().with<Family>([&](Family& other) {
        // Once one is found the rest of the walk does nothing, or a later miss would overwrite the
        // answer.
        if (found || &other == &self || !other.has_mask()) return;
        found = r.overlaps(other.bbox()) && (any_y || std::abs(other.y - self.y) < max_dy);
    });
    return found;
}

}  // namespace

// Both obstacle bases are slope elements, so their instances are too.
slope_element* obstacle_on_path(const rt::world& w, double x1, double y1, double x2, double y2,
                                const rt::Instance* self) {
    rt::Instance* hit = w.collision_rectangle(x1, y1, x2, y2, objParObstacle::type(), self);
    if (!hit) hit = w.collision_rectangle(x1, y1, x2, y2, objParObstacleNoShadow::type(), self);
    return static_cast<slope_element*>(hit);
}

rt::Instance* obstacle_at(const rt::Instance& self, double x, double y) {
    const rt::world& w = self.w();
    if (rt::Instance* hit = w.place_meeting(self, x, y, objParObstacle::type())) return hit;
    return w.place_meeting(self, x, y, objParObstacleNoShadow::type());
}

bool obstacle_creation_test(rt::Instance& self, obstacle_family family) {
    if (obstacle_at(self, self.x, self.y)) {
        self.destroy();
        return false;
    }
    const double half_w = self.sprite_width() / 2, half_h = self.sprite_height() / 2;
    const rt::rect footprint{self.x - half_w, self.y - half_h, self.x + half_w, self.y + half_h};
    // For a newcomer 40 high at y 500, a touching box with its y at 519 removes it and one at 520
    // does not, unless both are shadowless.
    const bool too_close = box_in_footprint<objParObstacle>(self, footprint, half_h, false) ||
                           box_in_footprint<objParObstacleNoShadow>(
                               self, footprint, half_h, family == obstacle_family::shadowless);
    if (too_close) self.destroy();
    return !too_close;
}

}  // namespace snow
