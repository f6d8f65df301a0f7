// The prize wheel through a whole game: the prize table, the length of a spin, the same
// spin from the same seed, the 50 draws for an item not owned yet, the grant's one batch,
// the sounds of a spin, the prize display and the wheel button's badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "game/ui/wheel_button.hpp"
#include "game/wheel/objWheel.hpp"
#include "game/wheel/objWheelPrize.hpp"
#include "game/wheel/prize_table.hpp"
#include "game/wheel/wheel_buttons.hpp"
#include "runtime/audio/voice_manager.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

namespace keys = snow::save_keys;
using snow::objWheel;
using snow::outfit_category;

snow::objWheel& wheel_of(test::running_game& run) {
    return *run.w().first<objWheel>();
}

double saved(test::running_game& run, const std::string& key) {
    snow::kelsave_state& s = run.g->context().save;
    snow::kelsave_open(s, std::string(keys::gamedata_file));
    const double v = snow::kelsave_read_real(s, keys::section, key, -1);
    snow::kelsave_close(s);
    return v;
}

// Brings the wheel to rest at `angle` (so that it names that prize) and grants it in the
// next frame.
void grant_at(test::running_game& run, double angle) {
    objWheel& wl = wheel_of(run);
    wl.angle = angle;
    run.frame();
    wl.spinning = true;
    run.frame();
}

int count(const std::vector<rt::sound_record>& recs, const std::string& name) {
    return static_cast<int>(
        std::count_if(recs.begin(), recs.end(), [&](const auto& r) { return r.name == name; }));
}

TEST(wheel, the_prize_table_gives_each_border_to_the_segment_below_it) {
    struct row {
        double angle;
        const char* name;
    };
    const row rows[] = {
        {0, "Character"},
        {36, "Character"},
        {36.0000001, "Gloves"},
        {72, "Gloves"},
        {90, "100"},
        {108, "100"},
        {126, "Pants"},
        {162, "Board"},
        {198, "Boots"},
        {234, "25"},
        {270, "Helmet"},
        {306, "50"},
        {324, "50"},
        {324.5, "Body"},
        {359.9999, "Body"},
        // Outside 0..360, as scripts may set it: taken modulo 360.
        {360, "Character"},
        {-1, "Body"},
        {720 + 100, "100"},
    };
    for (const row& r : rows) EXPECT_EQ(snow::prize_at(r.angle), r.name) << r.angle;

    struct payout {
        const char* name;
        int coins;
        std::optional<outfit_category> category;
    };
    const payout payouts[] = {
        {"25", 25, std::nullopt},
        {"50", 50, std::nullopt},
        {"100", 100, std::nullopt},
        {"Helmet", 0, outfit_category::head},
        {"Body", 0, outfit_category::body},
        {"Character", 0, outfit_category::character},
        {"", 0, std::nullopt},
        {"Hat", 0, std::nullopt},
    };
    for (const payout& p : payouts) {
        const snow::prize_payout got = snow::prize_of(p.name);
        EXPECT_EQ(got.coins, p.coins) << p.name;
        EXPECT_EQ(got.category, p.category) << p.name;
    }
}

// The slow-down alone decides the length: about 1,988 degrees over 408 frames from 25,
// about 2,788 degrees over 435 frames from just under 35.
TEST(wheel, a_spin_lasts_and_turns_by_its_launch_speed_alone) {
    struct row {
        double launch;
        int frames;
        double degrees;
    };
    for (const row r : {row{25, 408, 1988}, row{34.9999, 435, 2788}}) {
        test::running_game run("rm_wheel");
        run.frame();
        objWheel& wl = wheel_of(run);
        wl.wheel_speed = r.launch;
        wl.spinning = true;
        int frames = 0;
        double turned = 0;
        while (wl.wheel_speed > 0 && frames < 1000) {
            const double before = wl.angle;
            run.frame();
            turned += std::fmod(wl.angle - before + 360, 360);
            ++frames;
        }
        EXPECT_NEAR(frames, r.frames, 1) << r.launch;
        EXPECT_NEAR(turned, r.degrees, 5) << r.launch;
        EXPECT_TRUE(wl.spinning) << "at rest, the prize waits one frame";
        run.frame();
        EXPECT_FALSE(wl.spinning);
    }
}

struct spin_result {
    double launch, angle;
    std::string prize;
    int item;
    std::int64_t coins;
};

spin_result paid_spin(std::uint64_t seed) {
    test::running_game run;
    run.g.reset();
    snow::game_config c = test::config_for(run.data.path());
    c.seed = seed;
    run.g = std::make_unique<snow::game>(c);
    run.g->start();
    run.enter("rm_wheel");
    run.frame();
    run.g->globals().total_coins = 50;
    objWheel& wl = wheel_of(run);
    wl.request_spin();
    const double launch = wl.wheel_speed;
    run.frame(450);
    return {launch, wl.angle, wl.prize, wl.prize_item, run.g->globals().total_coins};
}

