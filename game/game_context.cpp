#include "game/game_context.hpp"

#include "game/game_object.hpp"

namespace snow {

game_context& GameObject::ctx() const {
    return w().context_as<game_context>();
}

Globals& GameObject::global() const {
    return ctx().global;
}

const game_assets& GameObject::assets() const {
    return ctx().assets;
}

}  // namespace snow
