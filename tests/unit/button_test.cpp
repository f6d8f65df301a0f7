// The button base's entrance and the order in which defaults meet: the base's, then the
// child's, then the room's.
#include <gtest/gtest.h>

#include "game/rider/objPlayer.hpp"
#include "game/ui/level_end_buttons.hpp"
#include "game/ui/menu_buttons.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

TEST(button, without_an_entrance_set_it_stays_where_it_was_placed) {
    test::running_game run("rm_mountain");
    auto& b = run.w().create<snow::objButtonPlay>(100, 300);
    EXPECT_EQ(b.time, 120);
    EXPECT_EQ(b.tween, snow::ObjButton::tween_curve::out_bounce);
    EXPECT_DOUBLE_EQ(b.alpha_click, 0.9);
    run.frame();
    EXPECT_TRUE(run.w().tweens.active(b.id)) << "the entrance runs, from here to here";
    for (int i = 0; i < 121; ++i) {
        run.frame();
        ASSERT_DOUBLE_EQ(b.y, 300);
        ASSERT_DOUBLE_EQ(b.x, 100);
    }
    EXPECT_FALSE(run.w().tweens.active(b.id));
}

// Set 2 of the menu: below the room for its delay of 60 frames, then up within 30.
TEST(button, the_menus_entrance_sets_start_below_and_rise_in_turn) {
    struct row {
        int set;
        int still;   // frames after the jump that it stays below
        int moving;  // frames of motion
    };
    for (const row r : {row{1, 0, 60}, row{2, 60, 30}, row{3, 45, 30}, row{4, 30, 30}}) {
        test::running_game run("rm_menu");
        auto& b = run.w().create<snow::objButtonPlay>(225, 500);
        b.entrance_set = r.set;  // as the room's settings do, after creation
        const double below = run.w().room_height() + b.sprite_height();
        run.frame();  // the jump
        EXPECT_DOUBLE_EQ(b.y, below) << r.set;
        run.frame(r.still);
        EXPECT_DOUBLE_EQ(b.y, below) << r.set;
        run.frame(1);
        EXPECT_LT(b.y, below) << r.set;
        run.frame(r.moving - 1);
        EXPECT_DOUBLE_EQ(b.y, 500) << r.set;
        EXPECT_DOUBLE_EQ(b.x, 225) << r.set;
    }
}

TEST(button, a_childs_defaults_follow_the_bases_and_the_rooms_follow_both) {
    test::running_game run("rm_menu", rt::os_type::android);  // Revive needs the ad network
    // The room places the menu's play button with entrance set 1.
    const auto* play = run.w().first<snow::objButtonPlay>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->entrance_set, 1);
    run.frame(2);
    EXPECT_EQ(play->time, 60) << "the room's set wins over the base's 120";
    EXPECT_EQ(play->tween, snow::ObjButton::tween_curve::out_sine);
    run.enter("rm_mountain");
    run.w().first<snow::objPlayer>()->x = 5000;
    run.frame(2);
    EXPECT_DOUBLE_EQ(run.w().first<snow::objButtonRevive>()->alpha_click, 0.7)
        << "the child's value over the base's";
    EXPECT_DOUBLE_EQ(run.w().first<snow::objButtonHome>()->alpha_click, 0.9);
}

}  // namespace
