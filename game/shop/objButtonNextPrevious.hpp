// The shop's arrows. The one drawn the right way round steps to the next item of the
// active category, the mirrored one to the previous. The active category is held by
// the arrows (`controller`, 0 character .. 6 board) and read by the tabs and the buy
// button; the keys are the next arrow's alone, so a key acts once: Right and Left step,
// Up and Down change the category, wrapping round.
#pragma once

#include <optional>

#include "game/outfit/outfit_catalogue.hpp"
#include "game/ui/ObjButton.hpp"

namespace snow {

class objShopPlayer;

class objButtonNextPrevious : public ObjButton {
    RT_OBJECT(objButtonNextPrevious, ObjButton)
    RT_FIELDS(controller)
  public:
    int controller = 0;  // the active category, the same in every arrow

    void on_create() override;
    // Keys in the begin step, so that the tabs and the buy button follow in this frame.
    void on_begin_step() override;
    void action() override;

    bool is_next() const { return image_xscale >= 0; }
};

// The active category, or nothing when the screen holds no arrow.
std::optional<outfit_category> active_category(const rt::world& w);
// Makes c the active category of every arrow.
void set_active_category(rt::world& w, outfit_category c);
// The shop's figure, if there is one.
objShopPlayer* shop_preview(rt::world& w);

}  // namespace snow
