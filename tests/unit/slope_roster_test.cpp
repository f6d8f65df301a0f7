// The slope's roster answers as the world's own queries do: the same first instance in a
// rectangle or on a segment, the same nearest one, never the asker and never one removed;
// also with more of a group than it holds, after an obstacle is made mid-frame, and on
// busy slopes made at random, where every question of every frame is asked both ways.
#include "game/slope/slope_roster.hpp"

#include <gtest/gtest.h>

#include "game/control/objControl.hpp"
#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/slope/objDeer.hpp"
#include "game/slope/objRock.hpp"
#include "game/slope/objSkier.hpp"
#include "game/slope/objTree.hpp"
#include "game/slope/slope_kinds.hpp"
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

TEST_F(roster, the_cross_check_sees_a_member_moved_by_hand_and_invalidate_mends_it) {
    rocks(30);
    run.frame();
    r().cross_check = true;
    auto& far = static_cast<snow::objRock&>(*w().nth(snow::objRock::type(), 29));
    EXPECT_EQ(r().in_rectangle(w(), slope_roster::obstacle, 1990, 1990, 2010, 2010), nullptr);
    far.x = far.y = 2000;  // a jump no frame makes
    const long before = r().mismatches();
    // The world's answer wins, and the difference is counted and logged.
    EXPECT_EQ(r().in_rectangle(w(), slope_roster::obstacle, 1990, 1990, 2010, 2010), &far);
    EXPECT_EQ(r().mismatches(), before + 1);
    EXPECT_NE(w().log.lines().back().find("slope_roster: in_rectangle"), std::string::npos);
    r().invalidate();
    r().cross_check = false;
    EXPECT_EQ(r().on_line(w(), slope_roster::obstacle, 1900, 1950, 2100, 2050), &far);
    EXPECT_EQ(r().nearest(w(), slope_roster::obstacle, 2000, 1900), &far);
}

TEST_F(roster, a_skier_that_moved_itself_into_a_deers_row_since_the_gather_is_seen) {
    r().cross_check = true;
    w().create<snow::objTree>(2400, 2400);  // its begin step asks first, and so gathers
    auto& skier = w().create<snow::objSkier>(300, 710);
    skier.x = 300;
    skier.hsp = 0;
    skier.vsp = -200;  // in its end step, from far below the row up into it
    auto& deer = w().create<snow::objDeer>(100, 500);
    deer.x = 100;
    deer.hsp = 2;
    run.frame();
    ASSERT_DOUBLE_EQ(skier.y, 510);
    EXPECT_DOUBLE_EQ(deer.y, 500 + 2 * snow::objDeer::nudge);  // toward the skier below it
    EXPECT_EQ(r().mismatches(), 0);
}

TEST_F(roster, a_tree_that_turned_into_a_deers_look_ahead_since_the_gather_is_seen) {
    r().cross_check = true;
    w().create<snow::objTree>(2400, 2400);  // asks first, and so gathers
    auto& tree = w().create<snow::objTree>(1000, 600);
    tree.image_xscale = tree.image_yscale = 1;
    tree.image_angle = 0;
    const rt::rect still = tree.bbox();
    // A hard push, the way that takes its left edge further left: its sway turns it by a
    // fifth of the lean.
    tree.image_angle = 1;
    const double force = tree.bbox().left < still.left ? 40 : -40;
    tree.image_angle = force / 5;
    const rt::rect turned = tree.bbox();
    ASSERT_LT(turned.left, still.left - 4);
    tree.image_angle = 0;
    tree.force = force;
    tree.move = true;
    auto& deer = w().create<snow::objDeer>(0, 550);
    deer.hsp = 2;
    deer.y = 550;
    // Its look-ahead, once it has stepped, ends between the edge as gathered and as turned.
    deer.x = (still.left + turned.left) / 2 - snow::objDeer::look_ahead - deer.hsp;
    run.frame();
    ASSERT_DOUBLE_EQ(tree.image_angle, force / 5);
    EXPECT_DOUBLE_EQ(deer.y, 550 + 2 * snow::objDeer::nudge);  // toward the tree's foot
    EXPECT_EQ(r().mismatches(), 0);
}

// A slope far down the run, where every kind comes, made busier than the spawner makes it
// (caps times `scale`, deer and skiers at speeds of their own), the rider zigzagging at
// random and kept clear of a crash, so the slope keeps moving; every answer of every
// frame is checked against the world's.
struct busy_slope {
    std::uint64_t seed;
    double scale;
};

struct random_slope : ::testing::TestWithParam<busy_slope> {};

TEST_P(random_slope, every_answer_is_the_worlds) {
    test::running_game run{"rm_mountain"};
    rt::world& w = run.w();
    slope_roster& r = run.g->context().roster;
    r.cross_check = true;
    rt::random_generator rng(GetParam().seed);
    w.random.set_seed(GetParam().seed);
    w.first<snow::objControl>()->world_y = 30500;
    const auto kinds = snow::slope_kinds();
    auto fill = [&](bool anywhere) {
        for (const snow::slope_kind& k : kinds) {
            const int cap = static_cast<int>(k.cap * GetParam().scale);
            for (int n = w.count(k.type()); n < cap; ++n) {
                const bool below = k.where == snow::spawn_place::below_room;
                const double x = below || anywhere ? rng.irandom(900) : -100 - rng.irandom(200);
                const double y = below ? (anywhere ? rng.irandom(1050) : 1050) : rng.irandom(800);
                rt::Instance& made = w.create(k.type(), x, y);
                const int speed = static_cast<int>(rng.irandom(11));
                if (auto* d = dynamic_cast<snow::objDeer*>(&made))
                    d->hsp = (d->hsp < 0 ? -1 : 1) * (1 + speed);
                if (auto* s = dynamic_cast<snow::objSkier*>(&made)) s->vsp = speed - 3;
            }
        }
    };
    fill(true);
    for (int f = 0; f < 300; ++f) {
        fill(false);
        auto& p = *w.first<snow::objPlayer>();
        p.x = 450;
        w.with<snow::ParElement>([&](snow::ParElement& e) {
            if (std::abs(e.x - p.x) < 120 && std::abs(e.y - p.y) < 150) e.x += 300;
        });
        w.with<snow::ParElementNoShadow>([&](snow::ParElementNoShadow& e) {
            if (std::abs(e.x - p.x) < 120 && std::abs(e.y - p.y) < 150) e.x += 300;
        });
        if (rng.irandom(20) == 0) {
            const bool down = !w.input.touch(0).down;
            w.input.queue(
                {down ? rt::input_event::kind::touch_down : rt::input_event::kind::touch_up, 0, 200,
                 600});
        }
        run.frame();
        ASSERT_FALSE(run.g->globals().game_over) << "frame " << f;
    }
    EXPECT_GT(r.checked(), 20000);
    EXPECT_EQ(r.mismatches(), 0);
}

INSTANTIATE_TEST_SUITE_P(seeds, random_slope,
                         ::testing::Values(busy_slope{1, 0.5}, busy_slope{2, 1}, busy_slope{3, 1},
                                           busy_slope{4, 2}, busy_slope{5, 2}, busy_slope{6, 4},
                                           busy_slope{7, 4}, busy_slope{8, 1.5}));

}  // namespace
