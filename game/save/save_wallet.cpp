#include "game/save/save_wallet.hpp"

#include <string>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/save/save_keys.hpp"

namespace snow {

void save_wallet(game_context& ctx) {
    namespace keys = save_keys;
    kelsave_state& s = ctx.save;
    kelsave_open(s, std::string(keys::gamedata_file));
    kelsave_write_real(s, keys::section, keys::coins.name,
                       static_cast<double>(ctx.global.total_coins + ctx.unsaved_spend));
    kelsave_close(s);
}

}  // namespace snow
