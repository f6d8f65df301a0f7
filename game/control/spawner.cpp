#include "game/control/spawner.hpp"

#include <cmath>

#include "game/game_context.hpp"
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

void place(rt::world& w, const slope_kind& r, rt::random_generator& rng, double behind) {
    double px = 0, py = 0;
    if (r.where == spawn_place::below_room) {
        px = static_cast<double>(rng.irandom(static_cast<std::int64_t>(w.room_width())));
        py = w.room_height() + r.below;
    } else {
        px = w.view.x - 100 - static_cast<double>(rng.irandom(200));
        py = w.view.h + 200 - static_cast<double>(rng.irandom(400));
    }
    w.create(r.type(), px, py - behind);  // may remove itself at once; no second try this frame
}

}  // namespace

void spawn_kind(rt::world& w, const slope_kind& r, double at, rt::random_generator& rng,
                double behind) {
    if (!(at > r.after)) return;
    if (w.count(r.type()) >= r.cap) return;
    if (passes(r, at, rng)) place(w, r, rng, behind);
}

void run_spawner(rt::world& w, double world_y) {
    rt::random_generator& rng = w.context_as<game_context>().slope_random(w);
    for (const slope_kind& r : slope_kinds()) spawn_kind(w, r, world_y, rng);
}

}  // namespace snow
