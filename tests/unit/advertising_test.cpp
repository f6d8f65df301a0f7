// The advertising controllers over the simulated network: the consent flow's failures,
// the banner's visibility and re-creation, the two ad buttons, and the absence of the
// controller where no ads exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "game/game_context.hpp"
#include "game/globals.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/rooms/transitions.hpp"
#include "game/services/Obj_AdMob.hpp"
#include "game/services/ad_buttons.hpp"
#include "game/services/show_ad.hpp"
#include "game/ui/Obj_AdMob_Banner.hpp"
#include "runtime/services/simulated_ads.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

using consent = rt::consent_reply::kind;
using ev = rt::input_event::kind;

// Runs the whole game as an Android phone against a simulated ad network. Tests queue touches or
// network replies, advance frames so that the controllers can react, then read the network's
// request counters and the game's state. A reply or touch takes effect only when a frame runs, so
// the frame calls between steps are part of each test. The last test uses a game without ads
// instead and so does not use this fixture.
struct phone : ::testing::Test {
    test::running_game run{nullptr, rt::os_type::android};
    // Usable only where the game has a simulated network; on a game without ads the pointer is
    // null.
    rt::simulated_ads& ads() { return *run.g->context().simulated; }
    int loads() {
        return ads().of(rt::ad_format::interstitial).load_requests +
               ads().of(rt::ad_format::rewarded_video).load_requests +
               ads().of(rt::ad_format::rewarded_interstitial).load_requests;
    }
};

// Every failure on the way to consent switches to non-personalised ads and loads them
// all; a form that closes loads them as the player chose.
TEST_F(phone, consent_failures_fall_back_to_non_personalised_ads) {
    struct step {
        consent what;
        // Steps that carry no consent result leave both at zero. In the rows below an update with
        // 2 reads back as "REQUIRED" and a form closed with 3 as "OBTAINED".
        int status = 0, type = 0;
    };
    struct row {
        std::vector<step> steps;
        bool non_personalised;
        const char* status;
    };
    const row rows[] = {
        {{{consent::update_failed}}, true, "UNKNOWN"},
        {{{consent::updated, 2, 0}, {consent::form_load_failed}}, true, "REQUIRED"},
        {{{consent::updated, 2, 0}, {consent::form_loaded}, {consent::form_show_failed}},
         true,
         "REQUIRED"},
        {{{consent::updated, 2, 0}, {consent::form_loaded}, {consent::form_closed, 3, 1}},
         false,
         "OBTAINED"},
    };
    for (const row& r : rows) {
        // The load counters add up over a game's life, so each row needs a game of its own for the
        // exact counts below.
        test::running_game game(nullptr, rt::os_type::android);
        rt::simulated_ads& a = *game.g->context().simulated;
        // With automatic replies off, the consent answers come only from the row's steps.
        a.set_auto(false);
        game.frame(3);
        for (const step& s : r.steps) {
            // Checked before every step, the last included: no video may be requested while
            // consent is still undecided.
            EXPECT_EQ(a.of(rt::ad_format::rewarded_video).load_requests, 0);
            a.send_consent(s.what, s.status, s.type);
            game.frame();
        }
        for (rt::ad_format f : {rt::ad_format::interstitial, rt::ad_format::rewarded_video,
                                rt::ad_format::rewarded_interstitial})
            EXPECT_EQ(a.of(f).load_requests, 1) << rt::ad_format_name(f);
        EXPECT_EQ(a.consent().non_personalised, r.non_personalised);
        // A failed form leaves the status from the last update in place, so "REQUIRED" can stand
        // beside non-personalised ads.
        EXPECT_EQ(game.w().first<snow::Obj_AdMob>()->status, r.status);
    }
}

TEST_F(phone, every_reply_is_written_to_the_debug_log) {
    run.frame(3);
    // The reply is only sent here; the frame after it lets the controller handle it and write the
    // log line.
    ads().send(rt::ad_format::rewarded_video, rt::ad_reply::kind::load_failed);
    run.frame();
    const auto& lines = run.w().log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "AdMob: {\"type\": \"ad\", \"format\": \"rewarded_video\", \"event\": "
                        "\"load_failed\"}"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AdMob: {\"type\": \"initialised\"}"),
              lines.end());
}

TEST_F(phone, the_banner_hides_while_riding_and_shows_over_the_panel_and_elsewhere) {
    run.frame();
    EXPECT_TRUE(ads().banner().visible) << "the menu";
    run.enter("rm_mountain");
    run.frame();
    EXPECT_FALSE(ads().banner().visible) << "riding";
    // Pausing must not count as having left the ride: the banner stays hidden until the run is
    // over or the room changes.
    run.g->globals().pause = true;
    run.frame();
    EXPECT_FALSE(ads().banner().visible) << "paused";
    run.g->globals().pause = false;
    // Moving the player far along the slope ends the level without riding it, and the panel comes
    // up within the next two frames.
    run.w().first<snow::objPlayer>()->x = 5000;
    run.frame(2);
    EXPECT_TRUE(ads().banner().visible) << "over the level-end panel";
    run.enter("rm_shop");
    run.frame();
    EXPECT_TRUE(ads().banner().visible) << "the shop";
    // The count covers the menu, the mountain and the shop, so hiding and showing must reuse the
    // same banner.
    EXPECT_EQ(ads().banner().creations, 1) << "one banner across the rooms";
}

TEST_F(phone, a_new_display_height_makes_the_banner_again_once) {
    // The first banner has to exist before the size changes, or there would be nothing to make
    // again.
    run.frame(2);
    run.w().display_w = 1920;
    run.w().display_h = 1080;
    run.frame(5);
    // One creation at the start and one for the new height. The five frames would show a
    // controller that made the banner again on every frame.
    EXPECT_EQ(ads().banner().creations, 2);
    EXPECT_TRUE(ads().banner().created);
    EXPECT_EQ(run.w().first<snow::Obj_AdMob_Banner>()->displayHeight, 1080);
}

