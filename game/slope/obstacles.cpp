#include "game/slope/obstacles.hpp"

#include "game/slope/elements.hpp"

namespace snow {

rt::Instance* obstacle_on_path(const rt::world& w, double x1, double y1, double x2, double y2,
                               const rt::Instance* self) {
    if (rt::Instance* hit = w.collision_rectangle(x1, y1, x2, y2, objParObstacle::type(), self))
        return hit;
    return w.collision_rectangle(x1, y1, x2, y2, objParObstacleNoShadow::type(), self);
}

rt::Instance* obstacle_at(const rt::Instance& self, double x, double y) {
    const rt::world& w = self.w();
    if (rt::Instance* hit = w.place_meeting(self, x, y, objParObstacle::type())) return hit;
    return w.place_meeting(self, x, y, objParObstacleNoShadow::type());
}

}  // namespace snow
