// The player's settings as the game acts on them, for the sim's dump: {"music": LEVEL,
// "effects": LEVEL, "screen_motion": "on"|"reduced", "vibration": "on"|"off"}. The screen
// motion is the one in force (music.ini's, else the device's preference).
#pragma once

#include <string>

#include "game/game_context.hpp"

namespace snow {

std::string settings_json(game_context& c);

}  // namespace snow
