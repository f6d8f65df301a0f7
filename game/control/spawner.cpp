#include "game/control/spawner.hpp"

#include <cmath>

#include "game/slope/slope_kinds.hpp"

namespace snow {

namespace {

// floor(world_y) mod period, with the sign of the distance: a distance below 0 (set by
// hand) passes only where its remainder is 0.
double remainder_of(double world_y, int period) {
    return std::fmod(std::floor(world_y), static_cast<double>(period));
}

bool passes(const slope_kind& r, double world_y, rt::random_generator& rng) {
    const double rem = remainder_of(world_y, r.period);
    if (r.range < 0) return rem == 0;
    return rem == static_cast<double>(rng.irandom(r.range));
}

void place(rt::world& w, const slope_kind& r) {
    rt::random_generator& rng = w.random;
    double px = 0, py = 0;
    if (r.where == spawn_place::below_room) {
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
    for (const slope_kind& r : slope_kinds()) {
        if (!(world_y > r.after)) continue;
        if (w.count(r.type()) >= r.cap) continue;
        if (passes(r, world_y, w.random)) place(w, r);
    }
}

}  // namespace snow
