/*
 * Shows the coin total at the view's right edge and turns a press into a request for a rewarded
 * video. The ad network is asked for at creation, which settles the look, and again on each press,
 * which settles the action.
 */
#include "game/shop/objMoney.hpp"

#include "game/assets.hpp"
#include "game/game_context.hpp"
#include "game/globals.hpp"
#include "game/services/show_ad.hpp"
#include "game/util/draw_helpers.hpp"
#include "runtime/services/ad_service.hpp"

namespace snow {

void objMoney::on_create() {
    ObjButton::on_create();
    sprite_index = assets().shop_ui.sprMoney;
    // Only a display where no video is offered: no "+", no press.
    offers_video = ctx().ad_network();
    if (!offers_video) alpha_click = 1;
}

void objMoney::pin() {
    // x is the sprite's centre, so half its width comes off too: a right edge at 800 and a width
    // of 100 give 740.
    x = w().view.x + w().view.w - sprite_width() / 2 - edge_gap;
}

void objMoney::press_feedback() {
    if (!ctx().ad_network()) return;
    ObjButton::press_feedback();
    show_or_load(*this, rt::ad_format::rewarded_video, ad_reward::coins);
}

void objMoney::on_draw(rt::gfx::canvas& c) {
    draw_self(c);
    if (offers_video)
        c.sprite(assets().shop_ui.sprMoneyPlus, 0, x - plus_offset, y, 1, 1, 0, rt::gfx::c_white,
                 image_alpha);
    c.sprite(assets().sprCoinShop, 0, x + coin_offset, y, 1, 1, 0, rt::gfx::c_white, image_alpha);
    c.set_font(assets().fontSnowboard);
    c.set_halign(rt::gfx::halign::center);
    c.set_valign(rt::gfx::valign::middle);
    c.set_alpha(1);
    draw_text_outlined(c, x, y + text_drop, global().total_coins, text_colour, outline_colour);
    // Alignment stays set on the canvas, so it goes back to left and top for later drawing.
    c.set_halign(rt::gfx::halign::left);
    c.set_valign(rt::gfx::valign::top);
}

}  // namespace snow
