// The four parent types of everything on the slope, in two families: the shadowed
// ParElement with its obstacles objParObstacle, and the shadowless ParElementNoShadow
// with objParObstacleNoShadow. Obstacle tests go through game/slope/obstacles.hpp, which
// asks both obstacle bases with their children.
//
// Every element scrolls up by world_vsp and removes itself above the top edge. The
// shadowed family also freezes its animation while the game is paused or over and sorts
// by y; the shadowless kinds see to both themselves where they need it.
#pragma once

#include "game/game_object.hpp"

namespace snow {

class ParElement : public GameObject {
    RT_OBJECT(ParElement, GameObject)
  public:
    void on_step() override;
    void on_draw(rt::gfx::canvas& c) override;
};

class objParObstacle : public ParElement {
    RT_OBJECT(objParObstacle, ParElement)
  public:
    // The obstacle creation test: a kind sets its default sprite, then calls this first.
    void on_create() override;
};

class ParElementNoShadow : public GameObject {
    RT_OBJECT(ParElementNoShadow, GameObject)
  public:
    void on_step() override;
    void on_draw(rt::gfx::canvas& c) override;
};

class objParObstacleNoShadow : public ParElementNoShadow {
    RT_OBJECT(objParObstacleNoShadow, ParElementNoShadow)
  public:
    // The shadowless variant of the creation test; called first, as above.
    void on_create() override;
};

// Both bases draw the current frame at whole pixels, scaled, unturned and opaque.
void draw_element(const rt::Instance& self, rt::gfx::canvas& c);

}  // namespace snow
