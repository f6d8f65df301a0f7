// Batching: a new draw call only when the texture, the blend mode or the target changes;
// primitives, text, layers, tint, silhouettes and four-corner sprites never break a batch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fixture.hpp"
#include "runtime/gfx/null_renderer.hpp"
#include "runtime/gfx/rounding.hpp"

namespace {

using namespace rt::gfx;

struct batch_case {
    const char* name;
    std::function<void(null_renderer&, const gfx_test::fixture_world&)> draw;
    int draw_calls;
    int texture_binds;
    int target_switches;
};

class batching : public ::testing::TestWithParam<batch_case> {};

TEST_P(batching, counts_match) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    r.begin_frame(450, 800);
    r.begin_world(0, 0, 450, 800);
    GetParam().draw(r, w);
    r.end_frame();
    const frame_stats s = r.last_frame_stats();
    EXPECT_EQ(s.draw_calls, GetParam().draw_calls);
    EXPECT_EQ(s.texture_binds, GetParam().texture_binds);
    EXPECT_EQ(s.target_switches, GetParam().target_switches);
}

const batch_case cases[] = {
    {"primitives_and_text_join_the_sprite_batch",
     [](null_renderer& r, const gfx_test::fixture_world& w) {
         r.sprite(w.a, 0, 10, 10);
         r.rectangle(0, 0, 5, 5, false);
         r.rectangle(0, 0, 50, 50, true);
         r.circle(20, 20, 8, false);
         r.circle(20, 20, 8, true);
         r.line(0, 0, 30, 30, 4);
         r.text(5, 5, "Hi\nthere");
         r.sprite(w.a, 1, 40, 10, 2, 2, 45, {10, 20, 30}, 0.5);
     },
     1, 1, 0},
    {"primitive_after_page_1_uses_page_1_white",
     [](null_renderer& r, const gfx_test::fixture_world& w) {
         r.sprite(w.b, 0, 10, 10);
         r.rectangle(0, 0, 5, 5, false);
         r.sprite(w.b, 0, 10, 10);
     },
     1, 1, 0},
    {"each_page_change_breaks",
     [](null_renderer& r, const gfx_test::fixture_world& w) {
         r.sprite(w.a, 0, 10, 10);
         r.sprite(w.b, 0, 10, 10);
         r.sprite(w.a, 0, 10, 10);
     },
     3, 3, 0},
    {"blend_change_breaks_same_texture",
     [](null_renderer& r, const gfx_test::fixture_world& w) {
         r.sprite(w.a, 0, 10, 10);
         r.set_blend(blend_mode::additive);
         r.sprite(w.a, 0, 10, 10);
         r.rectangle(0, 0, 4, 4, false);
         r.set_blend(blend_mode::normal);
         r.sprite(w.a, 0, 10, 10);
     },
     3, 1, 0},
    {"setting_the_same_blend_again_does_not_break",
     [](null_renderer& r, const gfx_test::fixture_world& w) {
         r.sprite(w.a, 0, 10, 10);
         r.set_blend(blend_mode::normal);
         r.sprite(w.a, 0, 10, 10);
     },
     1, 1, 0},
    {"layer_change_does_not_break",
     [](null_renderer& r, const gfx_test::fixture_world& w) {
         r.sprite(w.a, 0, 10, 10);
         r.begin_gui(450, 800);
         r.sprite(w.a, 0, 10, 10);
         r.text(0, 0, "12");
     },
     1, 1, 0},
    {"silhouette_and_corners_join",
     [](null_renderer& r, const gfx_test::fixture_world& w) {
         r.sprite_silhouette(w.a, 0, 10, 10, 1, 1, 0, c_black, 1);
         r.sprite(w.a, 0, 10, 10);
         r.sprite_corners(w.a, 0, 0, 0, 10, 0, 12, 20, 2, 20, 1);
         r.shape(particle_shape::snow, 5, 5, 0.1, 0.1, 30, c_white, 0.5);
     },
     1, 1, 0},
    {"surface_target_round_trip",
     [](null_renderer& r, const gfx_test::fixture_world& w) {
         r.sprite(w.a, 0, 10, 10);
         const surface_id s = r.surface_create(64, 64);
         r.surface_target(s);
         r.surface_clear(c_black, 0);
         r.sprite(w.a, 0, 10, 10);
         r.rectangle(0, 0, 4, 4, false);
         r.surface_reset_target();
         r.sprite(w.a, 0, 10, 10);
         r.surface_draw(s, 0, 0, 1, 1, c_black, 0.3);
         r.surface_free(s);
     },
     // (clear) page 0 in s, moved to the front | page 0 | page 0 | surface s
     4, 2, 1},
    {"a_surface_shown_before_it_is_redrawn_keeps_the_order",
     [](null_renderer& r, const gfx_test::fixture_world& w) {
         const surface_id s = r.surface_create(64, 64);
         r.surface_draw(s, 0, 0);  // what s held before this frame
         r.surface_target(s);
         r.sprite(w.a, 0, 10, 10);
         r.surface_reset_target();
         r.sprite(w.a, 0, 10, 10);
     },
     // surface s | page 0 in s | page 0
     3, 2, 2},
    {"a_pass_reading_a_surface_drawn_by_a_pass_that_stays_stays_too",
     [](null_renderer& r, const gfx_test::fixture_world& w) {
         const surface_id s = r.surface_create(64, 64), t = r.surface_create(64, 64);
         r.surface_draw(s, 0, 0);
         r.surface_target(s);  // stays: s was shown before
         r.sprite(w.a, 0, 10, 10);
         r.surface_reset_target();
         r.surface_target(t);  // reads the new s: must stay behind the pass into s
         r.surface_draw(s, 0, 0);
         r.surface_reset_target();
         r.surface_draw(t, 0, 0);
     },
     4, 4, 3},
    {"primitive_after_a_surface_draw_goes_back_to_a_page",
     [](null_renderer& r, const gfx_test::fixture_world& w) {
         const surface_id s = r.surface_create(8, 8);
         r.surface_draw(s, 0, 0);
         r.rectangle(0, 0, 4, 4, false);
     },
     2, 2, 0},
    // One call's 16-bit indices reach 16,384 quads; a longer batch takes another call.
    {"a_batch_of_as_many_quads_as_the_indices_reach_is_one_call",
     [](null_renderer& r, const gfx_test::fixture_world&) {
         for (std::uint32_t i = 0; i < max_quads_per_draw; ++i) r.rectangle(0, 0, 4, 4, false);
     },
     1, 1, 0},
    {"a_batch_past_what_the_indices_reach_takes_a_second_call",
     [](null_renderer& r, const gfx_test::fixture_world&) {
         for (std::uint32_t i = 0; i <= max_quads_per_draw; ++i) r.rectangle(0, 0, 4, 4, false);
     },
     2, 1, 0},
    {"missing_art_draws_a_box_in_the_batch",
     [](null_renderer& r, const gfx_test::fixture_world& w) {
         r.sprite(w.a, 0, 10, 10);
         r.sprite(w.missing, 0, 10, 10);
         r.sprite(w.a, 0, 10, 10);
     },
     1, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(sequences, batching, ::testing::ValuesIn(cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The geometry of one sprite through the view: origin, scale and the view offset.
TEST(batch_geometry, sprite_corners_through_the_view) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    r.begin_frame(900, 1600);            // the render surface at twice the view
    r.begin_world(100, 50, 450, 800);    // view at (100, 50)
    r.sprite(w.a, 3, 120, 70, 2, 1, 0);  // frame 3 wraps to frame 1
    r.end_frame();
    const auto& v = r.frame().vertices;
    ASSERT_EQ(v.size(), 4u);
    // Room (120, 70) is view (20, 20), target (40, 40); the 10 x 20 sprite with origin
    // (5, 10) at xscale 2 spans room x 110..130, y 60..80.
    // Corners top-left, top-right, bottom-right, bottom-left.
    const float want[4][2] = {{20, 20}, {60, 20}, {60, 60}, {20, 60}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, want[i][0]) << "corner " << i;
        EXPECT_FLOAT_EQ(v[i].y, want[i][1]) << "corner " << i;
    }
    // Frame 1 of A lies at x 28..48 of the 64-pixel page.
    EXPECT_FLOAT_EQ(v[0].u, 28.f / 64);
    EXPECT_FLOAT_EQ(v[2].u, 48.f / 64);
}

// A filled circle is a fan of triangles, each stored as a quad whose fourth corner repeats
// its third, so that the quad's second triangle covers nothing.
TEST(batch_geometry, triangles_are_quads_with_the_third_corner_repeated) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    r.begin_frame(450, 800);
    r.begin_gui(450, 800);
    r.circle(100, 200, 8, false);
    r.end_frame();
    const auto& v = r.frame().vertices;
    const size_t segments = 16;  // 12 + radius / 2
    ASSERT_EQ(v.size(), segments * 4);
    for (size_t k = 0; k < segments; ++k) {
        const vertex* q = &v[k * 4];
        EXPECT_FLOAT_EQ(q[0].x, 100) << "triangle " << k << " starts at the centre";
        EXPECT_FLOAT_EQ(q[0].y, 200) << "triangle " << k;
        EXPECT_NEAR(std::hypot(q[2].x - 100, q[2].y - 200), 8, 1e-4) << "triangle " << k;
        EXPECT_EQ(std::memcmp(&q[2], &q[3], sizeof(vertex)), 0) << "triangle " << k;
        if (k > 0) {
            EXPECT_EQ(std::memcmp(&q[1], &v[k * 4 - 2], sizeof(vertex)), 0)
                << "triangle " << k << " goes on from the one before";
        }
    }
}

// A quad wholly beyond one edge of the target shows nothing and is left out; one that
// reaches in by a pixel, or lies across a corner, is kept. The 10 x 20 sprite A has its
// origin at (5, 10).
TEST(batch_geometry, quads_wholly_off_the_target_are_left_out) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    const struct {
        double x, y;
        bool kept;
    } quads[] = {
        {-6, 100, false}, {-4, 100, true},   {456, 100, false}, {454, 100, true}, {100, -11, false},
        {100, -9, true},  {100, 811, false}, {100, 809, true},  {-4, -9, true},   {-6, 900, false},
    };
    for (const auto& c : quads) {
        r.begin_frame(450, 800);
        r.begin_gui(450, 800);
        r.sprite(w.a, 0, c.x, c.y);
        r.rectangle(c.x - 5, c.y - 10, c.x + 5, c.y + 10, false);  // the same area
        r.end_frame();
        EXPECT_EQ(r.frame().vertices.size(), c.kept ? 8u : 0u) << c.x << ", " << c.y;
    }
}

