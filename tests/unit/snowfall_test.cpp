// The ambient snowfall: a room's worth of flakes at each room start, one more every
// frame (paused or not), and the game's random sequence untouched by it.
#include <gtest/gtest.h>

#include "game/control/objControl.hpp"
#include "game/globals.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

TEST(snowfall, fills_the_room_then_adds_a_flake_every_frame_even_when_paused) {
    test::running_game run("rm_mountain");
    const snow::objControl& control = *run.w().first<snow::objControl>();
    ASSERT_NE(control.snow_particles(), nullptr);
    const auto& flakes = control.snow_particles()->particles();
    EXPECT_EQ(flakes.count(), 1000);
    for (int i = 0; i < flakes.count(); ++i) {
        const auto& p = flakes.at(i);
        ASSERT_GE(p.x, 0);
        ASSERT_LE(p.x, run.w().room_width());
        ASSERT_GE(p.y, 0);
        ASSERT_LE(p.y, run.w().room_height());
        ASSERT_GE(p.life, 60);
        ASSERT_LE(p.life, 400);
    }
    run.hold_pause(true);
    run.frame(10);
    // None can have ended yet: the shortest life is 60 frames.
    EXPECT_EQ(flakes.count(), 1010);
    EXPECT_EQ(flakes.dropped(), 0);
    // Flakes fade in from transparent: the newest, one frame old, is barely visible.
    EXPECT_LT(flakes.alpha_of(flakes.at(flakes.count() - 1)), 0.02);
}

TEST(snowfall, draws_no_gameplay_random_numbers) {
    // A room start fills the room with 1000 flakes and every frame adds one; none of
    // that may move the gameplay generator, or a cosmetic change would change runs.
    test::running_game run;
    const rt::random_generator before = run.w().random;
    run.enter("rm_mountain");
    run.hold_pause(true);  // the rider draws nothing while paused
    run.frame(5);
    rt::random_generator expected = before;
    EXPECT_EQ(run.w().random.next_u64(), expected.next_u64());
}

}  // namespace
