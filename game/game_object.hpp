// The base of every object type of the game: gives handlers the game's globals and the
// sprite and font ids resolved once at start-up.
#pragma once

#include "game/assets.hpp"
#include "game/control/globals.hpp"
#include "runtime/core/world.hpp"

namespace snow {

// What the game keeps beside the runtime's world.
struct game_context {
    Globals global;
    game_assets assets;
};

class GameObject : public rt::Instance {
    RT_OBJECT(GameObject, rt::Instance)
public:
    Globals& global() const { return ctx().global; }
    const game_assets& assets() const { return ctx().assets; }
    game_context& ctx() const { return *static_cast<game_context*>(w().game_context); }
};

}  // namespace snow
