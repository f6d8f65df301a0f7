#include "game/ui/rating_buttons.hpp"

#include <string>

#include "game/depths.hpp"
#include "game/game_context.hpp"
#include "game/save/gamedata_batch.hpp"
#include "game/save/save_keys.hpp"
#include "game/services/review_prompt.hpp"

namespace snow {

namespace keys = save_keys;

void objRateButton::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonRate;
    clicked = false;
    const bool thanked = gamedata_batch(ctx().save).read(keys::review) != 0;
    if (thanked) destroy();  // a player who has been thanked never sees it again
}

void objRateButton::action() {
    if (clicked) return;
    asked = true;
    open_review_prompt(w());
    if (w().os == rt::os_type::ios) alarm[alarm_thanks] = thanks_after;
}

void objRateButton::on_async(const rt::async_event& e) {
    log_social_event(w(), e);
    const auto* review = std::get_if<rt::review_reply>(&e);
    if (!review || !asked) return;
    if (review->success) {
        clicked = true;
        alarm[alarm_thanks] = thanks_after;
    } else {
        w().log.write("Review Failed");
    }
}

void objRateButton::on_alarm(int k) {
    ObjButton::on_alarm(k);
    if (k == alarm_thanks) thank();
}

void objRateButton::thank() {
    Globals& g = global();
    g.total_coins += reward;
    {
        gamedata_batch b(ctx().save);
        b.write(keys::review, 1);
        b.write_wallet(g.total_coins);
    }
    w().show_message_async(thanks_text);
    destroy();
}

void Obj_MobileReview::on_create() {
    sprite_index = assets().sprButtonReview;
    depth = depths::interface;
}

void Obj_MobileReview::on_pointer_pressed() {
    open_review_prompt(w());
}

void Obj_MobileReview::on_async(const rt::async_event& e) {
    log_social_event(w(), e);
    if (const auto* review = std::get_if<rt::review_reply>(&e))
        w().log.write(review->success ? "Review Success" : "Review Failed");
}

void Obj_MobileReview::on_draw(rt::gfx::canvas& c) {
    draw_self(c);
    c.set_font(assets().fontSnowboard);
    c.set_halign(rt::gfx::halign::center);
    c.set_valign(rt::gfx::valign::top);
    c.set_color(rt::gfx::c_white);
    c.set_alpha(image_alpha);
    c.text(x, y + sprite_height() / 2 + 4, label, 0.6, 0.6);
    c.set_alpha(1);
}

}  // namespace snow
