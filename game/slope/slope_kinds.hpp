// Every kind of thing the spawner places on the slope, one row each: its type, when and
// how often it comes, where it is placed, and how many may live at once. The row is all a
// kind needs beyond its class: the registry registers the type from it, its instance pool
// is sized from its cap, and the spawner reads the rows top to bottom each frame (the
// order is the order of the random draws, so a new kind goes at the end).
#pragma once

#include <limits>
#include <span>

#include "runtime/core/instance.hpp"
#include "runtime/core/world.hpp"

namespace snow {

enum class spawn_place {
    below_room,   // anywhere across the room, `below` pixels under its bottom edge
    beside_view,  // 100 to 300 pixels left of the view, about its bottom edge
};

struct slope_kind {
    static constexpr double zone = 5000;  // 50 metres; thresholds are multiples of it
    static constexpr double always = -std::numeric_limits<double>::infinity();

    const rt::object_type& (*type)();
    void (*reserve_pool)(int blocks);
    double after;  // the distance must be strictly greater
    int period;
    int range;  // the remainder must equal a draw from 0 to range; -1: must be 0
    int cap;    // fewer than this alive
    spawn_place where;
    double below = 250;

    // A full slope of the kind allocates nothing: room for the cap, and for those that
    // left the slope or were removed at creation this frame, whose memory goes at its end.
    int pool_size() const { return cap + pool_slack; }
    static constexpr int pool_slack = 4;
};

// The rows, in the spawner's order.
std::span<const slope_kind> slope_kinds();

// Registers every kind's type and sizes its pool.
void register_slope_kinds(rt::world& w);

}  // namespace snow
