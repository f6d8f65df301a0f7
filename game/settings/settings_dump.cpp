#include "game/settings/settings_dump.hpp"

#include "game/audio/comfort.hpp"
#include "game/audio/volume_settings.hpp"
#include "runtime/core/field_access.hpp"

namespace snow {

std::string settings_json(game_context& c) {
    volume_settings& v = c.volumes;
    return std::string("{\"music\": ") + rt::json_number(v.music()) +
           ", \"effects\": " + rt::json_number(v.sfx()) + ", \"screen_motion\": \"" +
           (screen_motion_reduced(c) ? "reduced" : "on") + "\", \"vibration\": \"" +
           (v.vibration() ? "on" : "off") + "\"}";
}

}  // namespace snow
