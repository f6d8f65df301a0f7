#include "game/ui/pause_overlay.hpp"

#include "game/audio/volume_settings.hpp"
#include "game/depths.hpp"
#include "game/game_context.hpp"
#include "game/rooms/transitions.hpp"
#include "game/save/save_wallet.hpp"
#include "game/util/motion.hpp"
#include "runtime/audio/voice_manager.hpp"

namespace snow {

namespace {
// In front of the pause button and its dimming.
constexpr double overlay_in_front = 100;
// A loop silenced by a switch goes at once; brought back, it swells over half a second.
constexpr double silence_ms = 1;
constexpr double restore_ms = 500;
// The overlay's buttons are fully opaque from a quarter of the dimming on.
constexpr double fade_with_dimming = 4;
}  // namespace

// --- The pause button ---

void objButtonPause::on_create() {
    ObjButton::on_create();
    sprite_index = assets().sprButtonPause;
    depth = depths::interface;
    alpha = 0;
    alpha_target = 0;
    pin();
    x0 = x1 = x;  // it has no entrance
    y0 = y1 = y;
}

void objButtonPause::pin() {
    x = w().view.x + w().view.w - edge_gap;
    y = w().view.y + edge_gap;
}

void objButtonPause::toggle() {
    if (global().game_over) return;  // the level-end panel is up
    if (alpha_target == 0) {
        alpha_target = dimmed;
        if (w().instance_number<objPausePlay>() == 0) open_overlay();
    } else {
        alpha_target = 0;
    }
}

void objButtonPause::open_overlay() {
    const double d = depth - overlay_in_front;
    const double gw = w().gui_w, gh = w().gui_h;
    w().create<objPauseHome>(0.25 * gw, 0.8 * gh).depth = d;
    w().create<objPausePlay>(0.5 * gw, 0.42 * gh).depth = d;
    w().create<objPauseMusic>(0.5 * gw, 0.8 * gh).depth = d;
    w().create<objPauseSfx>(0.75 * gw, 0.8 * gh).depth = d;
    overlay_open_ = true;
}

// Walks the room only when an overlay was opened: a running slope is not searched every
// frame for buttons that are not there.
void objButtonPause::close_overlay() {
    if (!overlay_open_) return;
    overlay_open_ = false;
    w().with<pause_overlay_button>([](pause_overlay_button& b) { b.destroy(); });
}

void objButtonPause::on_step() {
    pin();
    const rt::input_state& in = w().input;
    // Keys toggle as the button does; a lost focus only ever pauses.
    if (in.key_pressed(rt::key::escape) || in.key_pressed(rt::key::p)) toggle();
    if (in.focus_lost() && alpha_target == 0) toggle();
    alpha = approach(alpha, alpha_target, fade_step);
    if (alpha == 0) {
        global().pause = false;
        close_overlay();
    } else {
        global().pause = true;
    }
}

void objButtonPause::on_draw_gui(rt::gfx::canvas& c) {
    const double gw = w().gui_w, gh = w().gui_h;
    if (alpha > 0) {
        c.set_color(rt::gfx::c_black);
        c.set_alpha(alpha);
        c.rectangle(0, 0, gw, gh, false);
        c.set_alpha(1);
        c.set_color(rt::gfx::c_white);
    }
    c.sprite(sprite_index, 0, gw - edge_gap, edge_gap, 1, 1, 0, rt::gfx::c_white, image_alpha);
}

// --- The overlay's buttons ---

void pause_overlay_button::on_create() {
    ObjButton::on_create();
    image_speed = 0;
}

void pause_overlay_button::on_step() {
    place();
    test_touch();
    const objButtonPause* p = pause_button();
    image_alpha = fade_with_dimming * (p ? p->alpha : 0);
}

void pause_overlay_button::test_touch() {
    const rt::touch_point& t = w().input.touch(0);
    const bool over = bbox().contains(t.x, t.y);
    if (over && t.pressed) {
        press_feedback();
        pressed = true;
    }
    if (over && t.released) {
        if (pressed) action();
        pressed = false;
    }
    if (t.released) pressed = false;
}

void pause_overlay_button::on_draw_gui(rt::gfx::canvas& c) {
    c.sprite(sprite_index, shown_frame(), x, y, 1, 1, 0, rt::gfx::c_white,
             pressed ? alpha_click : image_alpha);
}

void objPausePlay::on_create() {
    pause_overlay_button::on_create();
    sprite_index = assets().sprPausePlay;
}

void objPausePlay::place() {
    x = 0.5 * gui_w();
    y = 0.42 * gui_h();
}

void objPausePlay::action() {
    if (objButtonPause* p = pause_button()) p->alpha_target = 0;
}

void objPauseHome::on_create() {
    pause_overlay_button::on_create();
    sprite_index = assets().sprPauseHome;
}

void objPauseHome::place() {
    x = sprite_width() / 2 + side_gap;
    y = row * gui_h();
}

// The coins picked up in the run stay in the wallet: they reach the file now, since the
// level end that saves them will not come.
void objPauseHome::action() {
    save_wallet(ctx());
    start_transition(w(), assets().rm_menu);
}

// --- The sound switches ---

void pause_switch::on_create() {
    pause_overlay_button::on_create();
    saved_level = saved_setting();
    image_index = saved_level != 0 ? 1 : 0;
}

void pause_switch::action() {
    image_index = on() ? 0 : 1;
    rt::voice_manager* voices = w().audio;
    const int handle = loop_handle();
    if (!voices || handle == 0) return;  // nothing playing to silence or bring back
    const auto v = static_cast<rt::voice_id>(handle);
    // Back on, the loop returns to the gain a fresh start would give it.
    if (on())
        voices->set_gain(v, ctx().volumes.master() * level(), restore_ms);
    else
        voices->set_gain(v, 0, silence_ms);
}

void objPauseMusic::on_create() {
    sprite_index = assets().sprPauseMusic;
    pause_switch::on_create();
}

void objPauseMusic::place() {
    x = 0.5 * gui_w();
    y = row * gui_h();
}

double objPauseMusic::saved_setting() {
    return ctx().volumes.music();
}

void objPauseMusic::write_setting(double v) {
    ctx().volumes.write_music(v);
}

void objPauseSfx::on_create() {
    sprite_index = assets().sprPauseSfx;
    pause_switch::on_create();
}

void objPauseSfx::place() {
    x = gui_w() - sprite_width() / 2 - side_gap;
    y = row * gui_h();
}

double objPauseSfx::saved_setting() {
    return ctx().volumes.sfx();
}

void objPauseSfx::write_setting(double v) {
    ctx().volumes.write_sfx(v);
}

}  // namespace snow
