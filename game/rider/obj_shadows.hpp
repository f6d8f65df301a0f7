// Soft drop shadows for the rider and every shadow-casting slope element (the ParElement
// family). Each frame it paints their silhouettes into one transparent layer and lays
// that over the scene in black at 30%, so shadows that overlap never darken each other.
// Elements' shadows are slanted copies of their sprites leaning up-left from each one's
// base line; the rider's is a slightly smaller copy turned by 10 degrees.
//
// Placed by the room layout, in the depth band between the trail and the slope. The
// layer is made afresh every frame it draws and released after use, so a lost surface
// costs nothing.
#pragma once

#include "game/game_object.hpp"

namespace snow {

class obj_shadows : public GameObject {
    RT_OBJECT(obj_shadows, GameObject)
    RT_FIELDS(draw_flag, casters)
  public:
    bool draw_flag = false;  // set 3 frames after creation; nothing is drawn before
    int casters = 0;         // silhouettes in the last layer drawn, the rider's included

    static constexpr int alarm_start = 0;
    static constexpr int start_delay = 3;
    static constexpr double opacity = 0.3;
    static constexpr double rider_scale = 0.95;
    static constexpr double rider_turn = 10;     // degrees counter-clockwise
    static constexpr double lean_height = 0.75;  // of the element's drawn height

    void on_create() override;
    void on_alarm(int k) override;
    void on_draw(rt::gfx::canvas& c) override;

  private:
    void paint_rider(rt::gfx::canvas& c, double vx, double vy);
    void paint_elements(rt::gfx::canvas& c, double vx, double vy);

    rt::gfx::surface_id layer_ = rt::gfx::no_surface;
};

}  // namespace snow
