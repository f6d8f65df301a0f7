#include "game/control/objControl.hpp"

#include <cmath>
#include <string>

#include "game/util/motion.hpp"

namespace snow {

void objControl::list_fields(rt::field_visitor& v) {
    v.field("world_y", world_y);
    v.field("timer", timer);
    v.field("text_alpha", text_alpha);
    v.field("first_game", first_game);
}

void objControl::on_create() {
    // A double tap is never reported as a right click on our platforms, so there is
    // nothing to turn off.
    // The statistics, the wallet and "first game" are read from the save file here.
    Globals& g = global();
    g.shop_transition = false;
    g.pause = false;
    g.music = -1;
    g.ambience = -1;
    g.force_ratio = -1;
    timer = 0;
    alarm[alarm_tick] = 60;
    text_alpha = 0;
}

void objControl::on_alarm(int k) {
    if (k == alarm_tick) {
        // Runs in every room, paused or not.
        ++timer;
        ++global().play_time;
        alarm[alarm_tick] = rt::world::room_speed;
    } else if (k == alarm_view) {
        // The view is sized to the display here, one frame after each room start.
    }
}

void objControl::on_room_start() {
    Globals& g = global();
    g.world_vsp = 0;
    g.game_over = false;
    g.coins = 0;
    world_y = 0;
    const std::string& room = w().room_name();
    if (room == "rm_mountain") {
        ++g.total_games;
        text_alpha = 5;
    }
    // In rm_menu and rm_mountain, an interstitial is shown here once timer reaches 40.
    g.score = static_cast<int>(std::floor(world_y / 100));
    // The level music and the wind start here unless they are already playing.
    alarm[alarm_view] = 1;
    // The fade-in, and in rm_mountain the pause button, are created here.
}

void objControl::on_step() {
    Globals& g = global();
    // The advertising controllers are made sure of here; the snowfall emits here.
    if (g.pause) return;
    text_alpha = approach(text_alpha, 0, 0.03);
    // The slope spawner runs here, before the world advances.
    world_y += g.world_vsp;
    g.total_meters += g.world_vsp / 100;
    const int metres = static_cast<int>(std::floor(world_y / 100));
    if (metres > g.max_meters) g.max_meters = metres;
}

void objControl::on_draw_gui(rt::gfx::canvas& c) {
    if (w().room_name() == "rm_mountain") draw_hud(c);
}

void objControl::draw_hud(rt::gfx::canvas& c) {
    const Globals& g = global();
    const game_assets& a = assets();
    const double vw = w().view.w;
    c.set_font(a.fontSnowboard);
    c.set_valign(rt::gfx::valign::top);

    c.set_color({64, 64, 64});
    c.set_alpha(0.3);
    c.circle(vw / 2, 40, 32, false);

    c.set_color(rt::gfx::c_white);
    c.set_alpha(1);
    c.set_halign(rt::gfx::halign::center);
    const int shown = g.score + static_cast<int>(std::floor(world_y / 100));
    c.text(vw / 2, 26, std::to_string(shown));

    c.sprite(a.sprCoinShop, 0, 30, 38);
    c.set_halign(rt::gfx::halign::left);
    c.text(52, 26, std::to_string(g.total_coins));

    if (g.total_games < hint_runs) {
        const double gw = w().gui_w, gh = w().gui_h;
        const char* hint = "Tap to Turn\nPress to Slide";
        c.set_halign(rt::gfx::halign::center);
        c.set_alpha(std::min(1.0, text_alpha));
        c.set_color({64, 64, 64});
        c.text(gw / 2 + 2, gh - 220 + 2, hint, 1.5, 1.5);
        c.set_color(rt::gfx::c_white);
        c.text(gw / 2, gh - 220, hint, 1.5, 1.5);
        c.set_alpha(1);
    }
}

void objControl::on_clean_up() {
    // The snowfall system and every pause button go with the controller.
}

}  // namespace snow
