// The two buttons of the wheel. The wheel button leads from the menu to the wheel and
// wears a badge while a free spin waits; the spin button asks the wheel to spin and
// shows on its face whether the next spin is free.
#pragma once

#include "game/ui/ObjButton.hpp"

namespace snow {

class objWheelButton : public ObjButton {
    RT_OBJECT(objWheelButton, ObjButton)
    RT_FIELDS(active, free_spin)
  public:
    bool active = false;  // taps do nothing for the first frames
    bool free_spin = false;

    static constexpr int settle_frames = 5;
    static constexpr double drop = 200;     // the entrance starts this far above
    static constexpr double edge_gap = 10;  // between the view's right edge and the sprite
    static constexpr int alarm_settle = 0;
    static constexpr double buy_gap = 110;  // beside the shop's buy button
    static constexpr double buy_scale = 0.75;

    void on_create() override;
    void on_alarm(int k) override;
    void on_begin_step() override { pin(); }  // before the pointer meets it
    void on_step() override { pin(); }
    void on_draw(rt::gfx::canvas& c) override;
    void action() override;

  private:
    void pin();
};

// In the shop, 110 pixels left of the buy button at its height, at 0.75 of its size.
void beside_buy_button(objWheelButton& b);

class objWheelSpin : public ObjButton {
    RT_OBJECT(objWheelSpin, ObjButton)
    RT_FIELDS(free_spin)
  public:
    bool free_spin = false;

    void on_create() override;
    void on_step() override;
    void action() override;
};

}  // namespace snow
