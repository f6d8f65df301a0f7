// What a particle costs a frame: emission, one step and the draw into the batch (null
// renderer, generated atlas), for the two kinds the slope has by the thousand.
//
//   spray     the busiest slope's sprays: ten skiers' streams and the rider's slide spray,
//             about 4,000 particles, straight flight, fixed orientation
//   snowfall  3,000 flakes that wiggle as they fall
//
// As a benchmark it reports the time per frame and, as counters, the time per particle,
// the particles alive and the heap allocations per frame. Run with `--frames N SCENE` it
// runs that scene for N frames after a warm-up and prints the mean particle count, for
// bench/instructions to count instructions under callgrind.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "runtime/gfx/null_renderer.hpp"
#include "runtime/gfx/particles.hpp"
#include "tests/support/alloc_counter.hpp"

namespace {

using namespace rt::gfx;

particle_type spray_type(double dir_min, double dir_max, double orient_max, double speed_max,
                         int life_max) {
    particle_type t;
    t.shape = particle_shape::snow;
    t.size_min = 0;
    t.size_max = 0.05;
    t.xscale = t.yscale = 2;
    t.one_color({247, 255, 254}).alphas(0, 1, 0);
    t.speed_min = 0;
    t.speed_max = speed_max;
    t.dir_min = dir_min;
    t.dir_max = dir_max;
    t.orient_min = orient_max > 110 ? 0 : 70;
    t.orient_max = orient_max;
    t.life_min = 6;
    t.life_max = life_max;
    return t;
}

particle_type flake_type() {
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
    t.life_min = 60;
    t.life_max = 400;
    return t;
}

enum class scene_kind { spray, snowfall };

struct scene {
    rt::sprite_table sprites;
    rt::debug_log log;
    std::unique_ptr<null_renderer> r;
    particle_system ps{8000};
    rt::random_generator rng{7};
    scene_kind kind;
    int skier = -1, rider = -1, flake = -1;
    long frames_run = 0, particles_run = 0;

    explicit scene(scene_kind k) : kind(k) {
        std::string error;
        if (!sprites.load_file(SNOW_ASSETS_SPRITES, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        r = std::make_unique<null_renderer>(sprites, SNOW_GFX_ASSETS_DIR, &log);
        skier = ps.add_type(spray_type(80, 100, 110, 25, 20));
        rider = ps.add_type(spray_type(180, 360, 360, 5, 60));
        flake = ps.add_type(flake_type());
        for (int i = 0; i < 500; ++i) frame();  // the streams reach their steady crowd
        frames_run = particles_run = 0;
    }

    void emit() {
        if (kind == scene_kind::snowfall) {
            particle_emitter top;
            top.region(0, 450, 0, 800, emitter_shape::rectangle);
            ps.burst(top, flake, 13, rng);  // 13 a frame over a mean life of 230: 3,000
            return;
        }
        for (int s = 0; s < 10; ++s) {
            particle_emitter at;
            at.point(40 + s * 40, 100 + s * 60);
            ps.burst(at, skier, 20, rng);
        }
        particle_emitter side;
        side.line(225, 588, 325, 588);
        ps.burst(side, rider, 50, rng);
    }

    void frame() {
        emit();
        ps.step();
        r->begin_frame(450, 800);
        r->begin_world(0, 0, 450, 800);
        ps.draw(*r);
        r->end_frame();
        ++frames_run;
        particles_run += ps.count();
    }
};

// Kept out of line so that a profile shows one frame as one call.
[[gnu::noinline]] void particle_frame(scene& s) {
    s.frame();
}

void run(benchmark::State& state, scene_kind k) {
    scene s(k);
    long frames = 0;
    std::size_t in_frames = 0;
    for (auto _ : state) {
        const std::size_t before = test_support::allocations();
        particle_frame(s);
        in_frames += test_support::allocations() - before;
        ++frames;
    }
    const double mean =
        frames ? static_cast<double>(s.particles_run) / static_cast<double>(s.frames_run) : 0;
    state.counters["particles"] = mean;
    // Seconds per particle-frame: the benchmark's time divided by the particles drawn.
    state.counters["per_particle"] =
        benchmark::Counter(static_cast<double>(s.particles_run),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(in_frames) / static_cast<double>(frames) : 0;
}

void spray(benchmark::State& state) {
    run(state, scene_kind::spray);
}
void snowfall(benchmark::State& state) {
    run(state, scene_kind::snowfall);
}
BENCHMARK(spray)->Unit(benchmark::kMicrosecond);
BENCHMARK(snowfall)->Unit(benchmark::kMicrosecond);

int run_frames(const char* count, const char* name) {
    char* end = nullptr;
    const long n = std::strtol(count, &end, 10);
    const bool known = std::strcmp(name, "spray") == 0 || std::strcmp(name, "snowfall") == 0;
    if (!*count || *end || n < 0 || n > 1000000 || !known) {
        std::fprintf(stderr, "usage: particle_bench --frames N spray|snowfall\n");
        return 2;
    }
    scene s(std::strcmp(name, "spray") == 0 ? scene_kind::spray : scene_kind::snowfall);
    for (long i = 0; i < n; ++i) particle_frame(s);
    std::printf("particles per frame: %.1f\n",
                n ? static_cast<double>(s.particles_run) / static_cast<double>(n) : 0.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--frames") == 0)
        return argc == 4 ? run_frames(argv[2], argv[3]) : run_frames("", "");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
