/*
 * Opens a batch on the context's save and puts the current coin total through write_wallet, in one
 * statement.
 */
#include "game/save/save_wallet.hpp"

#include <string>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/save/gamedata_batch.hpp"
#include "game/save/save_keys.hpp"

namespace snow {

void save_wallet(game_context& ctx) {
    namespace keys = save_keys;
    gamedata_batch(ctx.save).write_wallet(ctx.global.total_coins);
}

}  // namespace snow
