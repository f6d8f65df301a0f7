// The slope's roster answers as the world's own queries do: the same first instance in a
// rectangle or on a segment, the same nearest one, never the asker and never one removed;
// also with more of a group than it holds, and after an obstacle is made mid-frame.
#include "game/slope/slope_roster.hpp"

#include <gtest/gtest.h>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/slope/objDeer.hpp"
#include "game/slope/objRock.hpp"
#include "game/slope/objSkier.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

using snow::slope_roster;

struct roster : ::testing::Test {
    test::running_game run{"rm_menu"};
    rt::world& w() { return run.w(); }
    slope_roster& r() { return run.g->context().roster; }
    void SetUp() override { run.g->context().spawner_on = false; }

    // Compares every question over a grid of probes with the world's answers.
    void same_answers(const rt::Instance* self) {
        const rt::object_type& rock = snow::objParObstacle::type();
        for (double px = -100; px <= 2500; px += 97) {
            for (double py = -100; py <= 1300; py += 89) {
                EXPECT_EQ(
                    r().in_rectangle(w(), slope_roster::obstacle, px, py, px + 60, py + 40, self),
                    w().collision_rectangle(px, py, px + 60, py + 40, rock, self))
                    << px << "," << py;
                EXPECT_EQ(r().on_line(w(), slope_roster::obstacle, px, py, px + 150, py + 90, self),
                          w().collision_line(px, py, px + 150, py + 90, rock, self));
                EXPECT_EQ(r().nearest(w(), slope_roster::obstacle, px, py),
                          w().instance_nearest(px, py, rock));
            }
        }
    }
    void rocks(int n) {
        for (int i = 0; i < n; ++i) w().create<snow::objRock>(100 * (i % 25), 100 * (i / 25));
    }
};

TEST_F(roster, answers_as_the_world_within_and_beyond_its_capacity) {
    for (int n : {10, slope_roster::capacity + 12}) {
        run.enter("rm_menu");
        rocks(n);
        ASSERT_EQ(w().instance_number<snow::objRock>(), n);
        run.frame();
        same_answers(nullptr);
        // Never the asker, never one removed.
        rt::Instance* first = w().nth(snow::objRock::type(), 0);
        same_answers(first);
        first->destroy();
        same_answers(nullptr);
    }
}

TEST_F(roster, sees_an_obstacle_made_in_the_same_frame) {
    rocks(3);
    run.frame();
    EXPECT_EQ(r().in_rectangle(w(), slope_roster::obstacle, 1990, 990, 2010, 1010), nullptr);
    auto& late = w().create<snow::objRock>(2000, 1000);  // as the spawner makes it mid-frame
    EXPECT_EQ(r().in_rectangle(w(), slope_roster::obstacle, 1990, 990, 2010, 1010), &late);
    auto& deer = w().create<snow::objDeer>(-500, 1000);
    EXPECT_EQ(r().nearest(w(), slope_roster::deer, deer.x, deer.y), &deer);
}

}  // namespace
