// The room and the field settings a desktop launch asks for (--room, --set), made on the
// game, and tried first on a game of their own: a mistake in them then stops the launch
// before a window opens or a file is written in the player's data folder.
#pragma once

#include <string>
#include <vector>

#include "game/game.hpp"

namespace snow::desktop {

// Enters `room` at once; false (with error) when the game has no such room.
bool enter_room(rt::world& w, const std::string& room, std::string& error);

// Makes one TARGET=VALUE setting (TARGET being global.NAME or OBJECT.NAME, as a sim
// script's set) and gives back its two halves for the recording.
bool apply_setting(rt::world& w, const std::string& setting, std::string& target,
                   std::string& value, std::string& error);

// Starts a silent game of `config` on a scratch data folder, removed afterwards, and
// makes the room and the settings on it. False (with error) when one cannot be made.
bool try_start_options(game_config config, const std::string& room,
                       const std::vector<std::string>& settings, std::string& error);

}  // namespace snow::desktop
