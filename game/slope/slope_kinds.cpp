/*
 * Holds the constant table of what the spawner may place and lends it out as a read-only span.
 * Each row stores the addresses of its class's static type and pool functions;
 * register_slope_kinds walks the same rows and calls both, so the registry, the pools and the
 * spawner cannot disagree about which kinds exist.
 */
#include "game/slope/slope_kinds.hpp"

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

// The type and the pool of Kind, for a row.
template <class Kind>
constexpr slope_kind kind(double after, int period, int range, int cap, spawn_place where,
                          double below = 250) {
    return {&Kind::type, &Kind::reserve_pool, after, period, range, cap, where, below};
}

// A threshold of 2 * zone is a distance of 10000. `always` is minus infinity because the
// comparison is strict: a threshold of 0 would shut a kind out at distance 0.
constexpr double zone = slope_kind::zone;
constexpr double always = slope_kind::always;
constexpr spawn_place below_room = spawn_place::below_room;
constexpr spawn_place beside_view = spawn_place::beside_view;

//                                     after     period range cap where
constexpr slope_kind rows[] = {
    kind<objTree>(always, 15, 15, 30, below_room),
    kind<objRock>(1 * zone, 30, 30, 15, below_room),
    kind<objLake>(6 * zone, 60, 60, 5, below_room),
    kind<objDeer>(2 * zone, 150, 100, 10, beside_view),
    kind<objSkier>(4 * zone, 250, 200, 10, beside_view),
    kind<objSnowman>(3 * zone, 300, 300, 1, below_room),
    kind<objYeti>(5 * zone, 500, 500, 1, below_room, 500),
    kind<objCoin>(always, 25, -1, 20, below_room),
};

}  // namespace

std::span<const slope_kind> slope_kinds() {
    return rows;
}

void register_slope_kinds(rt::world& w) {
    for (const slope_kind& k : rows) {
        w.register_type(k.type());
        // Trees get 30 + 4 = 34 blocks, the yeti 1 + 4 = 5.
        k.reserve_pool(k.pool_size());
    }
}

}  // namespace snow
