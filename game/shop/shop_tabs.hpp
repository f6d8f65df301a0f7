// The shop's seven category tabs. A tap makes its category the active one; every frame
// a tab that is not being pressed shows grey when its category is the active one. The
// tabs draw no caption: each one's picture shows its category.
#pragma once

#include "game/outfit/outfit_catalogue.hpp"
#include "game/ui/ObjButton.hpp"

namespace snow {

class shop_tab : public ObjButton {
    RT_OBJECT(shop_tab, ObjButton)
    RT_FIELDS(category, highlighted)
  public:
    static constexpr rt::gfx::color highlight{192, 192, 192};
    int category = 0;          // the category number this tab stands for
    bool highlighted = false;  // tinted grey, as the active category's tab

    void on_step() override;
    void action() override;

  protected:
    void become(outfit_category c);
};

#define SNOW_SHOP_TAB(Name, Category)          \
    class Name : public shop_tab {             \
        RT_OBJECT(Name, shop_tab)              \
      public:                                  \
        void on_create() override {            \
            shop_tab::on_create();             \
            become(outfit_category::Category); \
        }                                      \
    };

SNOW_SHOP_TAB(objButtonCharacter, character)
SNOW_SHOP_TAB(objButtonBody, body)
SNOW_SHOP_TAB(objButtonPants, pants)
SNOW_SHOP_TAB(objButtonGloves, gloves)
SNOW_SHOP_TAB(objButtonHead, head)
SNOW_SHOP_TAB(objButtonBoots, boots)
SNOW_SHOP_TAB(objButtonBoard, board)

#undef SNOW_SHOP_TAB

}  // namespace snow
