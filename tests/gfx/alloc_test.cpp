// Once the first frames have grown the batch storage, a busy frame allocates nothing:
// sprites, text, primitives, a surface made and freed (the shadow pattern) and particles.
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "runtime/gfx/null_renderer.hpp"
#include "runtime/gfx/particles.hpp"
#include "tests/support/alloc_counter.hpp"

namespace {

using namespace rt::gfx;

void busy_frame(null_renderer& r, const gfx_test::fixture_world& w, particle_system& ps, int type,
                rt::random_generator& rng, int n) {
    r.begin_frame(450, 800);
    r.begin_world(0, 0, 450, 800);
    for (int i = 0; i < n; ++i) r.sprite(i % 2 ? w.a : w.b, i, i % 450, i % 800, 1, 1, i);
    particle_emitter e;
    e.region(0, 450, 0, 0, emitter_shape::line);
    ps.burst(e, type, 20, rng);
    ps.step();
    ps.draw(r);
    const surface_id s = r.surface_create(450, 800);
    r.surface_target(s);
    r.surface_clear(c_black, 0);
    r.sprite_corners(w.a, 0, 0, 0, 10, 0, 12, 20, 2, 20, 1);
    r.surface_reset_target();
    r.surface_draw(s, 0, 0, 1, 1, c_black, 0.3);
    r.surface_free(s);
    r.begin_gui(450, 800);
    r.set_font(rt::gfx::font_id{0});
    r.circle(225, 40, 32, false);
    r.text(225, 26, "Tap to Turn\nPress to Slide", 1.5, 1.5);
    r.end_frame();
}

TEST(allocations, none_per_frame_after_warm_up) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    particle_system ps(2000);
    particle_type t;
    t.shape = particle_shape::snow;
    // Lives of at most 30 frames: from frame 30 on, as many die as are born.
    t.life_min = 10;
    t.life_max = 30;
    t.size_min = t.size_max = 0.1;
    const int type = ps.add_type(t);
    rt::random_generator rng(1);
    for (int i = 0; i < 40; ++i) busy_frame(r, w, ps, type, rng, 2000);
    const std::size_t before = test_support::allocations();
    for (int i = 0; i < 60; ++i) busy_frame(r, w, ps, type, rng, 2000);
    EXPECT_EQ(test_support::allocations() - before, 0u);
    EXPECT_GT(r.last_frame_stats().vertices, 2000 * 4);
}

TEST(allocations, the_counter_sees_allocations) {
    // Guards the test above: a counter that never moves would make it pass vacuously.
    const std::size_t before = test_support::allocations();
    // A direct call, kept in a volatile: an optimiser may drop a new-expression's
    // allocation it can see the end of, but not this.
    void* volatile p = ::operator new(sizeof(int));
    ::operator delete(p);
    EXPECT_EQ(test_support::allocations() - before, 1u);
}

}  // namespace
