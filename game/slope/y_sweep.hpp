// A group's members sorted by their y when gathered, so that a question about a band of y
// tests only those that could be in it, however many the group holds. Members are known
// by their index in the group's creation order, and each answer is the least index that
// the caller's own test accepts: the one a plain scan in creation order would give.
//
// Each member keeps its reach: how far its mask goes from its origin, in any direction,
// so that turning never takes its box beyond y +- reach. The members move after the
// gather; every question says by how much at most (slack), and widens its band by it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace snow {

template <int Capacity>
class y_sweep {
  public:
    void clear() {
        size_ = 0;
        widest_ = 0;
        usable_ = true;
    }
    // The next member, in creation order.
    void add(double y, double reach) {
        usable_ = usable_ && std::isfinite(y) && std::isfinite(reach);
        widest_ = std::max(widest_, reach);
        entries_[static_cast<std::size_t>(size_)] = {y, reach, size_};
        ++size_;
    }
    void sort() {
        if (usable_) std::sort(entries_.begin(), entries_.begin() + size_, by_y);
    }
    // False when a member's y or reach was not a number: ask the plain scan instead.
    bool usable() const { return usable_; }

    // The least index that hits accepts among the members whose box can meet the band
    // from top to bottom; -1 when none.
    template <class Hits>
    int first(double top, double bottom, double slack, Hits&& hits) const {
        const double widest = widest_ + slack;
        int best = -1;
        for (const entry* e = lower_bound(top - widest); e != end() && e->y <= bottom + widest;
             ++e) {
            if (best >= 0 && e->index > best) continue;
            if (e->y + e->reach + slack < top || e->y - e->reach - slack > bottom) continue;
            if (hits(e->index)) best = e->index;
        }
        return best;
    }

    // The index with the least distance(i), the least index among equals; -1 when none is
    // finite. distance(i) is never less than |y_i - y|: each step goes to the member next
    // nearest in y, and stops once that one is farther in y than the best so far.
    template <class Distance>
    int nearest(double y, double slack, Distance&& distance) const {
        const entry* below = lower_bound(y);
        const entry* above = below;  // entries before it are above y
        int best = -1;
        double best_d = std::numeric_limits<double>::infinity();
        while (above != begin() || below != end()) {
            const bool down = above == begin() || (below != end() && below->y - y <= y - above[-1].y);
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
        double y, reach;
        int index;
    };
    static bool by_y(const entry& a, const entry& b) { return a.y < b.y; }
    const entry* begin() const { return entries_.data(); }
    const entry* end() const { return entries_.data() + size_; }
    const entry* lower_bound(double y) const {
        return std::lower_bound(begin(), end(), y, [](const entry& e, double v) { return e.y < v; });
    }

    std::array<entry, Capacity> entries_{};
    int size_ = 0;
    double widest_ = 0;
    bool usable_ = true;
};

}  // namespace snow
