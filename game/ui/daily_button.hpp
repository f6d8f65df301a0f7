// The menu's second way into a run: the day's slope, the same for every player today.
// The card shows today's date under its calendar page.
#pragma once

#include <string>

#include "game/ui/ObjButton.hpp"
#include "runtime/core/clock.hpp"

namespace snow {

class objButtonDaily : public ObjButton {
    RT_OBJECT(objButtonDaily, ObjButton)
  public:
    void on_create() override;
    void on_draw(rt::gfx::canvas& c) override;
    void action() override;

    // "4 Jan": the day as the card shows it.
    static std::string date_caption(const rt::date_time& today);
    static constexpr double caption_below = 36;  // under the origin, in the card's band
};

}  // namespace snow
