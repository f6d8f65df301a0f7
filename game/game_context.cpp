/*
 * Fills the three pointers behind ctx(), global() and assets(), null until then.
 */
#include "game/game_context.hpp"

#include "game/game_object.hpp"

namespace snow {

void GameObject::on_join_world() {
    context_ = &w().context_as<game_context>();
    global_ = &context_->global;
    assets_ = &context_->assets;
}

}  // namespace snow
