/*
 * Turns taps on the arrows and key presses into changes of the previewed item or of the active
 * category. The category is kept in the arrows themselves: reads take the first arrow and writes
 * go to every one, so they agree. Stepping is passed to the shop's figure, which keeps an item
 * index for each category.
 */
#include "game/shop/objButtonNextPrevious.hpp"

#include <algorithm>

#include "game/assets.hpp"
#include "game/shop/objShopPlayer.hpp"

namespace snow {

namespace {

// Up from the first category gives the last, Down from the last the first.
outfit_category shifted(outfit_category c, int by) {
    // Adding the count first keeps the remainder from going negative: with 7 categories, up from 0
    // gives (0 - 1 + 7) % 7 = 6, and down from 6 gives 14 % 7 = 0.
    const int n = (category_index(c) + by + outfit_category_count) % outfit_category_count;
    return static_cast<outfit_category>(n);
}

}  // namespace

std::optional<outfit_category> active_category(const rt::world& w) {
    const auto* arrow = w.first<objButtonNextPrevious>();
    if (!arrow) return std::nullopt;
    // A value from outside the range (set by hand) reads as the nearest category.
    const int n = std::clamp(arrow->controller, 0, outfit_category_count - 1);
    return static_cast<outfit_category>(n);
}

void set_active_category(rt::world& w, outfit_category c) {
    w.with<objButtonNextPrevious>(
        [&](objButtonNextPrevious& arrow) { arrow.controller = category_index(c); });
}

objShopPlayer* shop_preview(rt::world& w) {
    return w.first<objShopPlayer>();
}

void objButtonNextPrevious::on_create() {
    ObjButton::on_create();
    sprite_index = assets().shop_ui.sprButtonNextPrevious;
    controller = 0;
}

void objButtonNextPrevious::on_begin_step() {
    if (!is_next()) return;
    const rt::input_state& in = w().input;
    const auto active = active_category(w());
    if (!active) return;
    objShopPlayer* preview = shop_preview(w());
    // `active` was read before any key, so Right and Down in one frame step the old category's
    // item, then change the category.
    if (preview && in.key_pressed(rt::key::right)) preview->step_forward(*active);
    if (preview && in.key_pressed(rt::key::left)) preview->step_backward(*active);
    if (in.key_pressed(rt::key::up)) set_active_category(w(), shifted(*active, -1));
    if (in.key_pressed(rt::key::down)) set_active_category(w(), shifted(*active, 1));
}

void objButtonNextPrevious::action() {
    const auto active = active_category(w());
    objShopPlayer* preview = shop_preview(w());
    if (!active || !preview) return;
    if (is_next())
        preview->step_forward(*active);
    else
        preview->step_backward(*active);
}

}  // namespace snow
