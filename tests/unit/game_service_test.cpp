// The game service as the game uses it: the progress check posts what the statistics
// and flags have reached, at their thresholds and in table order; posts of a signed-out
// player are dropped and come again with the next check; the leaderboard receives the
// best score; and a platform without the service posts nothing at all. Also the
// identifiers' configuration file.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "game/services/achievements.hpp"
#include "game/services/game_service_calls.hpp"
#include "game/services/game_service_ids.hpp"
#include "game/services/game_service_objects.hpp"
#include "game/services/platform_services.hpp"
#include "runtime/services/platform_ads.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

namespace keys = snow::save_keys;

// A launch on a phone platform, frames run as in the game.
struct phone {
    test::temp_folder data;
    rt::gfx::draw_recorder canvas;
    // Declared last and so destroyed first: the game is gone before the canvas it drew on and
    // before its data folder is removed.
    std::unique_ptr<snow::game> g;

    // The launch happens in the constructor: start() already requests the sign-in, but its outcome
    // arrives only with a later frame. A test can therefore still choose that outcome before its
    // first frame().
    explicit phone(rt::os_type os = rt::os_type::android) {
        snow::game_config c = test::config_for(data.path());
        c.os = os;
        c.ads = rt::ads_for_platform(c.os);
        c.sounds_dir.clear();  // silence: the services need no sound
        g = std::make_unique<snow::game>(c);
        g->start();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) g->frame(canvas, 1080, 1920);
    }
    rt::world& w() { return g->world(); }
    snow::Globals& globals() { return g->globals(); }
    snow::platform_services& services() { return g->context().services; }
    // Dereferenced without a check, so it holds only on a platform that gets the simulated
    // service. With os_type::other the pointer is null.
    rt::simulated_game_service& service() { return *services().simulated_game; }
    // Writes through the running game's own save state, so the next progress check finds the flag
    // without a relaunch. The file must be closed again before the game's code opens it.
    void write_flag(const std::string& key) {
        snow::kelsave_state& s = g->context().save;
        snow::kelsave_open(s, std::string(keys::gamedata_file));
        snow::kelsave_write_real(s, keys::section, key, 1);
        snow::kelsave_close(s);
    }
    // The names of the unlocked achievements, in the order unlocked.
    std::vector<std::string> unlocked_names() {
        // The service knows only identifiers, so each is looked up in the rules table to get its
        // name back. The outer loop runs over the unlocked list, which keeps the order of
        // unlocking; an identifier that matches no rule is left out of the result.
        std::vector<std::string> out;
        for (const std::string& id : service().unlocked())
            for (const snow::achievement_rule& r : snow::achievement_rules)
                if (services().ids.of(r.name) == id) out.emplace_back(r.name);
        return out;
    }
};

TEST(game_service, the_first_launch_signs_in_and_a_check_with_nothing_reached_posts_nothing) {
    phone p;
    // Counted before the first frame: the request belongs to the launch itself, not to a frame.
    EXPECT_EQ(p.service().sign_in_requests(), 1);
    p.frame();
    // Without a completed sign-in the zero below would say less, so the test stops here if it
    // failed.
    ASSERT_TRUE(p.service().signed_in());
    snow::scr_achievements_check_progress(p.w());
    EXPECT_EQ(p.service().achievement_posts(), 0);
    // Signed in: a second sign-in is not started.
    snow::scr_signin_mobile(p.w());
    EXPECT_EQ(p.service().sign_in_requests(), 1);
}

// One row of the table below. `reach` is a plain function pointer, so its lambdas cannot capture;
// `what` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct threshold_case {
    const char* what;
    void (*reach)(snow::Globals&);
    std::vector<std::string> unlocked;
};

class achievement_thresholds : public testing::TestWithParam<threshold_case> {};

// Each row gets its own phone and an empty data folder, so no statistic carries over from another
// row. Comparing whole vectors catches a missing unlock, an extra one and a wrong order alike.
TEST_P(achievement_thresholds, unlock_exactly_what_is_reached) {
    phone p;
    p.frame();
    GetParam().reach(p.globals());
    snow::scr_achievements_check_progress(p.w());
    EXPECT_EQ(p.unlocked_names(), GetParam().unlocked);
}

