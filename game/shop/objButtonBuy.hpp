// The shop's buy button: shows whether the previewed item of the active category is
// locked, owned or worn, and wears an owned one when tapped (or on Enter). A locked
// item stays on the figure only; it cannot be worn, short of its price in coins.
#pragma once

#include <cstdint>
#include <string>

#include "game/ui/ObjButton.hpp"

namespace snow {

class objButtonBuy : public ObjButton {
    RT_OBJECT(objButtonBuy, ObjButton)
    RT_FIELDS(state, text, price)
  public:
    static constexpr rt::gfx::color caption_colour{239, 237, 238};
    static constexpr double caption_drop = 3;  // the caption's centre, below the button's

    int state = 0;  // of the previewed item: 0 locked, 1 owned, 2 equipped
    std::string text = "Locked";
    std::int64_t price = 0;  // coins for a locked item; set on creation, never changed

    void on_create() override;
    // Every frame: the state and caption of the previewed item, then the Enter key.
    void on_step() override;
    void on_draw(rt::gfx::canvas& c) override;
    void action() override;

    static const char* caption_of(int state);

  private:
    void follow_preview();
};

}  // namespace snow
