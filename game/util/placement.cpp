/*
 * Positions are computed from the other instance as it stands at the call, so an instance that is
 * to follow must be pinned again after each move. The list queries walk the whole world, filter by
 * type and return ids in a new vector.
 */
#include "game/util/placement.hpp"

#include <algorithm>

#include "game/util/lists.hpp"
#include "game/util/motion.hpp"

namespace snow {

void stick_to(rt::Instance& self, const rt::Instance& other, double dx, double dy) {
    self.x = other.x + dx;
    self.y = other.y + dy;
}

void stick_to_angle(rt::Instance& self, const rt::Instance& other, double dx, double dy,
                    double angle_offset) {
    // The offset becomes a length and a direction so that the other's angle can simply be added.
    // An offset of (10, 0) on an instance turned by 90 ends up 10 pixels above it.
    const double length = point_distance(0, 0, dx, dy);
    const double direction = point_direction(0, 0, dx, dy) + other.image_angle;
    self.x = other.x + lengthdir_x(length, direction);
    self.y = other.y + lengthdir_y(length, direction);
    self.image_angle = other.image_angle + angle_offset;
}

std::vector<rt::instance_id> instance_list_random(rt::world& w, const rt::object_type& t) {
    std::vector<rt::instance_id> ids;
    w.for_each([&](rt::Instance& i) {
        if (i.is_a(t)) ids.push_back(i.id);
    });
    // Uses the world's own generator: n ids cost n - 1 draws, and an empty or single list none.
    ds_list_shuffle(w.random, ids);
    return ids;
}

std::vector<rt::instance_id> instance_nearest_list(rt::world& w, double x, double y,
                                                   const rt::object_type& t) {
    struct entry {
        double distance;
        rt::instance_id id;
    };
    // Distances are measured once here, so the sort compares stored numbers.
    std::vector<entry> found;
    w.for_each([&](rt::Instance& i) {
        if (i.is_a(t)) found.push_back({point_distance(x, y, i.x, i.y), i.id});
    });
    // Taking the nearest still unlisted, over and over, is a stable sort by distance.
    std::stable_sort(found.begin(), found.end(),
                     [](const entry& a, const entry& b) { return a.distance < b.distance; });
    std::vector<rt::instance_id> ids;
    ids.reserve(found.size());
    for (const entry& e : found) ids.push_back(e.id);
    return ids;
}

bool mouse_over(const rt::Instance& self) {
    const rt::vec2 p = self.w().pointer_in_room();
    return self.bbox().contains(p.x, p.y);
}

}  // namespace snow