// The values sit on a threshold or just beside it: 10 games do unlock the 10 step, 4 trees miss
// the 5 step, and 99.99 metres are not rounded up to 100.
INSTANTIATE_TEST_SUITE_P(
    game_service, achievement_thresholds,
    testing::Values(
        threshold_case{"a_run_of_120_metres",
                       [](snow::Globals& g) { g.max_meters = 120; },
                       {"ach_max_meters_100"}},
        threshold_case{"300_metres_reaches_all_five",
                       [](snow::Globals& g) { g.max_meters = 300; },
                       {"ach_max_meters_100", "ach_max_meters_150", "ach_max_meters_200",
                        "ach_max_meters_250", "ach_max_meters_300"}},
        threshold_case{"ten_games",
                       [](snow::Globals& g) { g.total_games = 10; },
                       {"ach_total_games_1", "ach_total_games_10"}},
        threshold_case{
            "four_trees_are_not_five", [](snow::Globals& g) { g.trees_touched = 4; }, {}},
        threshold_case{
            "999_coins",
            [](snow::Globals& g) { g.coins_collected = 999; },
            {"ach_coins_collected_10", "ach_coins_collected_100", "ach_coins_collected_500"}},
        threshold_case{
            "a_fraction_short_of_100_metres", [](snow::Globals& g) { g.total_meters = 99.99; }, {}},
        threshold_case{
            "100000_metres_in_all",
            [](snow::Globals& g) { g.total_meters = 100000; },
            {"ach_total_meters_100", "ach_total_meters_1000", "ach_total_meters_5000",
             "ach_total_meters_10000", "ach_total_meters_50000", "ach_total_meters_100000"}},
        threshold_case{
            "one_spin", [](snow::Globals& g) { g.total_spins = 1; }, {"ach_total_spins_1"}},
        threshold_case{"in_table_order_across_groups",
                       [](snow::Globals& g) {
                           // Set in the reverse of the expected order, so the result can only
                           // match if the table decides the order, not the order in which the
                           // statistics changed.
                           g.total_spins = 50;
                           g.trees_touched = 5;
                           g.max_meters = 150;
                       },
                       {"ach_max_meters_100", "ach_max_meters_150", "ach_trees_touched_5",
                        "ach_total_spins_1", "ach_total_spins_10", "ach_total_spins_50"}}),
    [](const testing::TestParamInfo<threshold_case>& i) { return std::string(i.param.what); });

// These achievements depend on flags in the save file rather than on globals. The board (key 6) is
// expected before the gloves (key 3): the rules table gives the order, not the number in the key.
TEST(game_service, the_save_flags_unlock_revive_and_each_bought_category) {
    phone p;
    p.frame();
    p.write_flag(std::string(keys::revive.name));
    p.write_flag(keys::buy_key(6));  // board
    p.write_flag(keys::buy_key(3));  // gloves
    snow::scr_achievements_check_progress(p.w());
    const std::vector<std::string> want{"ach_revive", "ach_buy_board", "ach_buy_gloves"};
    EXPECT_EQ(p.unlocked_names(), want);
    // Every later check posts them again; nothing new unlocks.
    const int posts = p.service().achievement_posts();
    snow::scr_achievements_check_progress(p.w());
    // The service counts posts, not unlocks: three flags give 3 posts at the first check and 6
    // after the second, while the unlocked list stays at three names.
    EXPECT_EQ(p.service().achievement_posts(), 2 * posts);
    EXPECT_EQ(p.unlocked_names(), want);
}

TEST(game_service, posts_of_a_signed_out_player_are_dropped_and_the_next_check_posts_again) {
    phone p;
    // Must come before the first frame, which is when the sign-in requested at launch gets its
    // answer.
    p.service().set_sign_in_succeeds(false);
    p.frame();
    ASSERT_FALSE(p.service().signed_in());
    p.globals().total_games = 1;
    p.globals().highscore = 250;
    snow::scr_achievements_check_progress(p.w());
    snow::scr_leaderboardpost_mobile(p.w());
    // One game reaches one threshold, hence one post. It is counted although the service drops it,
    // which shows that the check does not hold back for a signed-out player.
    EXPECT_EQ(p.service().achievement_posts(), 1);
    EXPECT_TRUE(p.service().unlocked().empty());
    EXPECT_TRUE(p.service().scores().empty());

    // The achievements view signs in first; the next check unlocks what was dropped.
    p.service().set_sign_in_succeeds(true);
    snow::scr_signin_mobile(p.w());
    // The new sign-in also needs a frame to complete; a check made before it would be dropped like
    // the first.
    p.frame();
    snow::scr_achievements_check_progress(p.w());
    EXPECT_EQ(p.unlocked_names(), std::vector<std::string>{"ach_total_games_1"});
}

TEST(game_service, the_leaderboard_receives_the_best_score_at_every_submission) {
    phone p;
    p.frame();
    p.globals().highscore = 480;
    snow::scr_leaderboardpost_mobile(p.w());
    snow::scr_leaderboardpost_mobile(p.w());  // unchanged, submitted again
    // Checked first because the loop below would pass without testing anything on an empty list.
    ASSERT_EQ(p.service().scores().size(), 2u);
    for (const auto& s : p.service().scores()) {
        EXPECT_EQ(s.value, 480);
        EXPECT_EQ(s.leaderboard, p.services().ids.leaderboard);
    }
}

TEST(game_service, views_open_only_signed_in_and_their_closing_is_logged_on_ios) {
    phone p(rt::os_type::ios);
    // Which of the two service objects exists depends on the platform; iOS gets this one and not
    // the other.
    EXPECT_EQ(p.w().count(snow::Obj_GameCenter::type()), 1);
    EXPECT_EQ(p.w().count(snow::Obj_GooglePlayServices::type()), 0);
    p.frame();
    ASSERT_TRUE(p.service().signed_in());
    snow::scr_achievementsshow_mobile(p.w());
    EXPECT_TRUE(p.service().view_open());
    // One frame more than the view stays open, so that its closing has also been processed and
    // logged.
    p.frame(rt::simulated_game_service::view_frames + 1);
    EXPECT_FALSE(p.service().view_open());
    const auto& lines = p.w().log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "View DidFinish"), 1);
}

