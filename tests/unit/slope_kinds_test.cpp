// What each kind on the slope makes of its random draws at creation, over many draws:
// deer speed and side, rock sprite and size, the snowman's parts as drawn; and the
// sounds and spray of trees, deer, skiers and the yeti as the voices hear them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/audio/volume_settings.hpp"
#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/slope/objDeer.hpp"
#include "game/slope/objRock.hpp"
#include "game/slope/objSkier.hpp"
#include "game/slope/objSnowman.hpp"
#include "game/slope/objTree.hpp"
#include "game/slope/objYeti.hpp"
#include "game/slope/skier_spray.hpp"
#include "runtime/audio/voice_manager.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

// The fixture shared by the tests here. With the spawner off, nothing joins the slope but what a
// test creates, and with recording on, the sounds started can be read back by name and gain.
struct slope_kinds : ::testing::Test {
    test::running_game run{"rm_menu"};  // no rider, no scroll
    void SetUp() override {
        run.g->context().spawner_on = false;
        run.g->voices().set_recording(true);
    }
    rt::world& w() { return run.w(); }
    snow::game_context& ctx() { return run.g->context(); }
    const rt::sprite_def& sprite(rt::sprite_id s) { return w().sprites().get(s); }
    // The sounds started over the next n frames.
    std::vector<rt::sound_record> sounds_over(int n) {
        // Empties the record first, so what was started before the call, by creations or earlier
        // frames, is not counted among the n frames.
        run.g->voices().take_records();
        run.frame(n);
        return run.g->voices().take_records();
    }
    // Searching from position 0 only makes rfind a test for "begins with", so names that carry
    // more after the prefix count as well.
    static int count_named(const std::vector<rt::sound_record>& recs, const std::string& prefix) {
        int n = 0;
        for (const auto& r : recs) n += r.name.rfind(prefix, 0) == 0;
        return n;
    }
};

// A fair draw gives about 200 of 400 from the right with a spread of 10, so the bounds of 150 and
// 250 lie five spreads away and do not fail by chance.
TEST_F(slope_kinds, a_deer_runs_3_to_5_by_its_size_and_half_of_them_come_from_the_right) {
    int from_right = 0;
    std::set<int> speeds;
    const double right_edge = w().view.x + w().view.w;
    for (int i = 0; i < 400; ++i) {
        auto& deer = w().create<snow::objDeer>(-200, 600);
        ASSERT_TRUE(deer.alive());
        // The sign of image_xscale is the way the deer faces, so its size is the absolute value.
        const double s = std::abs(deer.image_xscale);
        EXPECT_GE(s, 0.5);
        EXPECT_LT(s, 1);
        EXPECT_EQ(deer.image_yscale, s);
        // Rounded up, a size of 0.5 gives 2.5 and so 3, 0.7 gives 3.5 and so 4, 0.9 gives 4.5 and
        // so 5. A size below 1 can't pass 5.
        EXPECT_EQ(std::abs(deer.hsp), static_cast<int>(std::ceil(s * 5)));
        speeds.insert(std::abs(deer.hsp));
        if (deer.hsp < 0) {
            ++from_right;
            EXPECT_LT(deer.image_xscale, 0) << "a deer running left faces left";
            EXPECT_GE(deer.x, right_edge + 100);
            EXPECT_LE(deer.x, right_edge + 300);
        } else {
            EXPECT_GT(deer.image_xscale, 0);
            EXPECT_EQ(deer.x, -200);
        }
        // Must go before the next one is made at the same place, since a deer that lands on
        // another does not stay alive.
        deer.destroy();
    }
    EXPECT_EQ(speeds, (std::set<int>{3, 4, 5}));
    EXPECT_GT(from_right, 150);
    EXPECT_LT(from_right, 250);
}

