// What a script may read of the device and of music.ini, as targets of `expect`:
//   device.vibrations (pulses asked for so far), device.last_vibration_ms and
//   .last_vibration_strength (0 with none yet), device.can_vibrate, device.reduced_motion;
//   music_ini.KEY, a key of music.ini as the file holds it now (`_` for its spaces:
//   music_ini.music_volume), or the text "missing".
#pragma once

#include <string>

#include "game/game.hpp"

namespace sim {

bool is_device_target(const std::string& target);
// NAME after "device.": false when no such value exists or the game has no scripted device.
bool device_value(snow::game& g, const std::string& name, double& out);

bool is_music_ini_target(const std::string& target);
// The key's text as the file holds it, "missing" when neither the key nor the file is
// there; false when KEY is not a key of music.ini.
bool music_ini_text(snow::game& g, const std::string& key, std::string& out);

}  // namespace sim