TEST(game_service, the_menu_views_sign_in_first_and_the_achievements_view_posts_first) {
    phone p;
    p.service().set_sign_in_succeeds(false);
    p.frame();
    snow::open_leaderboards_view(p.w());
    // Opening the leaderboard while signed out starts a second sign-in instead of showing the
    // view.
    EXPECT_EQ(p.service().sign_in_requests(), 2);  // the launch's and the button's
    EXPECT_FALSE(p.service().view_open());

    p.service().set_sign_in_succeeds(true);
    p.frame();  // the button's flow ends signed in
    // Set only after the last frame, with no check called here: the unlock expected below can come
    // only from opening the achievements view.
    p.globals().max_meters = 100;
    snow::open_achievements_view(p.w());
    // Still 2, since a signed-in player is not asked again.
    EXPECT_EQ(p.service().sign_in_requests(), 2);
    EXPECT_EQ(p.unlocked_names(), std::vector<std::string>{"ach_max_meters_100"});
    EXPECT_EQ(p.service().achievement_views(), 1);
    EXPECT_TRUE(p.service().view_open());
}

// Where the platform has no game service, the routines ask nothing of any service, even
// one that would answer: a simulated one slipped in behind the platform's back.
TEST(game_service, a_platform_without_the_service_posts_nothing) {
    test::running_game run;  // platform other
    ASSERT_EQ(run.g->context().services.simulated_game, nullptr);
    auto spy = std::make_unique<rt::simulated_game_service>();
    // Taken before the move: moving the pointer hands over ownership but leaves the object where
    // it is, so the reference stays valid as long as the game's services keep it.
    rt::simulated_game_service& s = *spy;
    run.g->context().services.game = std::move(spy);
    snow::Globals& g = run.g->globals();
    // High enough that a phone would post: 500 metres pass the 300 step and 1000 games pass the 10
    // step. The zeros below therefore come from the platform, not from a lack of progress.
    g.max_meters = 500;
    g.total_games = 1000;
    g.highscore = 900;
    snow::scr_signin_mobile(run.w());
    snow::scr_achievements_check_progress(run.w());
    snow::scr_leaderboardpost_mobile(run.w());
    snow::scr_achievementsshow_mobile(run.w());
    snow::scr_leaderboardshow_mobile(run.w());
    EXPECT_EQ(s.sign_in_requests(), 0);
    EXPECT_EQ(s.achievement_posts(), 0);
    EXPECT_EQ(s.score_posts(), 0);
    // Neither count can be negative, so a sum of 0 means that neither view was opened.
    EXPECT_EQ(s.achievement_views() + s.leaderboard_views(), 0);
    EXPECT_EQ(run.w().count(snow::Obj_GooglePlayServices::type()), 0);
    EXPECT_EQ(run.w().count(snow::Obj_GameCenter::type()), 0);
}

TEST(game_service, the_shipped_configuration_names_every_achievement_once) {
    snow::game_service_ids ids;
    std::string error;
    ASSERT_TRUE(ids.load_file(std::string(SNOW_ASSETS_DIR) + "/services/game_service.txt", error))
        << error;
    EXPECT_EQ(ids.achievements.size(), 39u);
    std::set<std::string> distinct;
    for (const auto& [name, id] : ids.achievements) distinct.insert(id);
    // The leaderboard joins the same set, so 39 + 1 = 40 distinct values also rule out that it
    // shares an identifier with an achievement.
    distinct.insert(ids.leaderboard);
    EXPECT_EQ(distinct.size(), 40u);
}

TEST(game_service, a_configuration_that_is_wrong_is_refused_with_its_line) {
    std::string all;
    for (const snow::achievement_rule& r : snow::achievement_rules)
        all += std::string(r.name) + " ABCDEFGHIJKLMNOPQR\n";
    all += "lb_best_score LBLBLBLBLBLBLBLBLB\n";
    struct bad {
        std::string text, says;
    };
    // The first four cases fail on a particular line. The last two drop the first line
    // (ach_revive) or the last (lb_best_score), so each remaining line is well formed and the
    // message names what is absent instead of a line.
    const std::vector<bad> cases{
        {all + "ach_revive ABCDEFGHIJKLMNOPQR\n", "line 41: ach_revive is given twice"},
        {all + "ach_flying ABCDEFGHIJKLMNOPQR\n", "line 41: unknown name 'ach_flying'"},
        {"ach_revive SHORT\n", "line 1: identifier 'SHORT'"},
        {"ach_revive\n", "line 1: expected NAME IDENTIFIER"},
        {all.substr(all.find('\n') + 1), "no identifier for ach_revive"},
        {all.substr(0, all.rfind("lb_best_score")), "no identifier for lb_best_score"},
    };
    for (const bad& c : cases) {
        snow::game_service_ids ids;
        std::string error;
        EXPECT_FALSE(ids.parse(c.text, error, "ids.txt")) << c.says;
        // Looks for a fragment, so the rest of the message may change without breaking the test.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
