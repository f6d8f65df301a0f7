// The run room's camera: sizes the view one frame after it is created, then at the end
// of every frame eases the view toward the rider (centred sideways, a quarter of the way
// down) and keeps it inside the room. A screen shake moves the view in the same phase;
// the easing pulls it back.
#pragma once

#include "game/game_object.hpp"

namespace snow {

class objCamera : public GameObject {
    RT_OBJECT(objCamera, GameObject)
    RT_FIELDS(follow, aspect_ratio, ideal_width, ideal_height)
  public:
    rt::instance_ref follow;  // the rider while one exists, else none
    double aspect_ratio = 0;
    int ideal_width = 0;
    int ideal_height = 0;

    static constexpr int alarm_size = 0;
    // Share of the way to the target covered per frame.
    static constexpr double ease = 0.25;
    // The rider's height in the view, as a share of the view's height.
    static constexpr double rider_height = 0.25;

    void on_create() override;
    void on_alarm(int k) override;
    void on_end_step() override;
    void on_draw(rt::gfx::canvas&) override {}

  private:
    void clamp_into_room();
};

}  // namespace snow