TEST_F(slope_kinds, a_deer_on_another_deer_goes_also_after_crossing_to_the_right) {
    const double right_edge = w().view.x + w().view.w;
    // A herd standing over every place a deer from the right can land, made apart and
    // then moved there.
    for (int k = 0; k <= 4; ++k) {
        // Made 200 apart and far from the slope, so that no member lands on another and goes at
        // its own creation.
        auto& member = w().create<snow::objDeer>(-1000, -5000 + 200 * k);
        // Every 50 from 100 to 300 past the edge, the whole span in which a deer from the right is
        // placed.
        member.x = right_edge + 100 + 50 * k;
        member.y = 600;
        member.image_xscale = member.image_yscale = 1;
        member.hsp = 0;
    }
    // Counted before the draws begin; the check for 5 at the end shows that no member was lost
    // while the herd was made.
    const int herd = w().instance_number<snow::objDeer>();
    int stayed_left = 0;
    for (int i = 0; i < 60; ++i) {
        auto& deer = w().create<snow::objDeer>(-200, 600);
        if (deer.alive()) {
            ++stayed_left;
            EXPECT_GT(deer.hsp, 0) << "only one that stayed on the left survives";
            // A survivor left standing at -200 would make the next one that stays on the left land
            // on it, and the count would stop growing.
            deer.destroy();
        }
    }
    EXPECT_GT(stayed_left, 10);
    EXPECT_LT(stayed_left, 50);
    EXPECT_EQ(herd, 5);
}

