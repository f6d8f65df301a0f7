// The rider's contacts: an obstacle on its path ends the run (once), coins it touches are
// collected one per frame, also after the run has ended.
#include <gtest/gtest.h>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/globals.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/slope/elements.hpp"
#include "game/slope/objCoin.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

struct rider_contact : ::testing::Test {
    test::running_game run{"rm_mountain"};
    std::unique_ptr<snow::game>& g = run.g;
    rt::gfx::draw_recorder& canvas = run.canvas;

    rt::world& w() { return g->world(); }
    snow::objPlayer& rider() { return *w().first<snow::objPlayer>(); }
    template <class T>
    T& place(double x, double y) {
        T& t = w().create<T>(x, y);
        t.sprite_index = w().sprites().find("sprCoinShop");  // a 32x32 box about its centre
        return t;
    }
    void frame() { g->frame(canvas, 1080, 1920); }
};

TEST_F(rider_contact, an_obstacle_on_the_path_ends_the_run_of_either_family) {
    for (bool shadowless : {false, true}) {
        w().room_goto("rm_mountain");
        w().apply_pending_room();
        // Just above the rider: its path over the last frame runs up to y - vsp.
        if (shadowless)
            place<snow::objParObstacleNoShadow>(rider().x, rider().y - 20);
        else
            place<snow::objParObstacle>(rider().x, rider().y - 20);
        frame();
        EXPECT_TRUE(g->globals().game_over) << "shadowless " << shadowless;
        frame();
        EXPECT_EQ(g->globals().world_vsp, 0);
    }
}

TEST_F(rider_contact, an_obstacle_off_the_path_is_passed) {
    place<snow::objParObstacle>(rider().x + 100, rider().y - 20);
    place<snow::ParElement>(rider().x, rider().y);  // not an obstacle
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(g->globals().game_over);
}

TEST_F(rider_contact, coins_are_collected_one_per_frame_nearest_first_even_after_the_run) {
    g->context().spawner_on = false;  // only the coins placed here
    snow::Globals& gl = g->globals();
    gl.total_coins = 10;
    gl.game_over = true;  // collected all the same
    const double x = rider().x, y = rider().y;
    const rt::instance_id far = place<snow::objCoin>(x + 10, y).id;
    const rt::instance_id near = place<snow::objCoin>(x + 2, y).id;
    frame();
    EXPECT_FALSE(w().exists(near));
    EXPECT_TRUE(w().exists(far));
    EXPECT_EQ(gl.coins, 1);
    EXPECT_EQ(gl.total_coins, 11);
    EXPECT_EQ(gl.coins_collected, 1);
    EXPECT_EQ(gl.score, 5);
    frame();
    EXPECT_EQ(w().instance_number<snow::objCoin>(), 0);
    EXPECT_EQ(gl.coins, 2);
    EXPECT_EQ(gl.score, 10);
}

}  // namespace
