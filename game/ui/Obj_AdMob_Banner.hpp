// Keeps a banner at the bottom of the screen: hidden while the rider is on the slope,
// shown everywhere else and over the level-end panel; made again when the display's
// height changes (a turned or resized display). Lives across rooms.
#pragma once

#include "game/game_object.hpp"

namespace snow {

class Obj_AdMob_Banner : public GameObject {
    RT_OBJECT(Obj_AdMob_Banner, GameObject)
    RT_FIELDS(size, bottom, displayHeight)
  public:
    Obj_AdMob_Banner() { persistent = true; }

    int size = 6;  // the service's size code
    int bottom = 1;
    int displayHeight = 0;  // display height when the banner was last made

    void on_create() override;
    void on_step() override;
};

}  // namespace snow
