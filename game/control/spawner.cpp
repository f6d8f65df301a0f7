#include "game/control/spawner.hpp"

#include <cmath>
#include <limits>

#include "game/slope/elements.hpp"
#include "game/slope/objCoin.hpp"
#include "game/slope/objDeer.hpp"
#include "game/slope/objLake.hpp"
#include "game/slope/objRock.hpp"
#include "game/slope/objSkier.hpp"
#include "game/slope/objSnowman.hpp"
#include "game/slope/objTree.hpp"
#include "game/slope/objYeti.hpp"

namespace snow {

namespace {

constexpr double zone = 5000;  // 50 metres; the thresholds are multiples of it
constexpr double always = -std::numeric_limits<double>::infinity();

enum class placement {
    below_room,   // anywhere across the room, `below` pixels under its bottom edge
    beside_view,  // 100 to 300 pixels left of the view, about its bottom edge
};

struct spawn_rule {
    const rt::object_type& (*type)();
    double after;  // the distance must be strictly greater
    int period;
    int range;  // the remainder must equal a draw from 0 to range; -1: must be 0
    int cap;    // fewer than this alive
    placement where;
    double below = 250;
};

constexpr spawn_rule rules[] = {
    {&objTree::type, always, 15, 15, 30, placement::below_room},
    {&objRock::type, 1 * zone, 30, 30, 15, placement::below_room},
    {&objLake::type, 6 * zone, 60, 60, 5, placement::below_room},
    {&objDeer::type, 2 * zone, 150, 100, 10, placement::beside_view},
    {&objSkier::type, 4 * zone, 250, 200, 10, placement::beside_view},
    {&objSnowman::type, 3 * zone, 300, 300, 1, placement::below_room},
    {&objYeti::type, 5 * zone, 500, 500, 1, placement::below_room, 500},
    {&objCoin::type, always, 25, -1, 20, placement::below_room},
};

// floor(world_y) mod period, with the sign of the distance: a distance below 0 (set by
// hand) passes only where its remainder is 0.
double remainder_of(double world_y, int period) {
    return std::fmod(std::floor(world_y), static_cast<double>(period));
}

bool passes(const spawn_rule& r, double world_y, rt::random_generator& rng) {
    const double rem = remainder_of(world_y, r.period);
    if (r.range < 0) return rem == 0;
    return rem == static_cast<double>(rng.irandom(r.range));
}

void place(rt::world& w, const spawn_rule& r) {
    rt::random_generator& rng = w.random;
    double px = 0, py = 0;
    if (r.where == placement::below_room) {
        px = static_cast<double>(rng.irandom(static_cast<std::int64_t>(w.room_width())));
        py = w.room_height() + r.below;
    } else {
        px = w.view.x - 100 - static_cast<double>(rng.irandom(200));
        py = w.view.h + 200 - static_cast<double>(rng.irandom(400));
    }
    w.create(r.type(), px, py);  // may remove itself at once; no second try this frame
}

}  // namespace

void run_spawner(rt::world& w, double world_y) {
    for (const spawn_rule& r : rules) {
        if (!(world_y > r.after)) continue;
        if (w.count(r.type()) >= r.cap) continue;
        if (passes(r, world_y, w.random)) place(w, r);
    }
}

}  // namespace snow
