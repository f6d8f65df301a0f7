/*
 * Answers whether a free spin waits: the stored value must be exactly 1, and any other number
 * means none.
 */
#include "game/save/free_spin.hpp"

#include <string>

#include "game/save/gamedata_batch.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"

namespace snow {

namespace keys = save_keys;

bool read_free_spin(kelsave_state& s) {
    return gamedata_batch(s).read(keys::free_spin) == 1;
}

}  // namespace snow
