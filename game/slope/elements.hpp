// The four parent types of everything on the slope, in two families: the shadowed
// ParElement with its obstacles objParObstacle, and the shadowless ParElementNoShadow
// with objParObstacleNoShadow. Obstacle tests go through game/slope/obstacles.hpp, which
// asks both obstacle bases with their children.
// seam: slope elements' shared scroll, removal and depth
#pragma once

#include "game/game_object.hpp"

namespace snow {

class ParElement : public GameObject {
    RT_OBJECT(ParElement, GameObject)
};

class objParObstacle : public ParElement {
    RT_OBJECT(objParObstacle, ParElement)
};

class ParElementNoShadow : public GameObject {
    RT_OBJECT(ParElementNoShadow, GameObject)
};

class objParObstacleNoShadow : public ParElementNoShadow {
    RT_OBJECT(objParObstacleNoShadow, ParElementNoShadow)
};

// A coin: a shadowed slope element that is not an obstacle. The rider collects it.
class objCoin : public ParElement {
    RT_OBJECT(objCoin, ParElement)
};

}  // namespace snow
