// The player's comfort settings as the game acts on them: screen motion and vibration,
// each as music.ini says or, where it says nothing, as the device prefers.
#pragma once

#include "game/game_context.hpp"

namespace snow {

// Reduced: no screen shake and no other movement of the whole screen that is decoration
// (the camera still follows the rider). Unset, it follows the system's preference.
bool screen_motion_reduced(game_context& c);

// Whether the device has something that vibrates now: the settings show the row only then.
bool can_vibrate(const game_context& c);

enum class pulse { run_end, coin };
// One pulse when the player has vibration on and the device can vibrate.
void vibrate(game_context& c, pulse p);

}  // namespace snow
