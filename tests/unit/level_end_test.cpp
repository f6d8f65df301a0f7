// The level-end panel through a whole game: what a crash saves, the best score, the one
// panel at a time, the click of its buttons, the messages where no ads exist, and the
// rewards' coins reaching the save file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/control/objControl.hpp"
#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "game/services/Obj_AdMob.hpp"
#include "game/services/show_ad.hpp"
#include "game/ui/level_end_buttons.hpp"
#include "game/ui/objLevelEnd.hpp"
#include "runtime/audio/voice_manager.hpp"
#include "runtime/services/simulated_ads.hpp"
#include "runtime/store/ini_file.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

namespace keys = snow::save_keys;
using ev = rt::input_event::kind;

// The default of -1 tells a key missing from the file apart from one saved as 0. The save is
// closed again before returning, so the game can open it itself in the frames that follow.
double saved(test::running_game& run, std::string_view key) {
    snow::kelsave_state& s = run.g->context().save;
    snow::kelsave_open(s, std::string(keys::gamedata_file));
    const double v = snow::kelsave_read_real(s, keys::section, key, -1);
    snow::kelsave_close(s);
    return v;
}

// Ends the run by riding off the slope; the panel comes to rest 120 frames later.
void crash(test::running_game& run, int settle = 125) {
    // After 1 or 2 frames the panel exists and has saved but is still dropping. The default of 125
    // outlasts the 120-frame drop, so that taps at fixed points find the buttons at rest.
    run.w().first<snow::objPlayer>()->x = 5000;
    run.frame(settle);
}

void tap(test::running_game& run, double x, double y) {
    // Press and release go into separate frames, so the button sees the press in one frame and the
    // release in the next.
    run.w().input.queue({ev::touch_down, 0, x, y});
    run.frame();
    run.w().input.queue({ev::touch_up, 0});
    run.frame();
}

int count_sounds(test::running_game& run, const std::string& name) {
    // This frame handles input still queued by the caller, such as the final touch_up of the click
    // test. Recording must be on before the sounds are made.
    run.frame();
    const auto recs = run.g->voices().take_records();
    return static_cast<int>(
        std::count_if(recs.begin(), recs.end(), [&](const auto& r) { return r.name == name; }));
}

TEST(level_end, a_crash_saves_the_wallet_and_the_statistics_in_one_batch) {
    test::running_game run("rm_mountain");
    snow::Globals& g = run.g->globals();
    g.total_coins = 31;
    g.coins_collected = 400;
    g.trees_touched = 12;
    g.total_spins = 3;
    g.score = 20;
    // 12399 counts as 123 metres, not 124: the part of a metre is dropped. With the 20 bonus
    // points the best score becomes 143.
    run.w().first<snow::objControl>()->world_y = 12399;
    crash(run, 1);
    EXPECT_EQ(g.highscore, 20 + 123);
    // Closed on the panel: the next launch reads what the crash saved.
    const snow::Globals before = g;
    run.restart();
    const snow::Globals& after = run.g->globals();
    EXPECT_EQ(after.total_coins, 31);
    EXPECT_EQ(after.highscore, 143);
    EXPECT_EQ(after.coins_collected, 400);
    EXPECT_EQ(after.trees_touched, 12);
    EXPECT_EQ(after.total_spins, 3);
    EXPECT_EQ(after.total_games, 1);
    EXPECT_EQ(after.max_meters, before.max_meters);
    // The file keeps two decimals, so the value in memory is rounded the same way before
    // comparing: 12.3456 gives floor(1235.06) / 100 = 12.35.
    EXPECT_DOUBLE_EQ(after.total_meters, std::floor(before.total_meters * 100 + 0.5) / 100);
}

