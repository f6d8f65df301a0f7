#include "game/slope/slope_roster.hpp"

#include <cmath>
#include <limits>

#include "game/slope/elements.hpp"
#include "game/slope/objDeer.hpp"
#include "game/slope/objSkier.hpp"

namespace snow {

const rt::object_type& slope_roster::type_of(group g) const {
    switch (g) {
        case rider:
            return *rider_type_;
        case skier:
            return objSkier::type();
        case deer:
            return objDeer::type();
        case obstacle:
            return objParObstacle::type();
        default:
            return objParObstacleNoShadow::type();
    }
}

void slope_roster::gather(rt::world& w) {
    if (frame_ == w.frame()) return;
    frame_ = w.frame();
    size_.fill(0);
    overflow_.fill(false);
    for (int g = 0; g < groups; ++g) {
        w.with(type_of(static_cast<group>(g)), [&](rt::Instance& inst) {
            if (size_[g] < capacity)
                members_[g][size_[g]++] = &inst;
            else
                overflow_[g] = true;
        });
    }
}

rt::Instance* slope_roster::in_rectangle(rt::world& w, group g, double x1, double y1, double x2,
                                         double y2, const rt::Instance* self) {
    gather(w);
    if (overflow_[g]) return w.collision_rectangle(x1, y1, x2, y2, type_of(g), self);
    const rt::rect r = rt::rect::from_corners(x1, y1, x2, y2);
    for (int i = 0; i < size_[g]; ++i) {
        rt::Instance* inst = members_[g][i];
        if (inst->alive() && inst != self && inst->has_mask() && r.overlaps(inst->bbox()))
            return inst;
    }
    return nullptr;
}

rt::Instance* slope_roster::on_line(rt::world& w, group g, double x1, double y1, double x2,
                                    double y2, const rt::Instance* self) {
    gather(w);
    if (overflow_[g]) return w.collision_line(x1, y1, x2, y2, type_of(g), self);
    for (int i = 0; i < size_[g]; ++i) {
        rt::Instance* inst = members_[g][i];
        if (inst->alive() && inst != self && inst->has_mask() &&
            rt::segment_hits_rect(x1, y1, x2, y2, inst->bbox()))
            return inst;
    }
    return nullptr;
}

rt::Instance* slope_roster::nearest(rt::world& w, group g, double x, double y) {
    gather(w);
    if (overflow_[g]) return w.instance_nearest(x, y, type_of(g));
    rt::Instance* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    for (int i = 0; i < size_[g]; ++i) {
        rt::Instance* inst = members_[g][i];
        if (!inst->alive()) continue;
        const double d = std::hypot(inst->x - x, inst->y - y);
        if (d < best_d) {
            best_d = d;
            best = inst;
        }
    }
    return best;
}

}  // namespace snow
