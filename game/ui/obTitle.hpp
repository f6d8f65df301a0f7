// The game's title on the main menu. Its creation runs the daily check.
// seam: the title's sprite and its entrance on the button base
#pragma once

#include "game/game_object.hpp"

namespace snow {

class obTitle : public GameObject {
    RT_OBJECT(obTitle, GameObject)
  public:
    void on_create() override;
};

}  // namespace snow