TEST(level_end, the_best_score_rises_only_above_itself) {
    struct row {
        std::int64_t best;
        int run_score;  // all bonus points, no metres
        std::int64_t after;
    };
    // One below, equal and one above the best of 50: only 51 replaces it. The last row is a first
    // run without points.
    for (const row r : {row{50, 49, 50}, row{50, 50, 50}, row{50, 51, 51}, row{0, 0, 0}}) {
        test::running_game run("rm_mountain");
        run.g->globals().highscore = r.best;
        run.g->globals().score = r.run_score;
        crash(run, 1);
        EXPECT_EQ(run.g->globals().highscore, r.after) << r.best << " vs " << r.run_score;
        // The old best was set only in memory, so finding 50 in the file shows that the crash
        // writes the score even when it was not beaten. In the last row a key left unwritten would
        // read -1, not 0.
        EXPECT_EQ(saved(run, keys::highscore.name), static_cast<double>(r.after));
    }
}

// "New best!" and its sound only when the best score stands above where it stood as the
// run started: raised now, or by this run's crash before a revive.
TEST(level_end, new_best_marks_only_a_best_score_this_run_raised) {
    struct row {
        std::int64_t best_at_start, best_now;
        int run_score;  // bonus points; the run rides 0 m
        bool mark;
    };
    for (const row r : {row{50, 50, 49, false}, row{50, 50, 50, false}, row{50, 50, 51, true},
                        row{50, 80, 10, true}, row{0, 0, 0, false}}) {
        test::running_game run("rm_mountain");
        snow::Globals& g = run.g->globals();
        g.run_start_best = r.best_at_start;
        g.highscore = r.best_now;
        g.score = r.run_score;
        run.g->voices().set_recording(true);
        crash(run, 1);
        const auto* panel = run.w().first<snow::objLevelEnd>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->new_best, r.mark)
            << r.best_at_start << " " << r.best_now << " " << r.run_score;
        run.frame(snow::objLevelEnd::cheer_after);
        EXPECT_EQ(count_sounds(run, "sndReward"), r.mark ? 1 : 0) << r.run_score;
    }
    // A new run starts from the best as it stands.
    test::running_game run("rm_mountain");
    run.g->globals().score = 30;
    crash(run);
    ASSERT_GT(run.g->globals().highscore, 0);
    run.w().input.queue({ev::key_down, static_cast<int>(rt::key::enter)});
    run.frame(60);
    ASSERT_EQ(run.w().instance_number<snow::objLevelEnd>(), 0);
    EXPECT_EQ(run.g->globals().run_start_best, run.g->globals().highscore);
}

// The panel's buttons: five on a phone, three where no ad network exists.
struct panel_row {
    rt::os_type os;
    int buttons;
};
constexpr panel_row panel_rows[] = {{rt::os_type::other, 3}, {rt::os_type::android, 5}};

TEST(level_end, a_second_panel_removes_itself_creates_nothing_and_saves_nothing) {
    for (const panel_row r : panel_rows) {
        test::running_game run("rm_mountain", r.os);
        crash(run, 1);
        snow::Globals& g = run.g->globals();
        g.score = 5000;
        g.total_coins = 777;
        run.w().create<snow::objLevelEnd>(0, 0);
        EXPECT_EQ(run.w().instance_number<snow::objLevelEnd>(), 1);
        EXPECT_EQ(run.w().instance_number<snow::level_end_button>(), r.buttons);
        EXPECT_EQ(g.highscore, 0);
        EXPECT_EQ(saved(run, keys::coins.name), 0);
        EXPECT_EQ(saved(run, keys::highscore.name), 0);
    }
}

TEST(level_end, removing_the_panel_takes_its_buttons) {
    for (const panel_row r : panel_rows) {
        test::running_game run("rm_mountain", r.os);
        crash(run, 2);
        ASSERT_EQ(run.w().instance_number<snow::level_end_button>(), r.buttons);
        run.w().first<snow::objLevelEnd>()->destroy();
        EXPECT_EQ(run.w().instance_number<snow::level_end_button>(), 0);
    }
}

TEST(level_end, the_panel_drops_from_above_and_the_buttons_ride_with_it) {
    test::running_game run("rm_mountain", rt::os_type::android);
    crash(run, 1);
    const auto* panel = run.w().first<snow::objLevelEnd>();
    const auto* revive = run.w().first<snow::objButtonRevive>();
    EXPECT_LT(panel->y, 0);
    run.frame(60);
    EXPECT_GT(panel->y, 0);
    EXPECT_DOUBLE_EQ(revive->gui_y, panel->y + 150);
    run.frame(60);
    EXPECT_DOUBLE_EQ(panel->y, 0.45 * run.w().gui_h);
    EXPECT_DOUBLE_EQ(revive->gui_x, run.w().gui_w / 2 - 80);
}

