#include "game/control/objControl.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/control/spawner.hpp"
#include "game/control/view_sizing.hpp"
#include "game/game_context.hpp"
#include "game/rider/objGhost.hpp"
#include "game/rooms/transitions.hpp"
#include "game/save/gamedata_batch.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "game/services/Obj_AdMob.hpp"
#include "game/services/game_service_calls.hpp"
#include "game/ui/Obj_AdMob_Banner.hpp"
#include "game/ui/pause_overlay.hpp"
#include "game/util/daily_seed.hpp"
#include "game/util/motion.hpp"
#include "game/util/whole_metres.hpp"
#include "runtime/audio/voice_manager.hpp"

namespace snow {

namespace keys = save_keys;

namespace {
int clamp_int(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
}  // namespace

void objControl::on_create() {
    if (!ctx().control) ctx().control = this;  // the first controller answers
    // A double tap is never reported as a right click on our platforms, so there is
    // nothing to turn off.
    load_statistics();
    Globals& g = global();
    g.shop_transition = false;
    g.pause = false;
    g.music = 0;
    g.ambience = 0;
    g.force_ratio = -1;
    timer = 0;
    alarm[alarm_tick] = 60;
    text_alpha = 0;
}

// The lifetime statistics and the wallet, once per launch; from here on the globals are
// the live values, which the level-end panel saves back.
void objControl::load_statistics() {
    Globals& g = global();
    gamedata_batch b(ctx().save);
    keys::read_saved_globals(b, g);
    first_game = b.read(keys::first_game) != 0;
    if (first_game) {
        scr_signin_mobile(w());
        b.write(keys::first_game, 0);
    }
}

void objControl::start_loops() {
    const game_sounds& snd = ctx().sounds;
    rt::voice_manager* voices = w().audio;
    if (!voices) return;
    if (!voices->is_playing(snd.snd_music_level)) scr_play_music(*this, snd.snd_music_level, true);
    if (!voices->is_playing(snd.snd_amb_wind)) scr_play_ambience(*this, snd.snd_amb_wind, true);
}

void objControl::on_alarm(int k) {
    if (k == alarm_tick) {
        // Runs in every room, paused or not.
        ++timer;
        ++global().play_time;
        alarm[alarm_tick] = rt::world::room_speed;
    } else if (k == alarm_view) {
        size_view();
    } else if (k == alarm_window_centre) {
        w().window_centre_requested = true;
    }
}

// One frame after each room start. Menu rooms centre their 600-pixel design area in the
// view; in the run room the camera places the view.
void objControl::size_view() {
    const view_size s = ideal_view_size(w().display_w, w().display_h, global().force_ratio);
    if (w().current_room() != assets().rm_mountain) {
        w().view.x = (design_width - s.ideal_width) / 2;
        w().view.y = 0;
    }
    apply_view_size(w(), s);
    alarm[alarm_window_centre] = 2;
}

void objControl::on_room_start() {
    Globals& g = global();
    g.world_vsp = 0;
    g.game_over = false;
    g.coins = 0;
    g.score = 0;
    world_y = 0;
    if (w().current_room() == assets().rm_mountain) {
        ++g.total_games;
        g.run_start_best = g.highscore;
        text_alpha = 5;
        // Every daily run, restarts included, rides the day's slope from its first draw.
        if (g.daily_run) {
            daily_.restart(daily_seed(w().clock.now()));
            w().create<objGhost>(0, 0);  // after the rider, so it reads where the rider went
        }
    }
    if (w().current_room() == assets().rm_menu) g.daily_run = false;  // Play rides the usual slope
    if (w().current_room() == assets().rm_menu || w().current_room() == assets().rm_mountain)
        interstitial_if_due();
    start_loops();  // unless already playing: they run on across rooms
    alarm[alarm_view] = 1;
    // The shop, the trophies, the records and the settings entered from the menu slide in
    // on their own; the shop from the level-end panel fades in like every other room.
    const rt::room_id room = w().current_room();
    const bool slides_in = room == assets().rm_shop || room == assets().rm_achievements ||
                           room == assets().rm_records || room == assets().rm_settings;
    if (!slides_in || g.shop_transition) w().create<obj_fadein>(0, 0);
    if (w().current_room() == assets().rm_mountain) w().create<objButtonPause>(0, 0);
    snowfall_ = std::make_unique<snowfall>(w());  // replaces the last room's
    snowfall_->fill_room();
}

// Once 40 seconds have passed since launch or since the last reward, every start of the
// menu or of a run shows an interstitial when one is loaded; only the rewards reset the
// count.
void objControl::interstitial_if_due() {
    if (timer < interstitial_seconds) return;
    rt::ad_service& ads = *ctx().ads;
    if (ads.is_loaded(rt::ad_format::interstitial))
        ads.show(rt::ad_format::interstitial);
    else
        ads.load(rt::ad_format::interstitial);
}

// One advertising controller and one banner controller. On a platform without ads the
// advertising controller removes itself as soon as it is made; once it has, it is not
// made again every frame, which would cost an allocation a frame for nothing.
void objControl::keep_ad_controllers() {
    if (!ads_absent_ && w().instance_number<Obj_AdMob>() == 0)
        ads_absent_ = !w().create<Obj_AdMob>(x, y).alive();
    if (w().instance_number<Obj_AdMob_Banner>() == 0) w().create<Obj_AdMob_Banner>(x, y);
}

void objControl::on_step() {
    Globals& g = global();
    keep_ad_controllers();
    if (snowfall_) snowfall_->emit_one();  // paused or not
    if (g.pause) return;
    text_alpha = approach(text_alpha, 0, 0.03);
    if (ctx().spawner_on) {  // before the world advances
        if (g.daily_run)
            daily_.run(w(), world_y, g.world_vsp);
        else
            run_spawner(w(), world_y);
    }
    world_y += g.world_vsp;
    g.total_meters += g.world_vsp / 100;
    const int metres = clamp_int(whole_metres(world_y));
    if (metres > g.max_meters) g.max_meters = metres;
}

void objControl::on_draw_gui(rt::gfx::canvas& c) {
    if (w().current_room() == assets().rm_mountain) draw_hud(c);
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
    const long long shown = g.score + whole_metres(world_y);
    c.text(vw / 2, 26, std::to_string(shown));

    c.sprite(a.sprCoinShop, 0, 30, 38);
    c.set_halign(rt::gfx::halign::left);
    c.text(52, 26, std::to_string(g.total_coins));

    const double hint_alpha = hint_opacity();
    if (g.total_games < hint_runs && hint_alpha > 0) {
        const double gw = w().gui_w, gh = w().gui_h;
        const char* hint = "Tap to Turn\nPress to Slide";
        c.set_halign(rt::gfx::halign::center);
        c.set_alpha(hint_alpha);
        c.set_color({64, 64, 64});
        c.text(gw / 2 + 2, gh - 220 + 2, hint, 1.5, 1.5);
        c.set_color(rt::gfx::c_white);
        c.text(gw / 2, gh - 220, hint, 1.5, 1.5);
        c.set_alpha(1);
    }
}

// The pause overlay's bottom row stands where the hint does: the hint fades out as the
// dimming rises and comes back as it falls. Its own fade is held while paused, so the
// player still reads it after a resume. Once the run is over the level-end panel and its
// buttons take the screen, and the hint would show between them.
double objControl::hint_opacity() const {
    if (global().game_over) return 0;
    double a = std::min(1.0, text_alpha);
    if (const objButtonPause* p = w().first<objButtonPause>())
        a *= 1 - std::clamp(p->alpha / objButtonPause::dimmed, 0.0, 1.0);
    return a;
}

void objControl::keep_run_as_ghost() {
    if (objGhost* ghost = w().first<objGhost>()) ghost->keep_recording(world_y);
}

void objControl::on_clean_up() {
    if (ctx().control == this) ctx().control = nullptr;
    // The snowfall goes with the controller.
    snowfall_.reset();
}

}  // namespace snow
