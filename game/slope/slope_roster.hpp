// Who is on the slope this frame, gathered from the world's lists of each type at the
// first question of a frame (and again after an obstacle is made): the rider, skiers and
// deer that brush trees, and the obstacles of both families that deer and skiers look
// ahead for. Trees, deer and skiers ask here, so that thirty trees do not each walk every
// instance of the room three times a frame. Answers are those of the world's own queries:
// live instances only, never the asker, the first in creation order.
//
// Each group but the rider's is also sorted by y at the gather, with each member's box
// (game/slope/y_sweep.hpp), so that a question tests only the members near its place,
// not every member of the group. Members move during the frame: each question widens its
// band by the most any of them can have moved since the gather, the slope's scroll and
// the member's own step (slope_element::own_drift). Whoever moves a member otherwise
// between two questions of a frame calls invalidate().
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/slope/y_sweep.hpp"
#include "runtime/core/world.hpp"

namespace snow {

class slope_roster {
  public:
    enum group : std::uint8_t { rider, skier, deer, obstacle, obstacle_no_shadow, groups };
    // More of a group than this and its questions go to the world instead.
    static constexpr int capacity = 256;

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
    // An instance joined one of the groups, or moved by hand: gather again at the next
    // question.
    void invalidate() { frame_ = -1; }

    // On, every answer is also asked of the world's plain scan; a difference is counted,
    // written to the world's log, and the world's answer given. On in debug builds.
#ifdef NDEBUG
    bool cross_check = false;
#else
    bool cross_check = true;
#endif
    long checked() const {
        return checked_;
    }
    long mismatches() const {
        return mismatches_;
    }

  private:
    void gather(rt::world& w);
    void index(group g);
    const rt::object_type& type_of(group g) const;
    // The most a member of g, or an edge of its box, can have moved since the gather; none
    // when the sweep cannot answer (the rider's, an overflow, or no number to go by).
    std::optional<sweep_slack> slack(rt::world& w, group g) const;
    rt::Instance* checked_answer(rt::world& w, const char* question, rt::Instance* fast,
                                 rt::Instance* plain);
    // The least index of g that hits accepts, in creation order; -1 when none.
    template <class Hits>
    int first_of(group g, Hits&& hits) const {
        for (int i = 0; i < size_[g]; ++i)
            if (hits(i)) return i;
        return -1;
    }
    // The member at `found` (none below 0), or, with cross_check on, the world's own answer
    // (`plain()`) after comparing the two.
    template <class Plain>
    rt::Instance* settle(rt::world& w, const char* question, group g, int found, Plain&& plain) {
        rt::Instance* answer = found < 0 ? nullptr : members_[g][found];
        return cross_check ? checked_answer(w, question, answer, plain()) : answer;
    }

    const rt::object_type* rider_type_;

    long frame_ = -1;
    std::array<std::array<rt::Instance*, capacity>, groups> members_{};
    std::array<int, groups> size_{};
    std::array<bool, groups> overflow_{};
    std::array<y_sweep<capacity>, groups> by_y_{};
    std::array<double, groups> own_drift_{};  // the most any member moves itself in a frame
    double scroll_at_gather_ = 0;             // the slope's speed when gathered

    long checked_ = 0, mismatches_ = 0;
};

}  // namespace snow
