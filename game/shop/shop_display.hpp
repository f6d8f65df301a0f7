// The shop's stand and its figure: not controls, but they come on screen with the
// buttons' entrance. A touch on them neither dims them nor clicks.
#pragma once

#include "game/assets.hpp"
#include "game/ui/ObjButton.hpp"

namespace snow {

class shop_display : public ObjButton {
    RT_OBJECT(shop_display, ObjButton)
  public:
    void on_create() override {
        ObjButton::on_create();
        alpha_click = 1;
    }
    void press_feedback() override {}
};

// The stand under the figure: only its sprite.
class objShopBase : public shop_display {
    RT_OBJECT(objShopBase, shop_display)
  public:
    void on_create() override {
        shop_display::on_create();
        sprite_index = assets().shop_ui.sprShopBase;
    }
};

}  // namespace snow
