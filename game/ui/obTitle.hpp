// The game's title on the main menu. It is built on the button base for its entrance
// (a press only gives the pressed look and the click); its creation runs the daily check.
// On a view narrower than the title it shrinks to fit, so that a tall phone shows it whole.
#pragma once

#include "game/ui/ObjButton.hpp"

namespace snow {

class obTitle : public ObjButton {
    RT_OBJECT(obTitle, ObjButton)
  public:
    static constexpr double margin = 12;  // kept free at each side of a narrow view

    void on_create() override;
    void on_begin_step() override { fit_view(); }

  private:
    void fit_view();
};

}  // namespace snow
