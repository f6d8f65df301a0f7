/*
 * Answers the slope's collision and nearest questions from lists kept for one frame. A question
 * first gathers, which does work only when the frame number has changed or invalidate() was
 * called, then builds a test over member indexes. The y-sorted sweep finds the answer, or a scan
 * in creation order does when there is no usable slack; settle() turns the index into an instance
 * and may compare it with the world's answer. A group that overflowed goes straight to the world.
 */
#include "game/slope/slope_roster.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "game/game_context.hpp"
#include "game/slope/elements.hpp"
#include "game/slope/objDeer.hpp"
#include "game/slope/objSkier.hpp"

namespace snow {

namespace {

// A pixel more than any bound, for the rounding of the sums that compare with it.
constexpr double rounding = 1;

bool finite(double a, double b, double c, double d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

std::string name_of(const rt::Instance* inst) {
    return inst ? std::string(inst->object().name) + " " + std::to_string(inst->id) : "none";
}

}  // namespace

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
    // members_ holds plain pointers, and a removed instance loses its memory at the end of its
    // frame, so a list from an earlier frame must not be read.
    if (frame_ == w.frame()) return;
    frame_ = w.frame();
    size_.fill(0);
    overflow_.fill(false);
    scroll_at_gather_ = w.context_as<game_context>().global.world_vsp;
    for (int g = 0; g < groups; ++g) {
        w.with(type_of(static_cast<group>(g)), [&](rt::Instance& inst) {
            // With a 257th member the list is incomplete, so the flag turns the whole group over
            // to the world until the next gather.
            if (size_[g] < capacity)
                members_[g][size_[g]++] = &inst;
            else
                overflow_[g] = true;
        });
        // The rider's type need not be a slope_element, which index() casts to. A group skipped
        // here keeps whatever its sweep held before, so slack() must refuse it.
        if (g != rider && !overflow_[g]) index(static_cast<group>(g));
    }
}

void slope_roster::index(group g) {
    y_sweep<capacity>& sweep = by_y_[g];
    sweep.clear();
    double& own = own_drift_[g];
    own = 0;
    for (int i = 0; i < size_[g]; ++i) {
        // Every member of the groups after the rider's is a slope element.
        const auto& e = static_cast<const slope_element&>(*members_[g][i]);
        sweep.add(e.y, e.bbox());
        const double d = e.own_drift();
        // std::max(own, NaN) would return own and hide the bad value. Infinity survives the later
        // calls of max and makes slack() return none, so the group is scanned plainly.
        own = std::isfinite(d) ? std::max(own, d) : std::numeric_limits<double>::infinity();
    }
    sweep.sort();
}

std::optional<sweep_slack> slope_roster::slack(rt::world& w, group g) const {
    if (g == rider || overflow_[g] || !by_y_[g].usable()) return std::nullopt;
    // The slope scrolls once a frame, at the speed it had at the gather or at the one the
    // rider set since.
    const double now = w.context_as<game_context>().global.world_vsp;
    const double scroll = std::max(std::abs(scroll_at_gather_), std::abs(now));
    // With a scroll of -6 at the gather, 8 now and a drift of 2, across is 2 + 1 = 3 and down is 8
    // + 2 + 1 = 11. Too small a slack would make the sweep pass over a member that has moved into
    // the band.
    const sweep_slack s{own_drift_[g] + rounding, scroll + own_drift_[g] + rounding};
    if (!std::isfinite(s.across) || !std::isfinite(s.down)) return std::nullopt;
    return s;
}

rt::Instance* slope_roster::checked_answer(rt::world& w, const char* question, rt::Instance* fast,
                                           rt::Instance* plain) {
    // Reached only through settle() with cross_check on; an overflowed group's questions return
    // before that and are not counted.
    ++checked_;
    if (fast == plain) return fast;
    ++mismatches_;
    w.log.write(std::string("slope_roster: ") + question + " answered " + name_of(fast) +
                ", the world " + name_of(plain));
    return plain;
}

rt::Instance* slope_roster::in_rectangle(rt::world& w, group g, double x1, double y1, double x2,
                                         double y2, const rt::Instance* self) {
    // Wrapped in a lambda so that the world's scan is paid for only on overflow or under
    // cross_check.
    auto plain = [&] { return w.collision_rectangle(x1, y1, x2, y2, type_of(g), self); };
    gather(w);
    if (overflow_[g]) return plain();
    const rt::rect r = rt::rect::from_corners(x1, y1, x2, y2);
    auto hits = [&](int i) {
        const rt::Instance* inst = members_[g][i];
        // Asked at the time of the question: a member may have been removed or have moved since
        // the gather. The boxes stored in the sweep only choose candidates; the current box
        // decides.
        return inst->alive() && inst != self && inst->has_mask() && r.overlaps(inst->bbox());
    };
    const auto s = slack(w, g);
    // A corner that is not finite gives no band to search, so every member is tried in order. Both
    // ways return the least accepted index.
    const int found = s && finite(x1, y1, x2, y2) ? by_y_[g].first(r, *s, hits) : first_of(g, hits);
    return settle(w, "in_rectangle", g, found, plain);
}

rt::Instance* slope_roster::on_line(rt::world& w, group g, double x1, double y1, double x2,
                                    double y2, const rt::Instance* self) {
    auto plain = [&] { return w.collision_line(x1, y1, x2, y2, type_of(g), self); };
    gather(w);
    if (overflow_[g]) return plain();
    auto hits = [&](int i) {
        const rt::Instance* inst = members_[g][i];
        return inst->alive() && inst != self && inst->has_mask() &&
               rt::segment_hits_rect(x1, y1, x2, y2, inst->bbox());
    };
    // What the segment hits meets the segment's own box.
    const auto s = slack(w, g);
    // The band lets through more than the segment touches: from (0, 0) to (100, 100) it is the
    // whole square, and a box in the corner at (100, 0) is turned down by hits.
    const int found = s && finite(x1, y1, x2, y2)
                          ? by_y_[g].first(rt::rect::from_corners(x1, y1, x2, y2), *s, hits)
                          : first_of(g, hits);
    return settle(w, "on_line", g, found, plain);
}

rt::Instance* slope_roster::nearest(rt::world& w, group g, double x, double y) {
    auto plain = [&] { return w.instance_nearest(x, y, type_of(g)); };
    gather(w);
    if (overflow_[g]) return plain();
    auto distance = [&](int i) {
        const rt::Instance* inst = members_[g][i];
        // Infinity is never less than the best so far, so a removed member cannot be chosen.
        return inst->alive() ? std::hypot(inst->x - x, inst->y - y)
                             : std::numeric_limits<double>::infinity();
    };
    int found = -1;
    if (const auto s = slack(w, g); s && finite(x, y, 0, 0)) {
        // The distance is never less than its part in y, which lets the sweep stop early: with a
        // best of 50 and a slack of 11, it ends at a member gathered 62 away in y, since 62 - 11
        // is 51.
        found = by_y_[g].nearest(y, s->down, distance);
    } else {
        double best_d = std::numeric_limits<double>::infinity();
        for (int i = 0; i < size_[g]; ++i) {
            // Strictly less, so that of two equally near members the earlier one stays.
            if (const double d = distance(i); d < best_d) {
                best_d = d;
                found = i;
            }
        }
    }
    return settle(w, "nearest", g, found, plain);
}

}  // namespace snow
