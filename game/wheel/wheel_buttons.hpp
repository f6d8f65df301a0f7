// The wheel's spin button: asks the wheel to spin and shows on its face whether the
// next spin is free. The button that leads to the wheel is ui/wheel_button.hpp.
#pragma once

#include "game/ui/ObjButton.hpp"

namespace snow {

class objWheelSpin : public ObjButton {
    RT_OBJECT(objWheelSpin, ObjButton)
    RT_FIELDS(free_spin, greyed)
  public:
    bool free_spin = false;
    bool greyed = false;  // nothing can pay for a spin here: a press would only click
    static constexpr rt::gfx::color greyed_tint{150, 150, 150};

    void on_create() override;
    void on_step() override;
    void action() override;
};

}  // namespace snow
