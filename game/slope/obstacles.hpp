// Whether something meets an obstacle of either family (objParObstacle and
// objParObstacleNoShadow, children included). Everything on the slope that can crash
// into something asks through here, so a new family is added in one place.
#pragma once

#include "game/slope/elements.hpp"
#include "runtime/core/instance.hpp"
#include "runtime/core/world.hpp"

namespace snow {

// A path swept over a frame, as the rectangle between its two ends, against obstacles'
// bounding boxes. self is never counted.
slope_element* obstacle_on_path(const rt::world& w, double x1, double y1, double x2, double y2,
                                const rt::Instance* self = nullptr);
// A rectangle against obstacles' bounding boxes: the ground something would be placed
// on. The same test as a path, under the name that says what is asked.
inline slope_element* obstacle_in_rectangle(const rt::world& w, double x1, double y1, double x2,
                                            double y2, const rt::Instance* self = nullptr) {
    return obstacle_on_path(w, x1, y1, x2, y2, self);
}
// self's collision shape placed at (x, y) against obstacles' shapes.
rt::Instance* obstacle_at(const rt::Instance& self, double x, double y);

// The family a new obstacle belongs to, for the test below.
enum class obstacle_family { shadowed, shadowless };

// What every new obstacle runs first, with its kind's default sprite at scale 1, so that
// the slope never shows two obstacles on top of each other. It removes itself when its
// shape meets an obstacle of either family, or when an obstacle's box touches its
// footprint (its displayed size about its position) and their y values differ by less
// than half its height. A shadowless newcomer also goes for a shadowless box in its
// footprint at any y. Of several boxes in the footprint, any one close enough removes it.
// Returns whether self is still alive.
bool obstacle_creation_test(rt::Instance& self, obstacle_family family);

}  // namespace snow
