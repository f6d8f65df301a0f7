// Every kind in the spawner's table keeps the slope's contract, whatever its own creation
// does: an obstacle made on top of another obstacle of either family is removed at once,
// and a slope kept as full of the kind as its cap allows, with some leaving at the top
// and new ones arriving below every frame, allocates nothing. Each case is named by its
// kind, so a failure says which one broke it.
#include <gtest/gtest.h>

#include <string>

#include "game/game_context.hpp"
#include "game/globals.hpp"
#include "game/slope/elements.hpp"
#include "game/slope/objLake.hpp"
#include "game/slope/objTree.hpp"
#include "game/slope/slope_kinds.hpp"
#include "tests/support/alloc_counter.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

const snow::slope_kind& kind_at(int i) {
    return snow::slope_kinds()[static_cast<std::size_t>(i)];
}

bool is_obstacle(const snow::slope_kind& k) {
    return k.type().is_a(snow::objParObstacle::type()) ||
           k.type().is_a(snow::objParObstacleNoShadow::type());
}

struct slope_kind_contract : ::testing::TestWithParam<int> {
    test::running_game run{"rm_menu"};  // no rider, nothing on the slope
    const snow::slope_kind& kind = kind_at(GetParam());
    rt::world& w() { return run.w(); }
    void SetUp() override { run.g->context().spawner_on = false; }

    // One more of the kind where the spawner would put it, fresh random draws each time.
    void place_one() {
        rt::random_generator& rng = w().random;
        if (kind.where == snow::spawn_place::below_room) {
            const double px =
                static_cast<double>(rng.irandom(static_cast<std::int64_t>(w().room_width())));
            w().create(kind.type(), px, w().room_height() + kind.below);
        } else {
            w().create(kind.type(), w().view.x - 100 - static_cast<double>(rng.irandom(200)),
                       w().view.h + 200 - static_cast<double>(rng.irandom(400)));
        }
    }
    // A frame of a slope scrolling fast, topped up to the cap as the spawner would.
    void busy_frame() {
        run.g->globals().world_vsp = 12;
        if (w().count(kind.type()) < kind.cap) place_one();
        run.frame();
    }
};

TEST_P(slope_kind_contract, an_obstacle_made_on_top_of_another_is_removed_at_once) {
    if (!is_obstacle(kind)) GTEST_SKIP() << kind.type().name << " is not an obstacle";
    struct blocker {
        const char* family;
        const rt::object_type& (*type)();
    };
    for (const blocker b :
         {blocker{"shadowed", &snow::objTree::type}, blocker{"shadowless", &snow::objLake::type}}) {
        SCOPED_TRACE(std::string(kind.type().name) + " on a " + b.family + " obstacle");
        rt::Instance& under = w().create(b.type(), 300, 1000);
        ASSERT_TRUE(under.alive());
        const rt::Instance& made = w().create(kind.type(), 300, 1000);
        EXPECT_FALSE(made.alive());
        under.destroy();
        run.frame();
    }
}

TEST_P(slope_kind_contract, a_slope_full_of_it_allocates_nothing) {
    int most = 0;
    for (int i = 0; i < 900; ++i) {
        busy_frame();
        most = std::max(most, w().count(kind.type()));
    }
    ASSERT_GT(most, 0) << kind.type().name << " never stayed on the slope";
    const std::size_t before = test_support::allocations();
    for (int i = 0; i < 600; ++i) busy_frame();
    EXPECT_EQ(test_support::allocations() - before, 0u)
        << kind.type().name << ": its pool of " << kind.pool_size() << " for a cap of " << kind.cap
        << " ran out";
}

std::string kind_name(const ::testing::TestParamInfo<int>& info) {
    return kind_at(info.param).type().name;
}

INSTANTIATE_TEST_SUITE_P(every_kind, slope_kind_contract,
                         ::testing::Range(0, static_cast<int>(snow::slope_kinds().size())),
                         kind_name);

}  // namespace
