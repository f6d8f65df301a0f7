// The menu's way into the shop. Rather than fade, the menu slides away: every button
// flies up and out while the view scrolls down, and the shop's own buttons then slide
// in with the shop room's entrances, which start without a fade. With the screen motion
// reduced the menu fades to the shop instead.
#pragma once

#include "game/assets.hpp"
#include "game/ui/ObjButton.hpp"

namespace snow {

// A menu button that slides the menu away to its screen (the shop, the settings, and
// where no game service exists the trophies and the records). With the screen motion
// reduced the menu fades to it instead.
class menu_slide_button : public ObjButton {
    RT_OBJECT(menu_slide_button, ObjButton)
    RT_FIELDS(sliding, camera_target)
  public:
    static constexpr double lift = 500;  // every button's new resting point, above
    static constexpr int lift_frames = 40;
    static constexpr double scroll = 350;  // how far the view's top goes down
    static constexpr double scroll_step = scroll / 60;
    static constexpr int leave_after = 60;  // frames from the press to the shop
    static constexpr int alarm_leave = 0;

    bool sliding = false;      // the slide-out is under way; the camera target is set
    double camera_target = 0;  // where the view's top is going, room pixels

    void on_alarm(int k) override;
    void on_step() override;

  protected:
    // Starts the slide to `screen`.
    void slide_to(rt::room_id screen);

  private:
    rt::room_id screen_ = rt::room_id::none;
};

class objButtonShop : public menu_slide_button {
    RT_OBJECT(objButtonShop, menu_slide_button)
  public:
    void on_create() override;
    void action() override { slide_to(assets().rm_shop); }
};

// Sends every button of the room flying `lift` pixels up from where it stands.
void lift_every_button(rt::world& w);

}  // namespace snow
