// Leaving a room behind the fading cover, and the revive, which is the same transition
// given no room. The buttons and the advertising controller call these two.
#pragma once

#include "game/game_object.hpp"

namespace snow {

// Goes to room rm (the current room restarts it).
void start_transition(GameObject& by, rt::room_id rm);
// Clears the slope's obstacles and coins and the level-end panel, puts the rider back
// at the room's centre and lets the ended run go on.
void start_revive(GameObject& by);

}  // namespace snow
