// The one obstacle question of the slope: a path or a shape against both obstacle
// families, children included, and never against elements that are not obstacles.
#include "game/slope/obstacles.hpp"

#include <gtest/gtest.h>

#include "game/slope/elements.hpp"
#include "game/slope/objCoin.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

class objTestRock : public snow::objParObstacleNoShadow {  // a child of a family
    RT_OBJECT(objTestRock, snow::objParObstacleNoShadow)
};

struct obstacles : ::testing::Test {
    test::running_game run{"rm_menu"};
    rt::world& w() { return run.w(); }
    template <class T>
    rt::Instance& place(double x, double y) {
        T& t = w().create<T>(x, y);
        t.sprite_index = w().sprites().find("sprCoinShop");  // a 32x32 box about its centre
        return t;
    }
};

TEST_F(obstacles, a_path_or_a_shape_meets_either_family_and_nothing_else) {
    enum class what { obstacle, shadowless, child, element, coin };
    struct row {
        what placed;
        bool obstacle;
    };
    const row rows[] = {{what::obstacle, true},
                        {what::shadowless, true},
                        {what::child, true},
                        {what::element, false},
                        {what::coin, false}};
    for (const row& r : rows) {
        run.enter("rm_menu");
        rt::Instance* placed = nullptr;
        switch (r.placed) {
            case what::obstacle:
                placed = &place<snow::objParObstacle>(100, 100);
                break;
            case what::shadowless:
                placed = &place<snow::objParObstacleNoShadow>(100, 100);
                break;
            case what::child:
                placed = &place<objTestRock>(100, 100);
                break;
            case what::element:
                placed = &place<snow::ParElement>(100, 100);
                break;
            case what::coin:
                placed = &place<snow::objCoin>(100, 100);
                break;
        }
        const int row_index = static_cast<int>(r.placed);
        // A path crossing the box, one that ends short of it, one that grazes its edge.
        EXPECT_EQ(snow::obstacle_on_path(w(), 100, 60, 100, 140) == placed, r.obstacle)
            << row_index;
        EXPECT_EQ(snow::obstacle_on_path(w(), 100, 20, 100, 80), nullptr) << row_index;
        EXPECT_EQ(snow::obstacle_on_path(w(), 116, 20, 116, 200) == placed, r.obstacle)
            << row_index;
        // A shape placed over the box, and beside it.
        rt::Instance& probe = place<snow::ParElement>(0, 0);
        EXPECT_EQ(snow::obstacle_at(probe, 120, 100) == placed, r.obstacle) << row_index;
        EXPECT_EQ(snow::obstacle_at(probe, 140, 100), nullptr) << row_index;
        // The asker never meets itself.
        EXPECT_EQ(snow::obstacle_on_path(w(), 100, 60, 100, 140, placed), nullptr) << row_index;
    }
}

}  // namespace
