/*
 * Two labelled buttons that act on release. One hands a rewarded video, bound to the coins reward,
 * to show_or_load; the other resets the ad service's consent and shows a message. Both draw
 * through draw_labelled.
 */
#include "game/services/ad_buttons.hpp"

#include "game/game_context.hpp"
#include "game/services/show_ad.hpp"

namespace snow {

namespace {
void draw_labelled(GameObject& b, rt::gfx::canvas& c, const char* label) {
    // The sprite is drawn first so that the label lies on top of it.
    b.draw_self(c);
    c.set_font(b.assets().fontSnowboard);
    c.set_halign(rt::gfx::halign::center);
    c.set_valign(rt::gfx::valign::middle);
    c.set_color(rt::gfx::c_white);
    c.text(b.x, b.y, label);
}
}  // namespace

void Obj_AdMob_Rewarded::on_create() {
    sprite_index = assets().sprAdButton;
    if (!ctx().ad_network()) destroy();  // a video button with no videos to show
}

void Obj_AdMob_Rewarded::on_pointer_released() {
    show_or_load(*this, rt::ad_format::rewarded_video, ad_reward::coins);
}

void Obj_AdMob_Rewarded::on_draw(rt::gfx::canvas& c) {
    draw_labelled(*this, c, label);
}

void Obj_AdMob_Consent_Reset::on_create() {
    sprite_index = assets().sprAdButton;
}

void Obj_AdMob_Consent_Reset::on_pointer_released() {
    // Only resets: no new consent request or ad load is made here.
    ctx().ads->reset_consent();
    w().show_message_async(done);
}

void Obj_AdMob_Consent_Reset::on_draw(rt::gfx::canvas& c) {
    draw_labelled(*this, c, label);
}

}  // namespace snow
