// Drop shadows: from the third frame of the room, silhouettes of the rider and of every
// shadowed slope element go into one layer in view coordinates, laid over the scene in
// black at 30% and released. Elements lean up-left from their base line.
#include <gtest/gtest.h>

#include "game/game_context.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/rider/obj_shadows.hpp"
#include "game/slope/elements.hpp"
#include "game/slope/objCoin.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

using rt::gfx::draw_record;

struct shadows : ::testing::Test {
    test::running_game run{"rm_mountain"};
    shadows() { run.g->context().spawner_on = false; }  // only the elements a case places
    rt::world& w() { return run.w(); }

    snow::ParElement& element(double x, double y, double xscale, double yscale) {
        auto& e = w().create<snow::ParElement>(x, y);
        e.sprite_index = w().sprites().find("snowboarder_board");  // 80 x 100
        e.image_xscale = xscale;
        e.image_yscale = yscale;
        e.image_index = 3;
        return e;
    }
    std::vector<draw_record> recorded(draw_record::kind k) const {
        std::vector<draw_record> out;
        for (const auto& r : run.canvas.records)
            if (r.what == k) out.push_back(r);
        return out;
    }
};

TEST_F(shadows, nothing_is_drawn_before_the_third_frame) {
    const auto& s = *w().first<snow::obj_shadows>();
    for (int frame = 1; frame <= 3; ++frame) {
        run.frame();
        const bool drawn = !recorded(draw_record::kind::surface).empty();
        EXPECT_EQ(drawn, frame == 3) << "frame " << frame;
        EXPECT_EQ(s.draw_flag, frame == 3);
    }
}

TEST_F(shadows, elements_lean_left_by_their_width_times_their_scale) {
    struct lean {
        double xscale, yscale;
        double left, right;  // of the shape's base, from the element's x
        double top_shift;    // of the top edge, leftward
        double height;
    } cases[] = {
        {1, 1, -40, 40, 80, 75},
        {0.5, 0.5, -20, 20, 20, 37.5},  // a quarter of the sprite's width
        {2, 1, -80, 80, 320, 75},
        {-1, 1, 40, -40, 80, 75},  // mirrored: corners swap, the lean stays leftward
        {1, -1, -40, 40, 80, -75},
    };
    run.frame(3);
    for (const lean& c : cases) {
        auto& e = element(200, 400, c.xscale, c.yscale);
        run.frame();
        const double vx = w().view.x, vy = w().view.y;
        const auto corners = recorded(draw_record::kind::sprite_corners);
        ASSERT_EQ(corners.size(), 1u) << c.xscale;
        const draw_record& r = corners[0];
        // Upper left in (x, y), lower right in (a, b); the element has scrolled up with the
        // slope during the frame.
        EXPECT_DOUBLE_EQ(r.x, e.x + c.left - vx - c.top_shift) << c.xscale;
        EXPECT_DOUBLE_EQ(r.y, e.y - vy - c.height) << c.xscale;
        EXPECT_DOUBLE_EQ(r.a, e.x + c.right - vx) << c.xscale;
        EXPECT_DOUBLE_EQ(r.b, e.y - vy) << c.xscale;
        EXPECT_EQ(r.frame, e.image_index);  // as it stands when drawn
        EXPECT_EQ(r.alpha, 1);
        e.destroy();
    }
}

TEST_F(shadows, one_layer_holds_the_rider_and_shadowed_elements_only) {
    run.frame(3);
    w().view.x = 30;  // the layer is in view coordinates
    element(100, 300, 1, 1);
    w().create<snow::objCoin>(150, 350).sprite_index = w().sprites().find("sprCoinShop");
    w().create<snow::objParObstacleNoShadow>(200, 300).sprite_index =
        w().sprites().find("snowboarder_board");
    run.frame();
    const auto& s = *w().first<snow::obj_shadows>();
    EXPECT_EQ(s.casters, 3);  // the rider, the element and the coin

    const auto comps = recorded(draw_record::kind::surface);
    ASSERT_EQ(comps.size(), 1u);
    const int layer = comps[0].id;
    const double vx = w().view.x, vy = w().view.y;
    EXPECT_EQ(comps[0].target, rt::gfx::no_surface);
    EXPECT_EQ(comps[0].x, vx);
    EXPECT_EQ(comps[0].y, vy);
    EXPECT_EQ(comps[0].col, rt::gfx::c_black);
    EXPECT_DOUBLE_EQ(comps[0].alpha, 0.3);
    EXPECT_EQ(run.canvas.surfaces_live(), 0) << "released after use";

    EXPECT_EQ(recorded(draw_record::kind::sprite_corners).size(), 2u);
    for (const auto& r : recorded(draw_record::kind::sprite_corners)) EXPECT_EQ(r.target, layer);

    // The rider: its seven layers of the current pose (no flames), bottom to top, a little
    // smaller, turned by 10 degrees, two pixels up, untinted.
    const auto& rider = *w().first<snow::objPlayer>();
    ASSERT_EQ(rider.pose, snow::objPlayer::pose_kind::right);
    const rt::sprite_id layers[] = {
        rider.snowboarder_board_right,  rider.snowboarder_boots_right,
        rider.snowboarder_pants_right,  rider.snowboarder_body_right,
        rider.snowboarder_gloves_right, rider.snowboarder_character_right,
        rider.snowboarder_head_right};
    int rider_shadows = 0;
    for (const auto& r : recorded(draw_record::kind::sprite)) {
        if (r.target != layer) continue;
        ASSERT_LT(rider_shadows, 7);
        EXPECT_EQ(r.id, static_cast<int>(layers[rider_shadows]));
        ++rider_shadows;
        EXPECT_EQ(r.frame, rider.image_index);
        EXPECT_DOUBLE_EQ(r.x, rider.x - vx);
        EXPECT_DOUBLE_EQ(r.y, rider.y - vy - 2);
        EXPECT_EQ(r.xscale, 0.95);
        EXPECT_EQ(r.yscale, 0.95);
        EXPECT_EQ(r.angle, 10);
        EXPECT_EQ(r.col, rt::gfx::c_white);
        EXPECT_EQ(r.alpha, 1);
    }
    EXPECT_EQ(rider_shadows, 7);
}

}  // namespace
