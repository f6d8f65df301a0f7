// The rider's snow: dust at the board unless it slides slowly, then spray along a line
// to the side it moves, longer and denser the harder the slide; the device's frame rate
// multiplies the spray. Both streams draw on the cosmetic random stream.
#include <gtest/gtest.h>

#include "game/rider/objPlayer.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

TEST(spray_multiplier, grows_with_the_frame_rate_the_device_could_reach) {
    const struct {
        int fps, m;
    } cases[] = {{1, 1},  {60, 1}, {69, 1}, {70, 2},  {79, 2},  {80, 3},
                 {89, 3}, {90, 4}, {99, 4}, {100, 5}, {240, 5}, {10000, 5}};
    for (const auto& c : cases) EXPECT_EQ(snow::spray_multiplier(c.fps), c.m) << c.fps;
}

// Frames held in the top band (a hold that never turns), riding straight down.
struct holding_rider {
    test::running_game run{"rm_mountain"};
    holding_rider() { run.w().input.queue({rt::input_event::kind::touch_down, 0, 200, 30}); }
    snow::objPlayer& rider() { return *run.w().first<snow::objPlayer>(); }

    void hold_one_frame(double vsp, int press_count, int dir) {
        snow::objPlayer& p = rider();
        p.hsp = p.target_hsp = 0;
        p.vsp = vsp;
        p.press_count = press_count;
        p.dir = dir;
        run.frame();
    }
};

struct rider_snow : ::testing::Test, holding_rider {};

TEST_F(rider_snow, a_slow_slide_sprays_along_a_line_by_its_frame) {
    struct slide {
        int press_count, dir;  // before the held frame, which adds one
        int frame;
        double from, to, dy;  // the line, from the rider
    } cases[] = {
        {20, 1, 3, 0, 20, -12},    {24, 1, 4, 0, 40, -12},   {28, 1, 5, 0, 60, -12},
        {32, 1, 6, 0, 80, -12},    {35, 1, 7, 0, 100, -12},  {20, -1, 10, -20, 0, -2},
        {24, -1, 11, -40, 0, -2},  {28, -1, 12, -60, 0, -2}, {32, -1, 13, -80, 0, -2},
        {35, -1, 14, -100, 0, -2},
    };
    for (const slide& c : cases) {
        const int before = rider().snow()->spray().count();
        hold_one_frame(3, c.press_count, c.dir);
        const snow::objPlayer& p = rider();
        ASSERT_EQ(static_cast<int>(p.image_index), c.frame);
        const int k = c.dir > 0 ? c.frame - 2 : c.frame - 9;
        EXPECT_EQ(p.spray_emitted, 2 * k) << "frame " << c.frame;
        EXPECT_EQ(p.dust_emitted, 0);
        const auto& spray = p.snow()->spray();
        ASSERT_EQ(spray.count() - before, 2 * k);
        // Each flake has made one move of up to 5 pixels, downward, since it was placed.
        for (int i = before; i < spray.count(); ++i) {
            const auto& f = spray.at(i);
            EXPECT_GE(f.x, p.x + c.from - 5) << c.frame;
            EXPECT_LE(f.x, p.x + c.to + 5) << c.frame;
            EXPECT_GE(f.y, p.y + c.dy - 1e-9) << c.frame;
            EXPECT_LE(f.y, p.y + c.dy + 5) << c.frame;
        }
    }
}

TEST_F(rider_snow, dust_unless_sliding_slowly_and_nothing_while_a_slow_slide_turns) {
    struct held {
        double vsp_share;  // of the limit
        int press_count;
        int dust, spray;
    } cases[] = {
        {0.97, 30, 20, 0},                  // held fast: dust, whatever the frame
        {0.8, 30, 20, 0},  {0.3, 4, 0, 0},  // slow, turn frame 8: neither
        {0.3, 12, 0, 0},                    // frame 1
        {0.3, 16, 0, 0},                    // frame 2
    };
    for (const held& c : cases) {
        hold_one_frame(c.vsp_share * rider().max_vsp, c.press_count, 1);
        EXPECT_EQ(rider().dust_emitted, c.dust) << c.vsp_share << " " << c.press_count;
        EXPECT_EQ(rider().spray_emitted, c.spray) << c.vsp_share << " " << c.press_count;
    }
    run.w().input.queue({rt::input_event::kind::touch_up, 0, 200, 30});
    run.frame();  // let go
    EXPECT_EQ(rider().dust_emitted, 20);
    const auto& dust = rider().snow()->dust();
    const auto& last = dust.at(dust.count() - 1);
    EXPECT_NEAR(last.x, rider().x, 25);
    EXPECT_LE(last.y, rider().y - 15 + 1e-9) << "dust flies up the slope";
}

TEST(rider_snow_random, the_spray_draws_no_gameplay_random_numbers) {
    // Two rides held alike, one sliding hard enough to spray and one still turning: the
    // gameplay generator (which the slide sound draws from) must end the same.
    holding_rider spraying, turning;
    for (int i = 0; i < 5; ++i) {
        spraying.hold_one_frame(3, 35, 1);  // frame 7: ten flakes a frame
        turning.hold_one_frame(3, 0, 1);    // nothing thrown
    }
    ASSERT_EQ(spraying.rider().spray_emitted, 10);
    ASSERT_EQ(turning.rider().spray_emitted + turning.rider().dust_emitted, 0);
    EXPECT_EQ(spraying.run.w().random.next_u64(), turning.run.w().random.next_u64());
}

}  // namespace