TEST(batch_geometry, rotation_is_counter_clockwise_with_y_down) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    r.begin_frame(450, 800);
    r.begin_gui(450, 800);
    r.sprite(w.a, 0, 100, 100, 1, 1, 90);
    r.end_frame();
    const auto& v = r.frame().vertices;
    // The top-left corner (-5, -10 from the origin) turns a quarter counter-clockwise on
    // the screen: to (-10, +5).
    EXPECT_NEAR(v[0].x, 90, 1e-4);
    EXPECT_NEAR(v[0].y, 105, 1e-4);
}

TEST(batch_geometry, tint_alpha_and_silhouette_reach_the_vertices) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    r.begin_frame(450, 800);
    r.begin_gui(450, 800);
    r.sprite(w.a, 0, 0, 0, 1, 1, 0, {10, 20, 30}, 0.5);
    r.sprite_silhouette(w.a, 0, 0, 0, 1, 1, 0, {1, 2, 3}, 1);
    r.set_color({200, 100, 50});
    r.set_alpha(0.25);
    r.rectangle(0, 0, 10, 10, false);
    r.end_frame();
    const auto& v = r.frame().vertices;
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].r, 10);
    EXPECT_EQ(v[0].a, 128);
    EXPECT_EQ(v[0].fill, 0);
    EXPECT_EQ(v[4].b, 3);
    EXPECT_EQ(v[4].fill, 255);
    EXPECT_EQ(v[8].g, 100);
    EXPECT_EQ(v[8].a, 64);
    // The rectangle samples the white block's texel centre.
    EXPECT_FLOAT_EQ(v[8].u, 2.5f / 64);
}

