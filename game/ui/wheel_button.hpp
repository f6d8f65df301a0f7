// The wheel button: leads from the menu to the wheel (and from the shop, beside the button
// of a locked item) and wears a badge while a free spin waits.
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

    // From now on 110 pixels left of `anchor` at its height, at 0.75 of its size, for as
    // long as the anchor lives (the shop's buy button).
    void stand_beside(const rt::Instance& anchor);

  private:
    void pin();
    void follow_anchor(const rt::Instance& anchor);
    rt::instance_id anchor_ = rt::noone;
};

}  // namespace snow
