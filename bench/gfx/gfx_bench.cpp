// Building a busy frame: 5,000 sprites and 5,000 particles on the world layer plus the
// heads-up display, through the null renderer with the generated atlas. Reports the CPU
// time per frame and, as counters, the draw calls, texture binds, vertices and heap
// allocations per frame once warmed up (operator new is counted in this binary).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/gfx/null_renderer.hpp"
#include "runtime/gfx/particles.hpp"
#include "tests/support/alloc_counter.hpp"

namespace {

using namespace rt::gfx;

struct scene {
    rt::sprite_table sprites;
    rt::debug_log log;
    std::unique_ptr<null_renderer> r;
    particle_system snow{6000};
    int flake = -1;
    rt::random_generator rng{1};
    std::vector<rt::sprite_id> ids;

    scene() {
        std::string error;
        if (!sprites.load_file(SNOW_ASSETS_SPRITES, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        r = std::make_unique<null_renderer>(sprites, SNOW_GFX_ASSETS_DIR, &log);
        for (size_t i = 0; i < sprites.size(); ++i) ids.push_back(static_cast<rt::sprite_id>(i));
        particle_type t;
        t.shape = particle_shape::snow;
        t.size_min = 0.1;
        t.size_max = 0.15;
        t.one_color(c_white).alphas(0, 1, 0);
        t.speed_min = 1;
        t.speed_max = 5;
        t.dir_min = 260;
        t.dir_max = 280;
        t.dir_wiggle = 1;
        t.orient_min = 70;
        t.orient_max = 110;
        t.life_min = t.life_max = 100;
        flake = snow.add_type(t);
        particle_emitter e;
        e.region(0, 450, 0, 800, emitter_shape::rectangle);
        snow.burst(e, flake, 5000, rng);  // 5,000 alive, topped up as they die
    }

    void frame() {
        particle_emitter top;
        top.region(0, 450, 0, 0, emitter_shape::line);
        snow.burst(top, flake, 50, rng);
        snow.step();
        r->begin_frame(450, 800);
        r->begin_world(0, 0, 450, 800);
        const int n = static_cast<int>(ids.size());
        for (int i = 0; i < 5000; ++i)
            r->sprite(n ? ids[static_cast<size_t>(i % n)] : rt::sprite_id{0}, i, (i * 37) % 450,
                      (i * 91) % 800, 1, 1, (i % 8) * 5.0);
        snow.draw(*r);
        r->begin_gui(450, 800);
        r->set_font(rt::gfx::font_id{0});
        r->set_color({64, 64, 64});
        r->set_alpha(0.3);
        r->circle(225, 40, 32, false);
        r->set_alpha(1);
        r->set_color(c_white);
        r->text(225, 26, "1234");
        r->text(225, 580, "Tap to Turn\nPress to Slide", 1.5, 1.5);
        r->end_frame();
    }
};

void build_frame(benchmark::State& state) {
    scene s;
    for (int i = 0; i < 120; ++i) s.frame();  // warm-up: storage grows to its size
    long frames = 0;
    std::size_t in_frames = 0;
    for (auto _ : state) {
        const std::size_t before = test_support::allocations();
        s.frame();
        in_frames += test_support::allocations() - before;
        ++frames;
    }
    const frame_stats st = s.r->last_frame_stats();
    state.counters["draw_calls"] = st.draw_calls;
    state.counters["texture_binds"] = st.texture_binds;
    state.counters["vertices"] = st.vertices;
    state.counters["particles"] = s.snow.count();
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(in_frames) / static_cast<double>(frames) : 0;
}
BENCHMARK(build_frame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
