// The coin counter of the shop and the wheel: shows the wallet and, touched, offers a
// rewarded video for coins (the advertising controller pays the reward); where no ad
// network exists it only shows the wallet. Pinned every
// frame to the right edge of the view; its y is its own.
#pragma once

#include "game/ui/ObjButton.hpp"

namespace snow {

class objMoney : public ObjButton {
    RT_OBJECT(objMoney, ObjButton)
    RT_FIELDS(offers_video)
  public:
    static constexpr double edge_gap = 10;     // between the view's edge and the sprite
    static constexpr double coin_offset = 42;  // the coin's picture, right of the centre
    static constexpr double text_drop = 3;     // the wallet's centre, below the centre
    static constexpr double plus_offset = 53;  // the "+", left of the centre
    static constexpr rt::gfx::color text_colour{239, 237, 238};
    static constexpr rt::gfx::color outline_colour{135, 135, 148};

    bool offers_video = false;  // a tap offers a video for coins: the "+" shows

    void on_create() override;
    void on_begin_step() override { pin(); }  // before the pointer meets it
    void on_step() override { pin(); }
    void on_draw(rt::gfx::canvas& c) override;
    // The click, then the video when one is loaded, else the message and a load. The
    // wheel runs it too when a spin cannot be paid.
    void press_feedback() override;

  private:
    void pin();
};

}  // namespace snow