TEST(batch_geometry, a_new_frame_starts_empty) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    for (int i = 0; i < 2; ++i) {
        r.begin_frame(450, 800);
        r.begin_gui(450, 800);
        r.sprite(w.a, 0, 0, 0);
        r.end_frame();
    }
    EXPECT_EQ(r.last_frame_stats().vertices, 4);
    EXPECT_EQ(r.frames(), 2);
}

// Far past the storage the canvas starts with (16,384 vertices): every quad keeps its
// place through the growth, and a copy of the frame keeps it after the next frame.
TEST(batch_storage, growth_and_copies_keep_every_vertex) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    constexpr int quads = 5000;
    r.begin_frame(450, 800);
    r.begin_gui(450, 800);
    for (int i = 0; i < quads; ++i) {
        r.set_alpha((i % 256) / 255.0);
        r.rectangle(i % 400, i / 400, i % 400 + 1, i / 400 + 1, false);
    }
    r.end_frame();
    const frame_data copy = r.frame();
    ASSERT_EQ(copy.vertices.size(), static_cast<size_t>(quads) * 4);
    r.begin_frame(450, 800);
    r.begin_gui(450, 800);
    r.rectangle(0, 0, 5, 5, false);
    r.end_frame();
    ASSERT_EQ(r.frame().vertices.size(), 4u);
    for (int i = 0; i < quads; ++i) {
        const vertex& v = copy.vertices[static_cast<size_t>(i) * 4];
        ASSERT_EQ(v.x, static_cast<float>(i % 400)) << "quad " << i;
        ASSERT_EQ(v.y, static_cast<float>(i / 400)) << "quad " << i;
        ASSERT_EQ(v.a, i % 256) << "quad " << i;
        const vertex& last = copy.vertices[static_cast<size_t>(i) * 4 + 3];
        ASSERT_EQ(last.y, static_cast<float>(i / 400 + 1)) << "quad " << i;
    }
}

// Opacity and colour channels are rounded for every vertex without a library call; the
// result must be std::lround's, halves away from zero, at every edge.
TEST(batch_storage, rounding_matches_lround) {
    const double next_below_half = std::nextafter(0.5, 0.0);
    const double just_above = std::nextafter(254.5, 255.0);
    // clang-format off
    const double values[] = {0, 0.25, 0.5, 1.5, 2.5, 127.5, 254.5, 254.49, 255, 1e-300, 3.49,
                             2e9, -0.5, -1.5, -2.49, 1e15, -1e15, next_below_half, just_above};
    // clang-format on
    for (double x : values) EXPECT_EQ(round_half_away(x), std::lround(x)) << x;
}

}  // namespace
