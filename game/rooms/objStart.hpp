// Placed in the first room: moves on to the next room (the menu) at once.
#pragma once

#include "game/game_object.hpp"

namespace snow {

class objStart : public GameObject {
    RT_OBJECT(objStart, GameObject)
  public:
    void on_create() override { w().room_goto_next(); }
};

}  // namespace snow
