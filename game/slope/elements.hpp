// The four parent types of everything on the slope, in two families: the shadowed
// ParElement with its obstacles objParObstacle, and the shadowless ParElementNoShadow
// with objParObstacleNoShadow. Obstacle tests go through game/slope/obstacles.hpp, which
// asks both obstacle bases with their children.
//
// Both families share slope_element, whose one hook answers the rider's touch: an
// obstacle ends the run, a coin is collected. The obstacle bases run the creation test
// themselves (their creation handler is final) and then the kind's own on_placed, which
// therefore only ever sees an obstacle that stayed on the slope.
//
// Every element scrolls up by world_vsp and removes itself above the top edge. The
// shadowed family also freezes its animation while the game is paused or over and sorts
// by y; the shadowless kinds see to both themselves where they need it.
#pragma once

#include "game/game_object.hpp"
#include "game/slope/rider_contact.hpp"

namespace snow {

// Not a type of its own for queries: ParElement and ParElementNoShadow name GameObject as
// their parent, as before.
class slope_element : public GameObject {
  public:
    // The rider touched this: its path met an obstacle, or it stands on a coin. Nothing
    // by default.
    virtual void on_rider_touch(rider_contact& rider) { (void)rider; }
    // The most this element moves itself, or turns any edge of its box, in any direction in
    // a frame, beside the slope's scroll: the slope's questions widen their bands by it
    // (game/slope/slope_roster.hpp).
    virtual double own_drift() const { return 0; }
};

class ParElement : public slope_element {
    RT_OBJECT(ParElement, GameObject)
  public:
    void on_step() override;
    void on_draw(rt::gfx::canvas& c) override;
};

class objParObstacle : public ParElement {
    RT_OBJECT(objParObstacle, ParElement)
  public:
    // The kind's default sprite (placed_sprite), the creation test, and on_placed when the
    // newcomer stayed.
    void on_create() final;
    void on_rider_touch(rider_contact& rider) override { rider.crash(); }

  protected:
    // The sprite the creation test measures, at scale 1: the kind's default one.
    virtual rt::sprite_id placed_sprite() const { return sprite_index; }
    // The rest of the kind's creation, for an obstacle that stayed on the slope.
    virtual void on_placed() {}
};

class ParElementNoShadow : public slope_element {
    RT_OBJECT(ParElementNoShadow, GameObject)
  public:
    void on_step() override;
    void on_draw(rt::gfx::canvas& c) override;
};

class objParObstacleNoShadow : public ParElementNoShadow {
    RT_OBJECT(objParObstacleNoShadow, ParElementNoShadow)
  public:
    // The shadowless variant of the same creation.
    void on_create() final;
    void on_rider_touch(rider_contact& rider) override { rider.crash(); }

  protected:
    virtual rt::sprite_id placed_sprite() const { return sprite_index; }
    virtual void on_placed() {}
};

// Both bases draw the current frame at whole pixels, scaled, unturned and opaque.
void draw_element(const rt::Instance& self, rt::gfx::canvas& c);

}  // namespace snow