TEST_F(phone, the_rewarded_button_shows_a_video_or_asks_for_one) {
    run.frame();
    // Between the menu's title and its Play button, so that the touch meets no other.
    auto& button = run.w().create<snow::Obj_AdMob_Rewarded>(225, 310);
    button.depth = -10;
    // Press and release fall in separate frames, so the button sees a touch begin and then end
    // over it.
    auto release_over = [&] {
        run.w().input.queue({ev::touch_down, 0, 225, 310});
        run.frame();
        run.w().input.queue({ev::touch_up, 0});
        run.frame();
    };
    release_over();  // nothing loaded yet
    EXPECT_EQ(run.w().messages, std::vector<std::string>{snow::rewarded_video_loading});
    // A tap with nothing loaded gives only the message; no show request reaches the network.
    EXPECT_EQ(ads().of(rt::ad_format::rewarded_video).show_requests, 0);
    // These frames give the simulated network time to load the video that the first tap found
    // missing.
    run.frame(70);
    release_over();
    EXPECT_EQ(ads().of(rt::ad_format::rewarded_video).show_requests, 1);
    // The reward arrives only after the video has played, so the coins are read well after the
    // show request.
    run.frame(125);
    EXPECT_EQ(run.g->globals().total_coins, 50) << "outside the run a video pays 50 coins";
}

TEST_F(phone, the_consent_reset_button_starts_consent_afresh) {
    run.frame(3);
    // Consent must already have been settled, or the return to 0 below would prove nothing.
    ASSERT_EQ(ads().consent_status(), 1);
    run.w().create<snow::Obj_AdMob_Consent_Reset>(225, 400);
    run.w().input.queue({ev::touch_down, 0, 225, 400});
    run.frame();
    run.w().input.queue({ev::touch_up, 0});
    run.frame();
    EXPECT_EQ(ads().consent().resets, 1);
    EXPECT_EQ(ads().consent_status(), 0);
    EXPECT_EQ(run.w().messages, std::vector<std::string>{"Consent Reset Done"});
}

TEST(no_ads, the_controller_removes_itself_and_the_banner_controller_asks_nothing) {
    // With no platform given, the game has no simulated network.
    test::running_game run;
    run.frame(3);
    // The ad controller is gone after the first frames, while the banner controller stays and has
    // to cope without a network.
    EXPECT_EQ(run.w().instance_number<snow::Obj_AdMob>(), 0);
    EXPECT_EQ(run.w().instance_number<snow::Obj_AdMob_Banner>(), 1);
    EXPECT_EQ(run.g->context().simulated, nullptr);
    // The ads interface exists even here and answers that nothing is loaded, so game code can ask
    // it on every platform.
    EXPECT_FALSE(run.g->context().ads->is_loaded(rt::ad_format::rewarded_video));
}

}  // namespace

// A reward pays what its show was for, once, on whatever screen it arrives: the run's
// coins as many as there were at the show, 50 coins for a coin video even in a run, a
// revive only while the run it was for is still there; a reward no show is owed, or a
// second one for the same show, pays nothing.
TEST(ad_rewards, pay_what_their_show_was_for_once) {
    using snow::ad_reward;
    struct row {
        const char* name;
        const char* shown_in;  // the room of the show
        rt::ad_format format;
        std::optional<ad_reward> shown_for;  // none: no show at all
        const char* reward_in;               // the room the reward arrives in
        int rewards;                         // replies the network sends
        bool other_format;                   // of the format not shown
        std::int64_t wallet_gain;
        bool revived;
    };
    const auto video = rt::ad_format::rewarded_video;
    const auto interstitial = rt::ad_format::rewarded_interstitial;
    const row rows[] = {
        {"double coins, then Home", "rm_mountain", interstitial, ad_reward::run_coins_again,
         "rm_menu", 1, false, 7, false},
        {"the shop's video, then a run", "rm_shop", video, ad_reward::coins, "rm_mountain", 1,
         false, 50, false},
        {"a revive, then Restart", "rm_mountain", video, ad_reward::revive, "rm_mountain", 1, false,
         0, false},
        {"a revive in its run", "rm_mountain", video, ad_reward::revive, nullptr, 1, false, 0,
         true},
        {"a reward no show is owed", "rm_menu", video, std::nullopt, nullptr, 1, false, 0, false},
        {"two rewards for one show", "rm_menu", video, ad_reward::coins, nullptr, 2, false, 50,
         false},
        {"a reward of another format", "rm_menu", interstitial, ad_reward::coins, nullptr, 1, true,
         0, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        test::running_game run(r.shown_in, rt::os_type::android);
        run.frame();  // the advertising controller is made in the first frame
        snow::Globals& g = run.g->globals();
        g.total_coins = 20;
        g.coins = 7;
        g.game_over = true;  // in the run room: the run that ended
        if (r.shown_for)
            run.w().first<snow::Obj_AdMob>()->bind_show(r.format, *r.shown_for, g.coins);
        if (r.reward_in) {
            run.enter(r.reward_in);
            g.coins = 0;
            g.game_over = false;  // a new run, or no run at all
        }
        // A reward of the other format than the one shown, for the last row.
        const rt::ad_format sent =
            std::string(r.name) == "a reward of another format" ? video : r.format;
        for (int i = 0; i < r.rewards; ++i)
            run.g->context().simulated->send(sent, rt::ad_reply::kind::reward);
        run.frame();
        EXPECT_EQ(g.total_coins, 20 + r.wallet_gain);
        EXPECT_EQ(run.w().count(snow::objTransition::type()) > 0, r.revived);
    }
}