// The click comes with the press, action or not; with effects off the press still dims
// the button, silently.
TEST(level_end, the_click_plays_on_the_press_only_with_effects_on) {
    struct row {
        double sfx;
        bool release_over;
        int clicks;
    };
    for (const row r : {row{1, true, 1}, row{1, false, 1}, row{0, true, 0}, row{0, false, 0}}) {
        test::running_game run;
        rt::ini_file f;
        f.write_real(keys::section, keys::sfx_volume.name, r.sfx);
        ASSERT_TRUE(f.save(run.data.path() + "/" + std::string(keys::music_file)));
        run.os = rt::os_type::android;
        run.restart("rm_mountain");
        run.g->context().simulated->set_auto(false);  // no video loads: Revive says so
        crash(run);
        run.g->voices().set_recording(true);
        run.w().input.queue({ev::touch_down, 0, 145, 510});
        run.frame();
        EXPECT_DOUBLE_EQ(run.w().first<snow::objButtonRevive>()->image_alpha, 0.7);
        if (!r.release_over) run.w().input.queue({ev::touch_move, 0, 300, 300});
        run.w().input.queue({ev::touch_up, 0});
        EXPECT_EQ(count_sounds(run, "sndButtonClick"), r.clicks) << r.sfx << r.release_over;
        // The action (here: the message while no video is loaded) follows only a release
        // over it.
        EXPECT_EQ(run.w().messages.size(), r.release_over ? 1u : 0u);
    }
}

TEST(level_end, while_no_video_is_loaded_revive_and_double_coins_say_so_each_time) {
    test::running_game run("rm_mountain", rt::os_type::android);
    run.g->context().simulated->set_auto(false);
    crash(run);
    for (int i = 0; i < 2; ++i) {
        tap(run, 145, 510);
        tap(run, 225, 680);
    }
    const std::vector<std::string> expected{
        snow::rewarded_video_loading, snow::rewarded_interstitial_loading,
        snow::rewarded_video_loading, snow::rewarded_interstitial_loading};
    EXPECT_EQ(run.w().messages, expected);
    EXPECT_EQ(run.w().instance_number<snow::objLevelEnd>(), 1);
}

// Without an ad network there is nothing to wait for: no Revive, no double coins, no
// message and no ad controller; Restart takes the middle of the panel, Home and the shop
// its sides, in one row, and the places where the videos stood are empty.
TEST(level_end, without_an_ad_network_restart_takes_the_middle_and_no_video_is_offered) {
    test::running_game run("rm_mountain");
    crash(run);
    rt::world& w = run.w();
    EXPECT_EQ(w.instance_number<snow::objButtonRevive>(), 0);
    EXPECT_EQ(w.instance_number<snow::objButton2x>(), 0);
    EXPECT_EQ(w.instance_number<snow::Obj_AdMob>(), 0);
    const auto* panel = w.first<snow::objLevelEnd>();
    const auto* restart = w.first<snow::objButtonRestart>();
    const auto* home = w.first<snow::objButtonHome>();
    const auto* shop = w.first<snow::objButtonShopLevelEnd>();
    ASSERT_TRUE(restart && home && shop);
    EXPECT_DOUBLE_EQ(restart->gui_x, w.gui_w / 2);
    EXPECT_DOUBLE_EQ(home->gui_y, restart->gui_y);
    EXPECT_DOUBLE_EQ(shop->gui_y, restart->gui_y);
    EXPECT_LT(home->gui_x, restart->gui_x);
    EXPECT_GT(shop->gui_x, restart->gui_x);
    EXPECT_DOUBLE_EQ(restart->gui_y, panel->y + snow::objLevelEnd::no_ads_row_y);
    tap(run, 145, 510);  // where Revive stands on a phone
    tap(run, 225, 680);  // where the double coins stand
    EXPECT_TRUE(w.messages.empty());
    EXPECT_EQ(w.instance_number<snow::objLevelEnd>(), 1);
}

