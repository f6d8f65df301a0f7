/*
 * Pays coins for a review asked for through the star, and runs a second button that opens the same
 * prompt without a reward. A press on the star finds or makes an objRateThanks, which sets an
 * alarm once the prompt counts as answered and pays when it fires. The two are tied by the star's
 * clicked flag, set on a success reply, and by the review key in the save file, which removes the
 * star at its next creation.
 */
#include "game/ui/rating_buttons.hpp"

#include <string>

#include "game/depths.hpp"
#include "game/game_context.hpp"
#include "game/save/gamedata_batch.hpp"
#include "game/save/save_keys.hpp"
#include "game/services/platform_services.hpp"
#include "game/services/review_prompt.hpp"

namespace snow {

namespace keys = save_keys;

void objRateButton::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonRate;
    clicked = false;
    if (!has_store_review(w().os)) {  // no store to rate the game in
        destroy();
        return;
    }
    const bool thanked = gamedata_batch(ctx().save).read(keys::review) != 0;
    if (thanked) destroy();  // a player who has been thanked never sees it again
}

// A prompt already owed its thanks opens no second one.
void objRateButton::action() {
    // Set by objRateThanks on success, so further presses do nothing while the alarm counts down.
    if (clicked) return;
    asked = true;
    open_review_prompt(w());
    // Reusing an objRateThanks that still waits keeps the reward single: two presses before a
    // reply share one object and one alarm, and pay 100 coins, not 200.
    objRateThanks* owed = w().first<objRateThanks>();
    if (!owed) owed = &w().create<objRateThanks>(0, 0);
    owed->prompt_opened();
}

void objRateButton::on_async(const rt::async_event& e) {
    log_social_event(w(), e);
}

void objRateThanks::prompt_opened() {
    // iOS says nothing of what the player did in the prompt: the thanks are owed anyway.
    if (w().os == rt::os_type::ios)
        alarm[objRateButton::alarm_thanks] = objRateButton::thanks_after;
}

void objRateThanks::on_async(const rt::async_event& e) {
    const auto* review = std::get_if<rt::review_reply>(&e);
    if (!review) return;
    if (review->success) {
        w().with<objRateButton>([](objRateButton& b) { b.clicked = true; });
        alarm[objRateButton::alarm_thanks] = objRateButton::thanks_after;
    } else {
        // This branch sets no alarm and leaves the object alive, so the star's next press finds it
        // again.
        w().log.write("Review Failed");
    }
}

void objRateThanks::on_alarm(int k) {
    if (k == objRateButton::alarm_thanks) thank();
}

void objRateThanks::thank() {
    Globals& g = global();
    g.total_coins += objRateButton::reward;
    {
        // The inner scope ends the batch before the message is asked for.
        gamedata_batch b(ctx().save);
        b.write(keys::review, 1);
        b.write_wallet(g.total_coins);
    }
    w().show_message_async(objRateButton::thanks_text);
    w().with<objRateButton>([](objRateButton& b) { b.destroy(); });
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
    // Back to full opacity, so a faded button does not fade what is drawn after it.
    c.set_alpha(1);
}

}  // namespace snow
