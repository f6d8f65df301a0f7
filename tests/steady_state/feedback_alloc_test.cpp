// A run that picks up a coin every frame, with its sparkle and its "+5", a tree's "+10"
// and a crash's shake now and then, allocates nothing once warmed up: coins, effects,
// bonus texts and shakers live in fixed slots.
#include <gtest/gtest.h>

#include "game/game_context.hpp"
#include "game/globals.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/rooms/transitions.hpp"
#include "game/slope/oBonusText.hpp"
#include "game/slope/objCoin.hpp"
#include "game/slope/objEffect.hpp"
#include "game/slope/objShake.hpp"
#include "tests/support/alloc_counter.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

struct busy_feedback {
    test::running_game game{"rm_mountain"};
    busy_feedback() { game.g->context().spawner_on = false; }  // the coins placed here only

    // One frame: a coin under the rider (picked up in this frame's step), a tree's
    // bonus text beside it, and every 40 frames a shake.
    void frame(int k) {
        rt::world& w = game.w();
        auto* rider = w.first<snow::objPlayer>();
        rider->x = 450;
        w.create<snow::objCoin>(rider->x, rider->y);
        snow::create_bonus_text(w, rider->x + 40, rider->y + 100, 10);
        if (k % 40 == 0) snow::screen_shake(w, 6, 10, 4);
        game.frame();
    }
};

TEST(steady_state, coin_pickups_with_their_feedback_allocate_nothing) {
    busy_feedback run;
    for (int k = 0; k < 300; ++k) run.frame(k);  // warm-up: every buffer at its size
    const std::size_t before = test_support::allocations();
    for (int k = 300; k < 600; ++k) run.frame(k);
    const std::size_t made = test_support::allocations() - before;
    EXPECT_EQ(made, 0u);
    // The stream really ran: one text a frame from each source, each for 50 steps. A
    // coin's text first steps in the frame after the pickup, so the last 50 are alive;
    // a tree's, made between frames, steps in its first frame, so 49 are.
    EXPECT_EQ(run.game.w().instance_number<snow::oBonusText>(), 99);
    EXPECT_GE(run.game.w().instance_number<snow::objEffect>(), 10);
    EXPECT_GE(run.game.g->globals().coins, 590);
}

// Making the first of a kind in a run (here the first bonus text, well into a run
// without one) allocates no more than making the next: the world's lists of each type
// are ready from start-up. (Drawing one more thing may still grow the frame's buffers.)
TEST(steady_state, making_the_first_of_a_kind_mid_run_allocates_nothing) {
    busy_feedback run;  // the spawner held still: nothing but the rider and its trail
    rt::world& w = run.game.w();
    run.game.frame(120);
    ASSERT_EQ(w.instance_number<snow::oBonusText>(), 0);
    const std::size_t before = test_support::allocations();
    snow::create_bonus_text(w, 200, 300, 10);
    EXPECT_EQ(test_support::allocations() - before, 0u);
    EXPECT_EQ(w.instance_number<snow::oBonusText>(), 1);
    EXPECT_NE(w.instance_nearest(200, 300, snow::oBonusText::type()), nullptr);
}

TEST(steady_state, a_pool_that_runs_out_falls_back_to_the_heap) {
    test::running_game game("rm_menu");
    rt::world& w = game.w();
    const int slots = snow::oBonusText::instance_pool().capacity();
    for (int i = 0; i < slots; ++i) snow::create_bonus_text(w, 100, 100, 5);
    EXPECT_EQ(snow::oBonusText::instance_pool().in_use(), slots);
    const std::size_t before = test_support::allocations();
    snow::create_bonus_text(w, 100, 100, 5);
    EXPECT_GE(test_support::allocations() - before, 1u);
    EXPECT_EQ(w.instance_number<snow::oBonusText>(), slots + 1);
    // All of them go after their 50 steps, the one from the heap too, and their slots
    // come back.
    game.frame(51);
    EXPECT_EQ(w.instance_number<snow::oBonusText>(), 0);
    EXPECT_EQ(snow::oBonusText::instance_pool().in_use(), 0);
}

}  // namespace
