#include "game/audio/comfort.hpp"

#include "game/audio/volume_settings.hpp"

namespace snow {

namespace {

struct pulse_shape {
    int milliseconds;
    double strength;
};

// A run's end is felt; a coin only just: coins come often, and a long buzz each time
// would drown the one that matters.
constexpr pulse_shape shape_of(pulse p) {
    return p == pulse::run_end ? pulse_shape{120, 0.8} : pulse_shape{12, 0.3};
}

}  // namespace

bool screen_motion_reduced(game_context& c) {
    if (const auto on = c.volumes.screen_motion()) return !*on;
    return c.device->prefers_reduced_motion();
}

bool can_vibrate(const game_context& c) {
    return c.device->can_vibrate();
}

void vibrate(game_context& c, pulse p) {
    if (!c.volumes.vibration() || !c.device->can_vibrate()) return;
    const pulse_shape s = shape_of(p);
    c.device->vibrate(s.milliseconds, s.strength);
}

}  // namespace snow
