// The entrance sets of the rooms that give their placed buttons an entrance of their
// own: the start height, duration, delay and curve of set N in the current room. The x
// of the start and the resting point always stay the placed position.
#pragma once

#include "game/ui/ObjButton.hpp"

namespace snow {

struct entrance {
    bool found = false;  // the room has this set
    double y0 = 0;
    int time = 120;
    int delay = 0;
    ObjButton::tween_curve tween = ObjButton::tween_curve::out_bounce;
};

// Set `set` (from 1) of the room the button is in, for that button.
entrance entrance_of(const ObjButton& b, int set);

}  // namespace snow
