/*
 * Draws the daily card and starts a run marked as the daily one. The date is read from the world's
 * clock at each draw, so the caption keeps up while the menu stays open.
 */
#include "game/ui/daily_button.hpp"

#include <array>

#include "game/assets.hpp"
#include "game/globals.hpp"
#include "game/rooms/transitions.hpp"
#include "runtime/gfx/canvas.hpp"

namespace snow {

void objButtonDaily::on_create() {
    // The base goes first: it records the placed position and sets the entrance alarm.
    ObjButton::on_create();
    sprite_index = assets().sprButtonDaily;
}

std::string objButtonDaily::date_caption(const rt::date_time& today) {
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside 1 to 12 counts as 1, which keeps the index within 0 to 11.
    const int m = today.month >= 1 && today.month <= 12 ? today.month : 1;
    return std::to_string(today.day) + " " + months[static_cast<std::size_t>(m - 1)];
}

void objButtonDaily::on_draw(rt::gfx::canvas& c) {
    c.sprite(sprite_index, 0, x, y, image_xscale, image_yscale, 0, rt::gfx::c_white, image_alpha);
    c.set_font(assets().fontSnowboard);
    c.set_color(rt::gfx::c_white);
    c.set_alpha(image_alpha);
    c.set_halign(rt::gfx::halign::center);
    c.set_valign(rt::gfx::valign::middle);
    c.text(x, y + caption_below, date_caption(w().clock.now()), 0.8, 0.8);
    // Put back so that the card's pressed opacity does not carry over to later drawing.
    c.set_alpha(1);
}

// The run room's start reads the flag and seeds the day's slope from the clock.
void objButtonDaily::action() {
    global().daily_run = true;
    start_transition(w(), assets().rm_mountain);
}

}  // namespace snow
