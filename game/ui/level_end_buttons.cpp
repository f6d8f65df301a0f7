/*
 * Keeps the level-end buttons in step with their panel and gives each its action. A button holds
 * the panel's id and an offset, from which follow_panel() works out two positions: one on the GUI
 * layer for drawing, one in the room for the pointer. Creation sets the offsets, so attach() has
 * to come after it. Two of the actions ask for a rewarded ad; the others start a room transition.
 */
#include "game/ui/level_end_buttons.hpp"

#include "game/assets.hpp"
#include "game/globals.hpp"
#include "game/rooms/transitions.hpp"
#include "game/services/show_ad.hpp"
#include "game/ui/objLevelEnd.hpp"
#include "runtime/services/ad_service.hpp"

namespace snow {

// --- Shared ---

void level_end_button::attach(objLevelEnd& p) {
    panel = {p.id};
    follow_panel();
    // Created at run time without an entrance set: the entrance starts and ends here.
    x0 = x1 = x;
    // ObjButton::enter() jumps to (x0, y0) and glides to (x1, y1), so both must hold the followed
    // place; otherwise the entrance would carry the button back to where it was created.
    y0 = y1 = y;
}

void level_end_button::place(double x_offset, double y_offset) {
    offset_x = x_offset;
    offset_y = y_offset;
    // on_draw_gui() draws the sprite only while this is set.
    on_panel_ = true;
    follow_panel();
    x0 = x1 = x;
    y0 = y1 = y;
}

objLevelEnd* level_end_button::panel_instance() const {
    // Looked up by id at each use instead of kept as a pointer, so callers must allow for null
    // once the panel is gone. The cast relies on attach() taking the id from an objLevelEnd.
    return static_cast<objLevelEnd*>(w().find(panel));
}

void level_end_button::follow_panel() {
    const objLevelEnd* p = panel_instance();
    // Without a panel the button keeps its last position.
    if (!p) return;
    const rt::world& world = w();
    gui_x = world.gui_w / 2 + offset_x;
    gui_y = p->y + offset_y;
    // The same place in the room, through the view, for the pointer and the world drawing.
    x = world.view.x + gui_x * (world.gui_w > 0 ? world.view.w / world.gui_w : 1);
    // With a view 960 high at y 1000 and a GUI 480 high, the factor is 2 and a gui_y of 400 lands
    // at 1000 + 800 = 1800. A GUI size of 0 uses a factor of 1 and avoids dividing by zero.
    y = world.view.y + gui_y * (world.gui_h > 0 ? world.view.h / world.gui_h : 1);
}

void level_end_button::on_draw_gui(rt::gfx::canvas& c) {
    if (on_panel_) c.sprite(sprite_index, 0, gui_x, gui_y, 1, 1, 0, rt::gfx::c_white, image_alpha);
}

void level_end_button::draw_with_caption(rt::gfx::canvas& c, const char* caption) const {
    c.sprite(sprite_index, 0, gui_x, gui_y, 1, 1, 0, rt::gfx::c_white, image_alpha);
    c.set_font(assets().fontSnowboard);
    c.set_color(objLevelEnd::text_colour);
    c.set_alpha(image_alpha);
    c.set_halign(rt::gfx::halign::center);
    c.set_valign(rt::gfx::valign::top);
    c.text(gui_x, gui_y + 40, caption);
    c.set_alpha(1);
    c.set_color(rt::gfx::c_white);
}

// --- Revive ---

void objButtonRevive::on_create() {
    ObjButton::on_create();
    offset_x = -80;
    offset_y = 150;
    sprite_index = assets().sprButtonRevive;
    alpha_click = 0.7;
}

void objButtonRevive::on_pointer_enter() {
    if (objLevelEnd* p = panel_instance()) p->yeti_happy = true;
}

void objButtonRevive::on_pointer_leave() {
    // The base must still run, since it cancels the press and restores the opacity.
    ObjButton::on_pointer_leave();
    if (objLevelEnd* p = panel_instance()) p->yeti_happy = false;
}

void objButtonRevive::action() {
    // Nothing is revived here: the action only names the reward that the ad is for.
    show_or_load(*this, rt::ad_format::rewarded_video, ad_reward::revive);
}

// --- Restart ---

void objButtonRestart::on_create() {
    ObjButton::on_create();
    offset_x = 80;
    offset_y = 150;
    sprite_index = assets().sprButtonRestart;
    alpha_click = 0.7;
}

void objButtonRestart::on_step() {
    level_end_button::on_step();
    // The key calls the action directly, without the press look, the click or the `pressed` test.
    if (w().input.key_pressed(rt::key::enter)) action();
}

void objButtonRestart::action() {
    start_transition(w(), w().current_room());
}

// --- Double coins ---

void objButton2x::on_create() {
    ObjButton::on_create();
    offset_x = 0;
    offset_y = 320;
    sprite_index = assets().sprButton2x;
}

void objButton2x::action() {
    show_or_load(*this, rt::ad_format::rewarded_interstitial, ad_reward::run_coins_again);
}

// --- Home ---

void objButtonHome::on_create() {
    ObjButton::on_create();
    offset_x = -120;
    offset_y = 320;
    sprite_index = assets().sprButtonHome;
}

void objButtonHome::on_step() {
    level_end_button::on_step();
    if (w().input.key_pressed(rt::key::escape)) action();
}

void objButtonHome::action() {
    start_transition(w(), assets().rm_menu);
}

// --- Shop ---

void objButtonShopLevelEnd::on_create() {
    ObjButton::on_create();
    // Home, double coins and shop form one row at -120, 0 and 120 from the centre, 320 below the
    // panel's y; moving one changes its gap to its neighbour.
    offset_x = 120;
    offset_y = 320;
    sprite_index = assets().sprButtonShopLevelEnd;
}

void objButtonShopLevelEnd::action() {
    start_transition(w(), assets().rm_shop);
    global().shop_transition = true;
}

}  // namespace snow
