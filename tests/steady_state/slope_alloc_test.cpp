// A slope the spawner keeps full, past every distance at which a kind starts, allocates
// nothing once warmed up: every kind it makes comes from fixed slots, and so do the
// skiers' sprays.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/control/objControl.hpp"
#include "game/globals.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/slope/objDeer.hpp"
#include "game/slope/objRock.hpp"
#include "game/slope/objSkier.hpp"
#include "game/slope/objTree.hpp"
#include "tests/support/alloc_counter.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

// The slope scrolls at the rider's top speed without a rider to crash, so that the
// spawner never stops.
struct endless_slope {
    test::running_game game{"rm_mountain"};
    endless_slope() {
        game.w().first<snow::objPlayer>()->destroy();
        game.w().first<snow::objControl>()->world_y = 40000;  // every kind's threshold passed
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            game.g->globals().world_vsp = 9;
            game.frame();
            rt::world& w = game.w();
            most_trees = std::max(most_trees, w.instance_number<snow::objTree>());
            most_rocks = std::max(most_rocks, w.instance_number<snow::objRock>());
            most_deer = std::max(most_deer, w.instance_number<snow::objDeer>());
            most_skiers = std::max(most_skiers, w.instance_number<snow::objSkier>());
        }
    }
    int most_trees = 0, most_rocks = 0, most_deer = 0, most_skiers = 0;
};

TEST(steady_state, a_full_slope_allocates_nothing) {
    endless_slope run;
    run.frames(1500);  // warm-up: the caps reached, every buffer at its size
    const std::size_t before = test_support::allocations();
    run.frames(1200);
    EXPECT_EQ(test_support::allocations() - before, 0u);
    // The kinds that come and go most were all on the slope while it was counted.
    EXPECT_GT(run.most_trees, 3);
    EXPECT_GT(run.most_rocks, 0);
    EXPECT_GT(run.most_deer, 0);
    EXPECT_GT(run.most_skiers, 0);
}

}  // namespace
