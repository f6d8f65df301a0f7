/*
 * Turns the stored number for the free spin into a yes or no.
 */
#include "game/wheel/free_spin.hpp"

#include <string>

#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"

namespace snow {

namespace keys = save_keys;

bool read_free_spin(kelsave_state& s) {
    kelsave_open(s, std::string(keys::gamedata_file));
    const double v = kelsave_read_real(s, keys::section, keys::free_spin.name, keys::free_spin.def);
    kelsave_close(s);
    // Only exactly 1 counts as a waiting spin.
    return v == 1;
}

}  // namespace snow
