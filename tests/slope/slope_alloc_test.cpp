// A busy slope steps without allocating once it has warmed up: trees brushed by deer
// and skiers, deer stepping, skiers sliding and spraying, the yeti tending its fire,
// elements leaving at the top and deer at the side. And skiers that come and go reuse
// the sprays of those gone before.
#include <gtest/gtest.h>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/globals.hpp"
#include "game/slope/objDeer.hpp"
#include "game/slope/objLake.hpp"
#include "game/slope/objRock.hpp"
#include "game/slope/objSkier.hpp"
#include "game/slope/objSnowman.hpp"
#include "game/slope/objTree.hpp"
#include "game/slope/objYeti.hpp"
#include "game/slope/skier_spray.hpp"
#include "tests/support/alloc_counter.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

struct slope_steady : ::testing::Test {
    test::running_game run{"rm_menu"};
    rt::world& w() { return run.w(); }
    void SetUp() override {
        run.g->context().spawner_on = false;
        run.g->globals().world_vsp = 2;
    }
    // Rows of every kind, apart enough that the creation test keeps most of them.
    void fill() {
        for (int i = 0; i < 30; ++i)
            w().create<snow::objTree>(20 + 120 * (i % 6), 300 + 170 * (i / 6));
        for (int i = 0; i < 15; ++i)
            w().create<snow::objRock>(80 + 120 * (i % 5), 385 + 170 * (i / 5));
        for (int i = 0; i < 5; ++i)
            w().create<snow::objLake>(100 + 250 * (i % 3), 1400 + 120 * (i / 3));
        for (int i = 0; i < 10; ++i) w().create<snow::objDeer>(-150, 280 + 110 * i);
        for (int i = 0; i < 10; ++i) w().create<snow::objSkier>(-250, 250 + 120 * i);
        w().create<snow::objYeti>(300, 1700);
        w().create<snow::objSnowman>(500, 1700);
    }
};

TEST_F(slope_steady, a_busy_slope_steps_without_allocating) {
    fill();
    run.frame(60);
    ASSERT_GT(w().instance_number<snow::objSkier>(), 3);
    ASSERT_GT(w().instance_number<snow::objDeer>(), 3);
    ASSERT_GT(w().instance_number<snow::objTree>(), 20);
    const std::size_t before = test_support::allocations();
    run.frame(120);
    EXPECT_EQ(test_support::allocations() - before, 0u);
}

TEST_F(slope_steady, skiers_that_come_and_go_reuse_the_sprays) {
    for (int i = 0; i < 10; ++i) w().create<snow::objSkier>(-250, 250 + 120 * i);
    run.frame(5);
    const int pooled = run.g->context().sprays.size();
    for (int round = 0; round < 5; ++round) {
        w().with<snow::objSkier>([](snow::objSkier& s) { s.destroy(); });
        run.frame();
        for (int i = 0; i < 10; ++i) w().create<snow::objSkier>(-250, 250 + 120 * i);
        run.frame(3);
    }
    EXPECT_EQ(run.g->context().sprays.size(), pooled);
}

TEST(slope_alloc_counter, sees_an_allocation) {
    // Guards the tests above: a counter that never moves would let them pass vacuously.
    const std::size_t before = test_support::allocations();
    auto* p = new int(3);
    EXPECT_GT(test_support::allocations(), before);
    delete p;
}

}  // namespace
