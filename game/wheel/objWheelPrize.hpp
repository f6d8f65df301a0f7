// A won outfit item shown over the wheel: it grows from nothing to full size in 40
// frames, holds until its 150th frame and shrinks away. Coin prizes show none.
#pragma once

#include "game/game_object.hpp"
#include "game/outfit/outfit_catalogue.hpp"

namespace snow {

class objWheel;

class objWheelPrize : public GameObject {
    RT_OBJECT(objWheelPrize, GameObject)
    RT_FIELDS(scale, scale_target, special_pants)
  public:
    double scale = 0;
    double scale_target = 1;
    bool special_pants = false;  // pants worn with flames: the flames go over the picture

    static constexpr double grow_step = 0.025;
    static constexpr int hold_frames = 150;
    static constexpr double depth_in_front = 100;  // of the wheel

    void on_create() override;
    void on_alarm(int k) override;
    void on_step() override;
    void on_draw(rt::gfx::canvas& c) override;
};

// Shows item `item` of category c over the wheel.
objWheelPrize& show_prize(objWheel& wheel, outfit_category c, int item);

}  // namespace snow