// A big rock's size is 1.5 times the common range of 0.25 to 1, so it runs from 0.375 up to 1.5;
// the other four sprites stay below 1.
TEST_F(slope_kinds, rocks_take_all_five_sprites_and_only_the_big_one_outgrows_its_sprite) {
    const snow::game_assets& a = ctx().assets;
    std::set<int> seen;
    double biggest_big = 0;
    for (int i = 0; i < 500; ++i) {
        auto& rock = w().create<snow::objRock>(300, 400);
        ASSERT_TRUE(rock.alive());
        seen.insert(rt::index_of(rock.sprite_index));
        const double s = rock.image_xscale;
        EXPECT_EQ(rock.image_yscale, s);
        if (rock.sprite_index == a.sprRockBig) {
            EXPECT_GE(s, 0.25 * 1.5);
            EXPECT_LT(s, 1.5);
            biggest_big = std::max(biggest_big, s);
        } else {
            EXPECT_GE(s, 0.25);
            EXPECT_LT(s, 1);
        }
        rock.destroy();
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_TRUE(seen.count(rt::index_of(a.sprRockBig)));
    // Needs a draw above two thirds before the factor of 1.5, which 500 rocks all but surely give.
    EXPECT_GT(biggest_big, 1) << "some big rocks are larger than their sprite";
}

TEST_F(slope_kinds, a_snowman_draws_its_body_then_its_head_then_its_scarf) {
    struct row {
        int head, scarf;
        std::vector<double> frames;
    };
    // Frame 0 is the body, a head of 1 or 2 adds the frame of that number, and a scarf adds frame
    // 3. Head 2 with a scarf thus draws 0, 2, 3, and a 0 for either part draws nothing for it.
    const row rows[] = {{0, 0, {0}}, {1, 0, {0, 1}}, {2, 1, {0, 2, 3}}, {0, 1, {0, 3}}};
    // A position with fractions, to show that each part is drawn at the whole pixel below, 300 and
    // 400.
    auto& snowman = w().create<snow::objSnowman>(300.7, 400.2);
    for (const row& r : rows) {
        snowman.head = r.head;
        snowman.scarf = r.scarf;
        run.canvas.records.clear();
        // Called directly instead of through a frame, so the canvas holds only the snowman's
        // parts.
        snowman.on_draw(run.canvas);
        std::vector<double> drawn;
        for (const auto& rec : run.canvas.records) {
            drawn.push_back(rec.frame);
            EXPECT_EQ(rec.x, 300);
            EXPECT_EQ(rec.y, 400);
        }
        // Comparing vectors checks the order too: a head drawn before the body would fail.
        EXPECT_EQ(drawn, r.frames) << "head " << r.head << " scarf " << r.scarf;
    }
}

TEST_F(slope_kinds, a_tree_that_starts_to_sway_plays_a_carve_once) {
    auto& tree = w().create<snow::objTree>(300, 400);
    // The scale is set by hand, so that the skier's place beside the tree does not hang on a
    // random size.
    tree.image_xscale = tree.image_yscale = 1;
    auto& skier = w().create<snow::objSkier>(240, 405);  // beside it, in its touch box
    // Put back in place with no speed, so the skier goes on touching the tree in the later frames
    // as well.
    skier.x = 240;
    skier.hsp = 0;
    skier.vsp = 0;
    const auto recs = sounds_over(1);
    EXPECT_TRUE(tree.move);
    ASSERT_EQ(count_named(recs, "sndCarve"), 1);
    for (const auto& r : recs)
        if (r.name.rfind("sndCarve", 0) == 0) {
            EXPECT_DOUBLE_EQ(r.gain, 1);  // louder than the rider's own (0.63)
        }
    // Touched on while it sways: no new start of the sound.
    EXPECT_EQ(count_named(sounds_over(5), "sndCarve"), 0);
    EXPECT_TRUE(tree.move);
}

TEST_F(slope_kinds, a_deer_steps_every_15_frames_softly) {
    auto& deer = w().create<snow::objDeer>(-200, 600);
    // Creation may have moved it to the right with a speed of its own; place and speed are set so
    // every run is alike.
    deer.x = -200;
    deer.hsp = 3;
    // Three spans of 15 frames, hence three steps.
    const auto recs = sounds_over(45);
    EXPECT_EQ(count_named(recs, "sndDeerStep"), 3);
    for (const auto& r : recs) EXPECT_DOUBLE_EQ(r.gain, 0.2) << r.name;  // under the music
    run.g->globals().pause = true;
    // Two steps would fall in these 30 frames if the pause did not hold them back.
    EXPECT_EQ(count_named(sounds_over(30), "sndDeerStep"), 0);
}

TEST_F(slope_kinds, a_skier_slides_and_sprays_only_while_the_run_goes_on) {
    auto& skier = w().create<snow::objSkier>(-200, 300);
    ASSERT_NE(skier.spray(), nullptr);
    const auto recs = sounds_over(1);
    ASSERT_GE(count_named(recs, "sndSnowSlideSkier"), 1);
    for (const auto& r : recs) EXPECT_DOUBLE_EQ(r.gain, 0.3);
    // Each running frame adds 20 particles, and none has ended by the second, so the count is then
    // 40.
    EXPECT_EQ(skier.spray()->particles().count(), 20);
    run.frame();
    EXPECT_EQ(skier.spray()->particles().count(), 40);
    // The first pass has only the pause set and the second only the game over, so each must stop
    // the skier by itself.
    for (bool paused : {true, false}) {
        run.g->globals().pause = paused;
        run.g->globals().game_over = !paused;
        const int before = skier.spray()->particles().count();
        const double x = skier.x;
        EXPECT_EQ(count_named(sounds_over(1), "sndSnowSlideSkier"), 0);
        // Old particles may still end, so the count may fall but must not rise.
        EXPECT_LE(skier.spray()->particles().count(), before) << "no new spray";
        EXPECT_EQ(skier.x, x);
    }
}

TEST_F(slope_kinds, a_skier_lets_go_of_its_spray_when_it_goes_also_at_its_creation) {
    auto& skier = w().create<snow::objSkier>(-200, 300);
    run.frame(3);
    // Kept apart from the skier, which drops its own pointer when it goes; the spray itself lives
    // on to be lent again.
    const snow::skier_spray* lent = skier.spray();
    skier.destroy();
    EXPECT_EQ(skier.spray(), nullptr);
    EXPECT_FALSE(lent->attached());
    EXPECT_EQ(lent->particles().count(), 0);
    run.frame(2);  // drawn without it
    const int pooled = ctx().sprays.size();
    auto& first = w().create<snow::objSkier>(100, 300);
    auto& second = w().create<snow::objSkier>(100, 300);  // lands on the first
    EXPECT_FALSE(second.alive());
    EXPECT_EQ(second.spray(), nullptr);
    EXPECT_EQ(first.spray(), lent) << "the spray let go is lent again";
    // One spray was free and the first skier took it, so an unchanged size shows that the second
    // left no extra one behind.
    EXPECT_EQ(ctx().sprays.size(), pooled);
    run.frame(2);
}

struct yeti_fire : slope_kinds {
    rt::voice_manager& voices() { return run.g->voices(); }
    // The yeti keeps its voice as a plain number, 0 when no fire was started; the voice manager
    // wants it as a voice_id.
    rt::voice_id fire(const snow::objYeti& y) { return static_cast<rt::voice_id>(y.sndfire); }
};

TEST_F(yeti_fire, its_gain_follows_the_distance_to_the_rider_frame_by_frame) {
    auto& rider = w().create<snow::objPlayer>(300, 200);
    auto& yeti = w().create<snow::objYeti>(300, 600);
    run.g->globals().pause = true;  // nothing moves
    struct row {
        double dx, dy, gain;
    };
    // The gain is 80 divided by the distance, at most 1: 160 gives 0.5 and 400 gives 0.2. The
    // offset 96, 128 is also 160 away, so both axes count.
    for (const row r :
         {row{0, 40, 1}, row{0, 80, 1}, row{0, 160, 0.5}, row{96, 128, 0.5}, row{0, 400, 0.2}}) {
        yeti.x = rider.x + r.dx;
        yeti.y = rider.y + r.dy;
        run.frame();
        EXPECT_NEAR(voices().target_gain(fire(yeti)), r.gain, 1e-12) << r.dx << "," << r.dy;
        EXPECT_NEAR(yeti.fire_gain, r.gain, 1e-12);
    }
}

TEST_F(yeti_fire, burns_without_a_break_restarting_when_its_sound_ends) {
    auto& yeti = w().create<snow::objYeti>(300, 600);
    const rt::sound_id snd = ctx().sounds.YetiFire;
    const int first = yeti.sndfire;
    ASSERT_TRUE(voices().voice_playing(fire(yeti)));
    // A one-shot ends with its frame; the next frame starts the fire again before it is
    // heard, so no frame goes without it.
    int restarts = 0;
    // Long enough for the fire to end at least once; the check on restarts below fails if it never
    // does.
    for (int i = 0; i < 1200; ++i) {
        if (voices().is_playing(snd)) {
            run.frame();
            continue;
        }
        // The handle of the voice that has just ended. A restart must put a new one in its place
        // within the next frame.
        const int ended = yeti.sndfire;
        run.frame();
        EXPECT_TRUE(voices().is_playing(snd)) << "frame " << i;
        EXPECT_NE(yeti.sndfire, ended);
        ++restarts;
    }
    EXPECT_GT(restarts, 0);
    EXPECT_NE(yeti.sndfire, first);
}

TEST_F(yeti_fire, is_silent_with_effects_off_and_lights_up_when_they_come_back) {
    ASSERT_TRUE(ctx().volumes.write_sfx(0));
    auto& yeti = w().create<snow::objYeti>(300, 600);
    EXPECT_EQ(yeti.sndfire, 0);
    run.frame(5);
    EXPECT_FALSE(voices().is_playing(ctx().sounds.YetiFire));
    ASSERT_TRUE(ctx().volumes.write_sfx(1));
    run.frame();
    ASSERT_TRUE(voices().is_playing(ctx().sounds.YetiFire));
    // Off again while it burns: that fire plays on at its last gain and is not restarted.
    const rt::voice_id v = fire(yeti);
    // Read before the setting changes, to show that a 0 written later does not reach a fire
    // already burning.
    const double gain = voices().target_gain(v);
    ASSERT_TRUE(ctx().volumes.write_sfx(0));
    run.frame(3);
    EXPECT_TRUE(voices().voice_playing(v));
    EXPECT_EQ(voices().target_gain(v), gain);
    // The same handle after three frames: the yeti neither started a new fire nor cleared the old
    // one.
    EXPECT_EQ(fire(yeti), v);
}

}  // namespace
