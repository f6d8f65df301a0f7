// A whole game frame on the CPU: the run on the mountain with the rider, the snowfall and
// the heads-up display, drawn into the null renderer (the same batches the GL renderer
// gets). The rider is kept on the slope and the run never ends, so every iteration is a
// frame of play. Reports the time per frame, draw calls and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/game.hpp"
#include "game/globals.hpp"
#include "runtime/core/field_access.hpp"
#include "runtime/gfx/null_renderer.hpp"
#include "tests/support/alloc_counter.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

struct run_on_the_mountain {
    test_support::temp_folder data{"frame_bench"};  // declared first: it goes last
    std::unique_ptr<snow::game> g;
    std::unique_ptr<rt::gfx::null_renderer> r;

    run_on_the_mountain() {
        if (data.path().empty()) std::abort();  // never fall back to a shared folder
        snow::game_config c;
        c.assets_dir = SNOW_ASSETS_DIR;
        c.sounds_dir = SNOW_BUILD_ASSETS_DIR "/sounds";
        c.data_dir = data.path();
        g = std::make_unique<snow::game>(c);
        r = std::make_unique<rt::gfx::null_renderer>(g->world().sprites(),
                                                     SNOW_BUILD_ASSETS_DIR "/gfx", &g->world().log);
        g->start();
        g->world().room_goto("rm_mountain");
        g->world().apply_pending_room();
    }
    void frame() {
        // Back to the middle of the slope each frame, so the run goes on for ever.
        g->world().for_each([](rt::Instance& i) {
            if (std::string_view(i.object().name) == "objPlayer") i.x = 300;
        });
        g->frame(*r, 450, 800);
    }
};

void game_frame(benchmark::State& state) {
    run_on_the_mountain run;
    for (int i = 0; i < 600; ++i) run.frame();  // ten seconds in: the snowfall is full
    long frames = 0;
    std::size_t in_frames = 0;
    for (auto _ : state) {
        const std::size_t before = test_support::allocations();
        run.frame();
        in_frames += test_support::allocations() - before;
        ++frames;
    }
    const rt::gfx::frame_stats st = run.r->last_frame_stats();
    state.counters["draw_calls"] = st.draw_calls;
    state.counters["vertices"] = st.vertices;
    state.counters["game_over"] = run.g->globals().game_over;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(in_frames) / static_cast<double>(frames) : 0;
}
BENCHMARK(game_frame)->Unit(benchmark::kMicrosecond);

// The same run after it ended: the level-end panel at rest over the slope, its five
// buttons, the texts and the yeti, with the seven-layer rider still drawn.
void game_frame_panel_up(benchmark::State& state) {
    run_on_the_mountain run;
    for (int i = 0; i < 600; ++i) run.frame();
    run.g->world().for_each([](rt::Instance& i) {
        if (std::string_view(i.object().name) == "objPlayer") i.x = 5000;  // off the slope
    });
    for (int i = 0; i < 130; ++i) run.g->frame(*run.r, 450, 800);  // the panel comes to rest
    long frames = 0;
    std::size_t in_frames = 0;
    for (auto _ : state) {
        const std::size_t before = test_support::allocations();
        run.g->frame(*run.r, 450, 800);
        in_frames += test_support::allocations() - before;
        ++frames;
    }
    const rt::gfx::frame_stats st = run.r->last_frame_stats();
    state.counters["draw_calls"] = st.draw_calls;
    state.counters["vertices"] = st.vertices;
    state.counters["game_over"] = run.g->globals().game_over;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(in_frames) / static_cast<double>(frames) : 0;
}
BENCHMARK(game_frame_panel_up)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