// Rewards reach the file with the reward, so that closing the game right afterwards
// loses nothing; a revive pays no coins and sets "revive".
TEST(level_end, coin_rewards_are_saved_with_the_reward) {
    struct row {
        const char* room;
        rt::ad_format format;
        snow::ad_reward pays;       // what the show was for
        std::int64_t wallet_after;  // from 20, with 7 coins in the run
        double revive;
    };
    const row rows[] = {
        {"rm_menu", rt::ad_format::rewarded_video, snow::ad_reward::coins, 70, -1},
        {"rm_mountain", rt::ad_format::rewarded_interstitial, snow::ad_reward::run_coins_again, 27,
         -1},
        {"rm_mountain", rt::ad_format::rewarded_video, snow::ad_reward::revive, 20, 1},
    };
    for (const row& r : rows) {
        test::running_game run(r.room, rt::os_type::android);
        run.frame();  // the advertising controller is made in the first frame
        run.g->globals().total_coins = 20;
        run.g->globals().coins = 7;
        run.g->globals().game_over = r.pays == snow::ad_reward::revive;  // a run to revive
        run.w().first<snow::Obj_AdMob>()->bind_show(r.format, r.pays, 7);
        run.g->context().simulated->send(r.format, rt::ad_reply::kind::reward);
        run.frame();
        EXPECT_EQ(run.g->globals().total_coins, r.wallet_after) << r.room;
        EXPECT_EQ(saved(run, keys::revive.name), r.revive) << r.room;
        run.restart();
        EXPECT_EQ(run.g->globals().total_coins, r.wallet_after == 20 ? 0 : r.wallet_after)
            << r.room << ": the wallet as the next launch reads it";
    }
}

TEST(level_end, a_revive_recentres_the_rider_and_the_run_goes_on) {
    test::running_game run("rm_mountain", rt::os_type::android);
    run.frame();
    run.w().first<snow::objControl>()->world_y = 3000;
    crash(run, 2);
    auto& rider = *run.w().first<snow::objPlayer>();
    const double hsp = rider.hsp, vsp = rider.vsp;
    run.w().first<snow::Obj_AdMob>()->bind_show(rt::ad_format::rewarded_video,
                                                snow::ad_reward::revive, 0);
    run.g->context().simulated->send(rt::ad_format::rewarded_video, rt::ad_reply::kind::reward);
    int frames = 0;
    while (run.w().instance_number<snow::objLevelEnd>() > 0 && frames < 60) {
        run.frame();
        ++frames;
    }
    EXPECT_EQ(run.w().instance_number<snow::level_end_button>(), 0);
    EXPECT_FALSE(run.g->globals().game_over);
    // Back at the centre, then on at the speeds of the crash.
    EXPECT_NEAR(rider.x, run.w().room_width() / 2, std::abs(hsp) + 1e-9);
    run.frame();
    EXPECT_NEAR(rider.vsp, vsp, 0.25 + 1e-9);
    EXPECT_GE(run.w().first<snow::objControl>()->world_y, 3000);
    EXPECT_EQ(run.g->globals().total_games, 1);
}

TEST(level_end, keys_restart_the_run_and_go_home) {
    struct row {
        rt::key key;
        const char* room;
    };
    for (const row r : {row{rt::key::enter, "rm_mountain"}, row{rt::key::escape, "rm_menu"}}) {
        test::running_game run("rm_mountain");
        crash(run, 2);
        // Sent two frames after the crash, while the panel is still dropping: the keys need not
        // wait for it to settle.
        run.w().input.queue({ev::key_down, static_cast<int>(r.key)});
        run.frame(40);
        EXPECT_EQ(run.w().room_name(), r.room);
        // After Enter the room has the same name as before, so only the missing panel shows that
        // the run started again.
        EXPECT_EQ(run.w().instance_number<snow::objLevelEnd>(), 0);
    }
}

}  // namespace
