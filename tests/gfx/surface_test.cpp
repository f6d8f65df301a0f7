// Surfaces: ids that stay invalid once freed or lost, slots that are not reused while the
// frame's commands may still use them, their own coordinates while targeted, and misuse
// that is logged instead of crashing.
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "runtime/gfx/null_renderer.hpp"

namespace {

using namespace rt::gfx;

class surfaces : public ::testing::Test {
  protected:
    gfx_test::fixture_world w;
    rt::debug_log log;
    null_renderer r{w.sprites, gfx_test::make_atlas(), &log};
    void SetUp() override {
        r.begin_frame(450, 800);
        r.begin_world(0, 0, 450, 800);
    }
};

TEST_F(surfaces, freed_id_stays_invalid_when_its_slot_is_reused) {
    const surface_id s1 = r.surface_create(32, 32);
    ASSERT_TRUE(r.surface_exists(s1));
    r.surface_free(s1);
    EXPECT_FALSE(r.surface_exists(s1));
    r.end_frame();
    r.begin_frame(450, 800);
    const surface_id s2 = r.surface_create(16, 16);
    EXPECT_NE(s1, s2);
    EXPECT_FALSE(r.surface_exists(s1));
    EXPECT_TRUE(r.surface_exists(s2));
    // Freeing the stale id again must not free the new surface in the same slot.
    r.surface_free(s1);
    EXPECT_TRUE(r.surface_exists(s2));
    EXPECT_EQ(r.surface_slots().size(), 1u);
}

TEST_F(surfaces, slot_freed_this_frame_is_not_reused_before_the_next) {
    // The shadow pattern: create, draw, free, and again within one frame. The first
    // surface's texture is still needed when the frame is presented.
    const surface_id s1 = r.surface_create(450, 800);
    r.surface_draw(s1, 0, 0);
    r.surface_free(s1);
    const surface_id s2 = r.surface_create(450, 800);
    EXPECT_EQ(r.surface_slots().size(), 2u);
    EXPECT_TRUE(r.surface_slots()[0].used_this_frame);
    r.surface_free(s2);
    r.end_frame();
    r.begin_frame(450, 800);
    r.surface_create(450, 800);
    EXPECT_EQ(r.surface_slots().size(), 2u) << "a free slot from the last frame is reused";
}

TEST_F(surfaces, lost_surfaces_read_as_gone_and_can_be_made_again) {
    const surface_id s = r.surface_create(64, 64);
    r.surface_target(s);
    r.lose_surfaces();
    EXPECT_FALSE(r.surface_exists(s));
    // Drawing goes to the screen again, through the view.
    r.sprite(w.a, 0, 10, 10);
    EXPECT_EQ(r.frame().commands.back().target, backbuffer_target);
    // Calls on the lost id are ignored, with a line in the log.
    r.surface_target(s);
    r.surface_draw(s, 0, 0);
    r.surface_free(s);
    EXPECT_EQ(r.frame().commands.back().target, backbuffer_target);
    EXPECT_FALSE(log.lines().empty());
    const surface_id again = r.surface_create(64, 64);
    EXPECT_TRUE(r.surface_exists(again));
    EXPECT_NE(again, s);
    r.end_frame();
    EXPECT_EQ(r.last_frame_stats().surfaces_live, 1);
}

TEST_F(surfaces, a_target_uses_its_own_pixels_whatever_the_view) {
    r.begin_world(300, 1000, 450, 800);
    const surface_id s = r.surface_create(100, 100);
    r.surface_target(s);
    r.rectangle(10, 20, 30, 40, false);
    r.surface_reset_target();
    r.rectangle(310, 1020, 330, 1040, false);
    r.end_frame();
    const auto& v = r.frame().vertices;
    ASSERT_EQ(v.size(), 8u);
    EXPECT_FLOAT_EQ(v[0].x, 10);
    EXPECT_FLOAT_EQ(v[0].y, 20);
    EXPECT_FLOAT_EQ(v[4].x, 10);  // through the view again
    EXPECT_FLOAT_EQ(v[4].y, 20);
    EXPECT_EQ(r.frame().commands[0].target, 0);
    EXPECT_EQ(r.frame().commands[1].target, backbuffer_target);
}

TEST_F(surfaces, drawing_a_surface_into_itself_is_refused) {
    const surface_id s = r.surface_create(10, 10);
    r.surface_target(s);
    r.surface_draw(s, 0, 0);
    r.surface_reset_target();
    r.end_frame();
    EXPECT_EQ(r.last_frame_stats().draw_calls, 0);
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(surfaces, target_left_set_at_the_end_of_a_frame_is_reset) {
    const surface_id s = r.surface_create(10, 10);
    r.surface_target(s);
    r.end_frame();
    r.begin_frame(450, 800);
    r.begin_world(0, 0, 450, 800);
    r.sprite(w.a, 0, 10, 10);
    EXPECT_EQ(r.frame().commands.back().target, backbuffer_target);
}

TEST_F(surfaces, surface_draw_scales_and_tints) {
    const surface_id s = r.surface_create(40, 30);
    r.surface_draw(s, 5, 6, 2, 0.5, c_black, 0.3);
    r.end_frame();
    const auto& v = r.frame().vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[2].x, 85);
    EXPECT_FLOAT_EQ(v[2].y, 21);
    EXPECT_EQ(v[0].r, 0);
    EXPECT_EQ(v[0].a, 77);
    EXPECT_EQ(r.frame().commands[0].texture, surface_texture(0));
}

}  // namespace
