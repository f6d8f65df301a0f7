/*
 * Ties each tab to one category: creation sets its number and picture, a tap makes that category
 * active, and each step compares the two to choose the tint.
 */
#include "game/shop/shop_tabs.hpp"

#include "game/assets.hpp"
#include "game/shop/objButtonNextPrevious.hpp"

namespace snow {

void shop_tab::become(outfit_category c) {
    category = category_index(c);
    sprite_index = assets().shop_ui.tabs[static_cast<size_t>(category)];
}

void shop_tab::on_step() {
    if (pressed) return;  // keeps the tint it had
    const auto active = active_category(w());
    // With no arrow there is no active category, and no tab is grey.
    highlighted = active && category_index(*active) == category;
    image_blend = highlighted ? highlight : rt::gfx::c_white;
}

void shop_tab::action() {
    if (category < 0 || category >= outfit_category_count) return;
    set_active_category(w(), static_cast<outfit_category>(category));
}

}  // namespace snow
