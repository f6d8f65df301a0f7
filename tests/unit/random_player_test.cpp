// A random player taps, holds, presses keys and switches away for many minutes of game,
// on every platform family, through every screen. What it checks holds at
// every frame whatever was pressed: the wallet is not negative, the world does not pile up
// instances, and on the menu the file holds at least the wallet in memory (no screen
// leaves coins unsaved behind it). A kill and a new launch at the end find the
// same wallet. The sanitizer build turns any bad access on the way into a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <string>

#include "game/game_context.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "runtime/services/simulated_ads.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

namespace keys = snow::save_keys;
using ev = rt::input_event::kind;

double saved_coins(test::running_game& run) {
    snow::kelsave_state& s = run.g->context().save;
    snow::kelsave_open(s, std::string(keys::gamedata_file));
    const double v = snow::kelsave_read_real(s, keys::section, keys::coins.name, 0);
    snow::kelsave_close(s);
    return v;
}

int live_instances(test::running_game& run) {
    int n = 0;
    run.w().for_each([&](rt::Instance&) { ++n; });
    return n;
}

// One player's habits: mostly taps and holds anywhere on the screen, now and then a key,
// a second finger or a trip to another window.
class random_player {
  public:
    explicit random_player(std::uint32_t seed) : rng_(seed) {}

    // Now and then a reply of the ad network that no show asked for, or asked for long
    // ago: a reward, a close or a failure, in whatever order.
    void stray_ad_reply(rt::simulated_ads& ads) {
        if (!chance(1.0 / 900)) return;
        using kind = rt::ad_reply::kind;
        const rt::ad_format f =
            chance(0.5) ? rt::ad_format::rewarded_video : rt::ad_format::rewarded_interstitial;
        const double pick = uniform(0, 1);
        ads.send(f, pick < 0.6 ? kind::reward : pick < 0.8 ? kind::closed : kind::show_failed);
    }

    // Queues this frame's input, if any.
    void act(rt::input_state& in) {
        if (hold_left_ > 0) {
            if (--hold_left_ == 0)
                in.queue({ev::touch_up, finger_});
            else if (chance(0.2))
                in.queue({ev::touch_move, finger_, x(), y()});
            return;
        }
        if (rest_left_ > 0) {
            --rest_left_;
            return;
        }
        const double pick = uniform(0, 1);
        if (pick < 0.75) {
            finger_ = chance(0.9) ? 0 : 1 + static_cast<int>(uniform(0, 3));
            in.queue({ev::touch_down, finger_, x(), y()});
            hold_left_ = chance(0.7) ? 1 + whole(4) : 1 + whole(90);
        } else if (pick < 0.92) {
            const int k = whole(static_cast<int>(rt::key::count));
            in.queue({ev::key_down, k});
            pending_key_up_ = k;
        } else if (pick < 0.96) {
            in.queue({ev::focus_lost});
            in.queue({ev::focus_gained});
        } else {
            rest_left_ = whole(400);  // puts the phone down
        }
        if (rest_left_ == 0) rest_left_ = whole(40);
    }
    // Lets go of a key pressed on the frame before.
    void release_key(rt::input_state& in) {
        if (pending_key_up_ >= 0) in.queue({ev::key_up, pending_key_up_});
        pending_key_up_ = -1;
    }

  private:
    double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }
    int whole(int n) { return std::uniform_int_distribution<>(0, n - 1)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    double x() { return uniform(0, 450); }
    double y() { return uniform(0, 800); }

    std::mt19937 rng_;
    int finger_ = 0;
    int hold_left_ = 0;
    int rest_left_ = 0;
    int pending_key_up_ = -1;
};

struct platform_case {
    rt::os_type os;
    std::uint32_t seed;
};

void PrintTo(const platform_case& pc, std::ostream* os) {
    *os << "seed " << pc.seed;
}

class random_play : public ::testing::TestWithParam<platform_case> {};

TEST_P(random_play, leaves_no_coins_unsaved_behind_any_screen) {
    const platform_case pc = GetParam();
    test::running_game run(nullptr, pc.os);
    random_player player(pc.seed);
    // A screen the taps have not found for three minutes is visited directly, so that every
    // screen gets its share of the taps whatever the layout of the buttons. Never from a run
    // still going: no player can leave one but through its buttons.
    constexpr int visit_after = 3 * 60 * 60;
    std::map<std::string, int> last_seen{
        {"rm_menu", 0}, {"rm_mountain", 0}, {"rm_shop", 0}, {"rm_wheel", 0}};
    int menu_checks = 0;

    // Twelve minutes of game.
    constexpr int frames = 12 * 60 * 60;
    for (int f = 0; f < frames; ++f) {
        const bool mid_run = run.w().room_name() == "rm_mountain" && !run.g->globals().game_over;
        for (auto& [r, seen] : last_seen) {
            if (mid_run || f - seen <= visit_after) continue;
            run.enter(r.c_str());
            seen = f;
            break;
        }
        player.release_key(run.w().input);
        player.act(run.w().input);
        if (run.g->context().simulated) player.stray_ad_reply(*run.g->context().simulated);
        run.frame();

        const std::string room = run.w().room_name();
        if (auto it = last_seen.find(room); it != last_seen.end()) it->second = f;
        const std::int64_t wallet = run.g->globals().total_coins;
        ASSERT_GE(wallet, 0) << "frame " << f << " in " << room;
        ASSERT_LT(live_instances(run), 5000) << "frame " << f << " in " << room;
        // The file may hold more: the stake of a spin left while turning is forfeit in
        // memory and goes to the file with the next save.
        if (room == "rm_menu" && f % 30 == 0) {
            ASSERT_GE(saved_coins(run), static_cast<double>(wallet))
                << "frame " << f << ": a kill on the menu now would lose coins";
            ++menu_checks;
        }
    }
    EXPECT_GT(menu_checks, 0);

    const double on_disk = saved_coins(run);
    run.restart();
    run.frame(2);
    EXPECT_EQ(static_cast<double>(run.g->globals().total_coins), on_disk);
}

INSTANTIATE_TEST_SUITE_P(platforms, random_play,
                         ::testing::Values(platform_case{rt::os_type::other, 300},
                                           platform_case{rt::os_type::android, 300},
                                           platform_case{rt::os_type::ios, 300}),
                         [](const auto& p) {
                             switch (p.param.os) {
                                 case rt::os_type::android:
                                     return std::string("android");
                                 case rt::os_type::ios:
                                     return std::string("ios");
                                 default:
                                     return std::string("other");
                             }
                         });

}  // namespace
