#include "game/control/daily_spawner.hpp"

#include <cmath>
#include <span>

#include "game/control/spawner.hpp"
#include "game/game_context.hpp"
#include "game/slope/slope_kinds.hpp"

namespace snow {

namespace {
// The seed of one kind's turn at one step: the day's seed, the step and the kind mixed
// with two odd constants (the generator's seeding spreads the bits further).
std::uint64_t turn_seed(std::uint64_t day_seed, std::int64_t step, std::size_t kind) {
    return day_seed ^ (static_cast<std::uint64_t>(step) * 0x9e3779b97f4a7c15ull) ^
           ((kind + 1) * 0xd1b54a32d192ed03ull);
}
}  // namespace

void daily_spawner::restart(std::uint64_t day_seed) {
    day_seed_ = day_seed;
    next_step_ = 0;
}

void daily_spawner::run(rt::world& w, double world_y, double world_vsp) {
    rt::random_generator& rng = w.context_as<game_context>().daily_random;
    const double horizon = w.room_height() + 600;
    const auto newest = static_cast<std::int64_t>(std::floor(world_y / step));
    const auto oldest_shown = static_cast<std::int64_t>(std::ceil((world_y - horizon) / step));
    if (next_step_ < oldest_shown) next_step_ = oldest_shown;
    const std::span<const slope_kind> kinds = slope_kinds();
    for (; next_step_ <= newest; ++next_step_) {
        const double at = static_cast<double>(next_step_) * step;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            rng.set_seed(turn_seed(day_seed_, next_step_, k));
            spawn_kind(w, kinds[k], at, rng, world_y + world_vsp - at);
        }
    }
}

}  // namespace snow
