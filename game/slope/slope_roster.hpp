// Who is on the slope this frame, gathered from the world's lists of each type at the
// first question of a frame (and again after an obstacle is made): the rider, skiers and
// deer that brush trees, and the obstacles of both families that deer and skiers look
// ahead for. Trees, deer and skiers ask here, so that thirty trees do not each walk every
// instance of the room three times a frame. Answers are those of the world's own queries:
// live instances only, never the asker, the first in creation order.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/core/world.hpp"

namespace snow {

class slope_roster {
  public:
    enum group : std::uint8_t { rider, skier, deer, obstacle, obstacle_no_shadow, groups };
    // More of a group than this and its questions go to the world instead.
    static constexpr int capacity = 128;

    // rider: the type of the rider group, which the slope does not know by name.
    explicit slope_roster(const rt::object_type& rider_kind) : rider_type_(&rider_kind) {}

    // The first of g other than self whose bounding box touches the rectangle.
    rt::Instance* in_rectangle(rt::world& w, group g, double x1, double y1, double x2, double y2,
                               const rt::Instance* self = nullptr);
    // The first of g other than self whose bounding box the segment touches.
    rt::Instance* on_line(rt::world& w, group g, double x1, double y1, double x2, double y2,
                          const rt::Instance* self = nullptr);
    // The one of g nearest to (x, y); ties go to the earlier made.
    rt::Instance* nearest(rt::world& w, group g, double x, double y);
    // An instance joined one of the groups: gather again at the next question.
    void invalidate() { frame_ = -1; }

  private:
    void gather(rt::world& w);
    const rt::object_type& type_of(group g) const;

    const rt::object_type* rider_type_;

    long frame_ = -1;
    std::array<std::array<rt::Instance*, capacity>, groups> members_{};
    std::array<int, groups> size_{};
    std::array<bool, groups> overflow_{};
};

}  // namespace snow