TEST(wheel, the_same_seed_spins_the_same_spin) {
    const spin_result a = paid_spin(7), b = paid_spin(7), other = paid_spin(8);
    EXPECT_GE(a.launch, 25);
    EXPECT_LT(a.launch, 35);
    EXPECT_EQ(a.launch, b.launch);
    EXPECT_EQ(a.angle, b.angle);
    EXPECT_EQ(a.prize, b.prize);
    EXPECT_FALSE(a.prize.empty());
    EXPECT_EQ(a.item, b.item);
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_NE(a.launch, other.launch);
    EXPECT_NE(a.angle, other.angle);
}

// Up to 50 draws for a locked item, then one more that is the prize whatever it is: the
// generator moves by exactly the draws made.
TEST(wheel, an_outfit_prize_draws_until_it_finds_a_locked_item_or_fifty_times) {
    struct row {
        int locked;  // the one locked boots item; -1: every one owned
    };
    for (const row r : {row{-1}, row{3}, row{7}}) {
        test::running_game run("rm_wheel");
        run.frame();
        objWheel& wl = wheel_of(run);
        const int max = wl.owned.max[static_cast<size_t>(outfit_category::boots)];
        ASSERT_EQ(max, 7);
        for (int i = 0; i <= max; ++i)
            wl.owned.items[static_cast<size_t>(outfit_category::boots)][static_cast<size_t>(i)] =
                i == r.locked ? snow::item_locked : snow::item_owned;
        wl.angle = 200;
        run.frame();
        ASSERT_EQ(wl.reward, "Boots");

        rt::random_generator model = run.w().random;
        int expected = -1, draws = 0;
        while (draws < objWheel::item_draws && expected < 0) {
            const int v = static_cast<int>(model.irandom(max));
            ++draws;
            if (v == r.locked) expected = v;
        }
        if (expected < 0) expected = static_cast<int>(model.irandom(max));
        // A tap in the frame between the rest and the grant grants at once, with no other
        // draw in between (the controller draws for the slope every frame).
        wl.spinning = true;
        run.g->globals().total_coins = 0;
        wl.request_spin();
        EXPECT_EQ(wl.prize_item, expected) << r.locked;
        EXPECT_EQ(run.w().random.next_u64(), model.next_u64()) << "draws made: " << r.locked;
        EXPECT_EQ(saved(run, keys::item_key(5, expected)), 1);
        EXPECT_EQ(wl.owned.state(outfit_category::boots, expected), snow::item_owned);
    }
}

// One open, one close: the item and the wallet reach the file together. An item that the
// extra draw finds equipped is written back as owned, as every grant writes it.
TEST(wheel, the_grant_writes_the_item_and_the_wallet_in_one_batch) {
    test::running_game run("rm_wheel");
    run.frame();
    objWheel& wl = wheel_of(run);
    run.g->globals().total_coins = 75;
    wl.angle = 100;  // "100"
    run.frame();
    wl.spinning = true;
    const size_t before = run.w().log.lines().size();
    run.frame();
    const auto& lines = run.w().log.lines();
    int opens = 0, closes = 0;
    for (size_t i = before; i < lines.size(); ++i) {
        opens += lines[i].rfind("OPEN INI", 0) == 0;
        closes += lines[i].rfind("CLOSE INI", 0) == 0;
    }
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(saved(run, std::string(keys::coins.name)), 175);

    // A helmet when every helmet is owned and the drawn one is worn (2).
    for (auto& s : wl.owned.items[static_cast<size_t>(outfit_category::head)]) s = 1;
    snow::kelsave_state& s = run.g->context().save;
    snow::kelsave_open(s, std::string(keys::gamedata_file));
    for (int i = 0; i <= wl.owned.max[4]; ++i)
        snow::kelsave_write_real(s, keys::section, keys::item_key(4, i), 2);
    snow::kelsave_close(s);
    grant_at(run, 270);
    ASSERT_EQ(wl.prize, "Helmet");
    EXPECT_EQ(saved(run, keys::item_key(4, wl.prize_item)), 1);
    EXPECT_EQ(saved(run, std::string(keys::coins.name)), 175);
}

TEST(wheel, a_spin_clicks_its_coins_ticks_at_most_once_in_six_frames_and_rewards_its_grant) {
    test::running_game run("rm_wheel");
    run.frame();
    run.g->voices().set_recording(true);
    objWheel& wl = wheel_of(run);
    // The free spin: no coin sound.
    wl.free_spin = true;
    run.g->globals().total_coins = 100;
    wl.request_spin();
    std::vector<rt::sound_record> recs;
    for (int i = 0; i < 440; ++i) {
        run.frame();
        for (auto& r : run.g->voices().take_records()) recs.push_back(r);
    }
    EXPECT_EQ(run.g->globals().total_coins, 100 + snow::prize_of(wl.prize).coins);
    EXPECT_EQ(count(recs, "sndCoin"), 0);
    EXPECT_EQ(count(recs, "sndReward"), 1);
    std::vector<long> ticks;
    for (const auto& r : recs)
        if (r.name.rfind("sndWheelTick", 0) == 0) ticks.push_back(r.frame);
    // Fast, a tick every sixth frame; slow, one a border: over 2,000 degrees, dozens.
    EXPECT_GE(ticks.size(), 20u);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_GE(ticks[i] - ticks[i - 1], 6);
    // Then a paid spin: its coin sound at once.
    wl.request_spin();
    run.frame();
    EXPECT_EQ(count(run.g->voices().take_records(), "sndCoin"), 1);
}

