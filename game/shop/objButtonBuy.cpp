#include "game/shop/objButtonBuy.hpp"

#include "game/game_context.hpp"
#include "game/services/game_service_calls.hpp"
#include "game/shop/objButtonNextPrevious.hpp"
#include "game/shop/objShopPlayer.hpp"
#include "game/shop/outfit_equip.hpp"
#include "game/ui/wheel_button.hpp"

namespace snow {

const char* objButtonBuy::caption_of(int s) {
    switch (s) {
        case item_owned:
            return "Equip";
        case item_equipped:
            return "Equipped";
        default:
            return "Locked";
    }
}

void objButtonBuy::on_create() {
    ObjButton::on_create();
    sprite_index = assets().shop_ui.sprButtonBuy;
    state = item_locked;
    text = caption_of(state);
    price = outfit_price;
}

void objButtonBuy::follow_preview() {
    const auto active = active_category(w());
    const objShopPlayer* preview = shop_preview(w());
    if (!active || !preview) return;
    state = preview->previewed_state(*active);
    text = caption_of(state);
    // A locked item is won on the wheel: its button stands beside this one meanwhile.
    if (state == item_locked) {
        if (w().count(objWheelButton::type()) == 0)
            w().create<objWheelButton>(x, y).stand_beside(*this);
    } else {
        w().with<objWheelButton>([](objWheelButton& b) { b.destroy(); });
    }
}

void objButtonBuy::on_step() {
    follow_preview();
    if (w().input.key_pressed(rt::key::enter)) action();
}

void objButtonBuy::action() {
    follow_preview();
    const auto active = active_category(w());
    objShopPlayer* preview = shop_preview(w());
    if (!active || !preview) return;
    const int item = preview->previewed(*active);
    // The catalogue's own last index: the rider has pictures up to it, whatever is set by hand.
    const int last = preview->owned.max[static_cast<size_t>(category_index(*active))];
    kelsave_state& save = ctx().save;
    bool worn = false;
    if (state != item_locked)
        worn = equip_outfit(save, preview->owned, *active, item, last);
    else
        worn = buy_outfit(save, preview->owned, *active, item, last, global().total_coins);
    if (worn) scr_achievements_check_progress(w());
}

void objButtonBuy::on_draw(rt::gfx::canvas& c) {
    c.sprite(sprite_index, state, x, y, image_xscale, image_yscale, image_angle, image_blend,
             image_alpha);
    c.set_font(assets().fontSnowboard);
    c.set_halign(rt::gfx::halign::center);
    c.set_valign(rt::gfx::valign::middle);
    c.set_color(caption_colour);
    c.set_alpha(1);
    c.text(x, y + caption_drop, text);
    c.set_color(rt::gfx::c_white);
    c.set_halign(rt::gfx::halign::left);
    c.set_valign(rt::gfx::valign::top);
}

}  // namespace snow
