// A group's members sorted by their y when gathered, so that a question about a place on
// the slope tests only those that could be there, however many the group holds. Members
// are known by their index in the group's creation order, and each answer is the least
// index that the caller's own test accepts: the one a plain scan in creation order gives.
//
// Each member keeps its box as gathered. The members move after the gather: every
// question says how far at most any of them, or any edge of its box, can have gone since
// (slack, across and down), and widens its band by it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "runtime/geom/shapes.hpp"

namespace snow {

struct sweep_slack {
    double across, down;
};

template <int Capacity>
class y_sweep {
  public:
    void clear() {
        size_ = 0;
        above_ = below_ = 0;
        usable_ = true;
    }
    // The next member, in creation order: its origin's y and its box.
    void add(double y, const rt::rect& box) {
        usable_ = usable_ && std::isfinite(y) && std::isfinite(box.left) &&
                  std::isfinite(box.right) && std::isfinite(box.top) && std::isfinite(box.bottom);
        above_ = std::max(above_, y - box.top);
        below_ = std::max(below_, box.bottom - y);
        entries_[static_cast<std::size_t>(size_)] = {y, box, size_};
        ++size_;
    }
    void sort() {
        if (usable_) std::sort(entries_.begin(), entries_.begin() + size_, by_y);
    }
    // False when a member's place was not a number: ask the plain scan instead.
    bool usable() const { return usable_; }

    // The least index that hits accepts among the members whose box can now meet the
    // band; -1 when none.
    template <class Hits>
    int first(const rt::rect& band, sweep_slack s, Hits&& hits) const {
        int best = -1;
        const entry* e = lower_bound(band.top - s.down - below_);
        for (; e != end() && e->y <= band.bottom + s.down + above_; ++e) {
            if (best >= 0 && e->index > best) continue;
            const rt::rect& b = e->box;
            if (b.bottom + s.down < band.top || b.top - s.down > band.bottom) continue;
            if (b.right + s.across < band.left || b.left - s.across > band.right) continue;
            if (hits(e->index)) best = e->index;
        }
        return best;
    }

    // The index with the least distance(i), the least index among equals; -1 when none is
    // finite. distance(i) is never less than how far the member's origin now is from y in
    // y: each step goes to the member next nearest in y as gathered, and stops once that
    // one, moved by all the slack, is farther in y than the best so far.
    template <class Distance>
    int nearest(double y, double slack, Distance&& distance) const {
        const entry* below = lower_bound(y);
        const entry* above = below;  // entries before it are above y
        int best = -1;
        double best_d = std::numeric_limits<double>::infinity();
        while (above != begin() || below != end()) {
            const bool down =
                above == begin() || (below != end() && below->y - y <= y - above[-1].y);
            const entry& e = down ? *below++ : *--above;
            if (std::abs(e.y - y) - slack > best_d) break;
            const double d = distance(e.index);
            if (d < best_d || (d == best_d && best >= 0 && e.index < best)) {
                best_d = d;
                best = e.index;
            }
        }
        return best;
    }

  private:
    struct entry {
        double y;
        rt::rect box;
        int index;
    };
    static bool by_y(const entry& a, const entry& b) { return a.y < b.y; }
    const entry* begin() const { return entries_.data(); }
    const entry* end() const { return entries_.data() + size_; }
    const entry* lower_bound(double y) const {
        return std::lower_bound(begin(), end(), y,
                                [](const entry& e, double v) { return e.y < v; });
    }

    std::array<entry, Capacity> entries_{};
    int size_ = 0;
    double above_ = 0, below_ = 0;  // the most a box reaches above and below its origin
    bool usable_ = true;
};

}  // namespace snow
