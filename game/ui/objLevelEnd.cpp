#include "game/ui/objLevelEnd.hpp"

#include <cmath>
#include <string>

#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/depths.hpp"
#include "game/game_context.hpp"
#include "game/run_control.hpp"
#include "game/save/daily_best.hpp"
#include "game/save/gamedata_batch.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "game/services/game_service_calls.hpp"
#include "game/ui/level_end_buttons.hpp"
#include "game/util/draw_helpers.hpp"
#include "game/util/motion.hpp"
#include "game/util/whole_metres.hpp"

namespace snow {

namespace keys = save_keys;

long long objLevelEnd::run_score() const {
    return global().score + whole_metres(world_y);
}

void objLevelEnd::on_create() {
    // One panel at a time: a second one leaves at once, having done nothing.
    if (w().count(type()) > 1) {
        destroy();
        return;
    }
    depth = depths::panel;  // where the rider creates it; the buttons go in front
    sprite_index = assets().sprLevelEnd;
    image_speed = 0;
    x = w().gui_w / 2;
    y = -sprite_height();
    w().tweens.start({id, x, y, x, 0.45 * w().gui_h, 0, 120, 0, rt::ease::out_bounce});
    create_buttons();
    scr_play_sfx_loud(*this, ctx().sounds.sndGameOver);
    yeti_index = 0;
    yeti_happy = false;
    const run_control* control = ctx().control;
    world_y = control ? control->run_distance() : 0;

    Globals& g = global();
    if (run_score() > g.highscore) g.highscore = run_score();
    new_best = g.highscore > g.run_start_best;
    if (new_best) alarm[alarm_cheer] = cheer_after;
    save_statistics();
    scr_achievements_check_progress(w());
    scr_leaderboardpost_mobile(w());  // the best score, not this run's
}

void objLevelEnd::create_buttons() {
    const double in_front = depth - 100000;
    if (ctx().ad_network()) {
        buttons_ = {
            attach_button<objButtonRevive>(*this, in_front),
            attach_button<objButtonRestart>(*this, in_front),
            attach_button<objButtonHome>(*this, in_front),
            attach_button<objButton2x>(*this, in_front),
            attach_button<objButtonShopLevelEnd>(*this, in_front),
        };
        return;
    }
    // No videos to offer: Restart takes the middle of the panel, under the thumb, with
    // Home and the shop at its sides in one row.
    const std::array<rt::instance_ref, 3> row{
        attach_button<objButtonHome>(*this, in_front),
        attach_button<objButtonRestart>(*this, in_front),
        attach_button<objButtonShopLevelEnd>(*this, in_front),
    };
    for (int k = 0; k < 3; ++k)
        if (auto* b = static_cast<level_end_button*>(w().find(row[static_cast<size_t>(k)])))
            b->place(no_ads_row_x[static_cast<size_t>(k)], no_ads_row_y);
    buttons_ = {row[0], row[1], row[2], {}, {}};
}

// The wallet and the eight statistics, and a daily run's best of the day, in one batch.
void objLevelEnd::save_statistics() {
    gamedata_batch b(ctx().save);
    keys::write_saved_globals(b, global());
    if (!global().daily_run) return;
    const rt::date_time now = w().clock.now();
    const std::int64_t today = daily_day_number(now.year, now.month, now.day);
    const bool best_today = offer_daily_best(b, today, run_score());
    daily_best_ = read_daily_best(b, today);
    if (best_today && ctx().control) ctx().control->keep_run_as_ghost();
}

void objLevelEnd::on_alarm(int k) {
    if (k == alarm_cheer) scr_play_sfx_loud(*this, ctx().sounds.sndReward);
}

void objLevelEnd::on_step() {
    move_yeti();
}

// Cheers forward and holds its last cheering frame while happy; plays back to frame 0
// and rests on the last frame otherwise.
void objLevelEnd::move_yeti() {
    const rt::sprite_table& sprites = w().sprites();
    const int frames =
        sprites.valid(assets().sprYetiGUI) ? sprites.get(assets().sprYetiGUI).frames : 1;
    // With 10 frames rest is 9 and last_cheer 8: cheering goes 0, 0.5 and on to 8, calming goes
    // back to 0 and then jumps to 9. Half steps are exact in a double, so the == tests hold. With
    // one frame both values are 0.
    const double rest = frames - 1, last_cheer = std::max(0, frames - 2);
    if (yeti_happy) {
        if (yeti_index == rest) yeti_index = 0;
        yeti_index = approach(yeti_index, last_cheer, 0.5);
        return;
    }
    if (yeti_index == rest) return;
    yeti_index = approach(yeti_index, 0, 0.5);
    if (yeti_index == 0) yeti_index = rest;
}

void objLevelEnd::on_draw_gui(rt::gfx::canvas& c) {
    const game_assets& a = assets();
    c.sprite(sprite_index, 0, x, y);
    c.sprite(a.sprYetiGUI, yeti_index, x, y - 121);
    c.set_font(a.fontSnowboard);
    c.set_color(text_colour);
    c.set_alpha(1);
    c.set_halign(rt::gfx::halign::center);
    c.set_valign(rt::gfx::valign::top);
    c.text(x, y - 100, "Score\n" + std::to_string(run_score()));
    if (!new_best) {
        if (global().daily_run)
            c.text(x, y - 15, "Best Today\n" + std::to_string(daily_best_));
        else
            c.text(x, y - 15, "Best Score\n" + std::to_string(global().highscore));
    }
    c.text(x, y + 70, "Coins\n" + std::to_string(global().coins));
    c.set_color(rt::gfx::c_white);
    if (new_best) draw_new_best(c);
}

// The best score's well says so in gold when this run raised it.
void objLevelEnd::draw_new_best(rt::gfx::canvas& c) const {
    c.set_font(assets().fontSnowboard);
    c.set_halign(rt::gfx::halign::center);
    c.set_valign(rt::gfx::valign::top);
    draw_text_outlined(c, x, y - 15, "New best!\n" + std::to_string(global().highscore),
                       new_best_colour, new_best_outline);
}

void objLevelEnd::on_clean_up() {
    // A button that is already gone is not found and is skipped.
    for (const rt::instance_ref r : buttons_)
        if (rt::Instance* b = w().find(r)) b->destroy();
}

}  // namespace snow
