// Whether something meets an obstacle of either family (objParObstacle and
// objParObstacleNoShadow, children included). Everything on the slope that can crash
// into something asks through here, so a new family is added in one place.
#pragma once

#include "runtime/core/instance.hpp"
#include "runtime/core/world.hpp"

namespace snow {

// A path swept over a frame, as the rectangle between its two ends, against obstacles'
// bounding boxes. self is never counted.
rt::Instance* obstacle_on_path(const rt::world& w, double x1, double y1, double x2, double y2,
                               const rt::Instance* self = nullptr);
// self's collision shape placed at (x, y) against obstacles' shapes.
rt::Instance* obstacle_at(const rt::Instance& self, double x, double y);

}  // namespace snow