TEST(wheel, a_won_item_grows_over_the_wheel_holds_and_shrinks_away) {
    test::running_game run("rm_wheel");
    run.frame();
    objWheel& wl = wheel_of(run);
    wl.angle = 130;  // "Pants"
    run.frame();
    // Only item 13 is left to win: design 3 with flames.
    for (auto& s : wl.owned.items[static_cast<size_t>(outfit_category::pants)]) s = 1;
    wl.owned.items[static_cast<size_t>(outfit_category::pants)][13] = 0;
    wl.spinning = true;
    run.frame();
    ASSERT_EQ(wl.prize_item, 13);
    snow::objWheelPrize* p = run.w().first<snow::objWheelPrize>();
    ASSERT_NE(p, nullptr);
    // Made far away and at nothing; it comes to the wheel with its first step.
    EXPECT_EQ(p->x, -10000);
    EXPECT_EQ(p->scale, 0);
    EXPECT_TRUE(p->special_pants);
    EXPECT_EQ(p->image_index, 3);
    EXPECT_EQ(p->depth, wl.depth - 100);
    run.frame();
    EXPECT_EQ(p->x, wl.x);
    EXPECT_EQ(p->y, wl.y);
    EXPECT_DOUBLE_EQ(p->scale, 0.025);
    run.frame(39);
    EXPECT_EQ(p->scale, 1);
    // Drawn at twice its scale, the flames over it at its scale.
    const snow::game_assets& a = run.g->context().assets;
    bool design = false, flames = false;
    for (const auto& r : run.canvas.records) {
        if (r.id == static_cast<int>(a.wheel_pictures[2]) && r.frame == 3 && r.xscale == 2)
            design = true;
        if (r.id == static_cast<int>(a.sprPlayerWheelPantsFire) && r.xscale == 1) flames = true;
    }
    EXPECT_TRUE(design);
    EXPECT_TRUE(flames);
    run.frame(145);
    ASSERT_EQ(run.w().first<snow::objWheelPrize>(), p);
    EXPECT_LT(p->scale, 1);
    run.frame(10);
    EXPECT_EQ(run.w().count(snow::objWheelPrize::type()), 0);

    // A coin prize shows nothing.
    grant_at(run, 90);
    EXPECT_EQ(wl.prize, "100");
    EXPECT_EQ(run.w().count(snow::objWheelPrize::type()), 0);
}

// The snow falls behind the wheel screen as it does behind the menu and the shop: the
// wheel, its buttons, the counter and a won item are all drawn over the last flake.
TEST(wheel, the_wheel_its_controls_and_a_won_item_are_drawn_over_the_snowfall) {
    test::running_game run("rm_wheel");
    run.frame();
    grant_at(run, 200);  // "Boots": a display over the wheel
    run.frame(70);       // the entrances are over and the display full size
    const snow::game_assets& a = run.g->context().assets;
    const std::vector<int> screen_sprites = [&] {
        std::vector<int> ids;
        for (const rt::sprite_id s :
             {a.sprWheelBase, a.sprWheel, a.sprWheelTop, a.sprWheelSpin, a.shop_ui.sprMoney,
              a.wheel_pictures[static_cast<size_t>(outfit_category::boots)]})
            ids.push_back(rt::index_of(s));
        return ids;
    }();
    const auto& recs = run.canvas.records;
    using kind = rt::gfx::draw_record::kind;
    size_t flakes = 0, last_flake = 0;
    for (size_t i = 0; i < recs.size(); ++i)
        if (recs[i].what == kind::shape) ++flakes, last_flake = i;
    ASSERT_GT(flakes, 500u) << "it snows on the wheel screen";
    std::vector<int> drawn;
    for (size_t i = 0; i < recs.size(); ++i) {
        if (recs[i].what != kind::sprite) continue;
        if (std::find(screen_sprites.begin(), screen_sprites.end(), recs[i].id) ==
            screen_sprites.end())
            continue;
        EXPECT_GT(i, last_flake) << "under the snow: sprite " << recs[i].id;
        drawn.push_back(recs[i].id);
    }
    for (const int id : screen_sprites)
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), id), 1) << "sprite " << id;
}

TEST(wheel, the_wheel_button_draws_its_badge_only_while_a_free_spin_waits) {
    test::running_game run("rm_menu");
    run.frame(10);
    snow::objWheelButton* b = run.w().first<snow::objWheelButton>();
    ASSERT_NE(b, nullptr);
    const int badge = static_cast<int>(run.g->context().assets.sprWheelNotification);
    auto badges = [&] {
        return std::count_if(run.canvas.records.begin(), run.canvas.records.end(),
                             [&](const auto& r) { return r.id == badge; });
    };
    EXPECT_TRUE(b->free_spin);
    EXPECT_EQ(badges(), 1);
    b->free_spin = false;
    run.frame();
    EXPECT_EQ(badges(), 0);
}

}  // namespace
