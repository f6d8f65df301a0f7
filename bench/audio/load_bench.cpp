// Loading the game's generated sounds: decoded for the desktop, only measured for the
// headless sim, whose hundreds of scenario runs each load the whole table at start-up.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "runtime/audio/sound_table.hpp"

namespace {

void load_game_sounds(benchmark::State& state, rt::sound_loading how) {
    rt::debug_log log;
    const std::vector<std::string> names = rt::sound_table::read_list(SNOW_SOUND_LIST, log);
    if (names.empty() || !std::filesystem::exists(SNOW_SOUNDS_DIR)) {
        state.SkipWithError("no generated sounds: build snow_sounds first");
        return;
    }
    double samples = 0;
    for (auto _ : state) {
        rt::sound_table t;
        t.load(SNOW_SOUNDS_DIR, names, log, how);
        samples = 0;
        for (int i = 0; i < t.size(); ++i)
            samples += static_cast<double>(t.data(static_cast<rt::sound_id>(i)).samples.size());
        benchmark::DoNotOptimize(t);
    }
    state.counters["sounds"] = static_cast<double>(names.size());
    state.counters["decoded_MB"] = samples * 2 / 1e6;
}

void load_decoded(benchmark::State& state) {
    load_game_sounds(state, rt::sound_loading::samples);
}
void load_lengths_only(benchmark::State& state) {
    load_game_sounds(state, rt::sound_loading::lengths);
}
BENCHMARK(load_decoded)->Unit(benchmark::kMillisecond);
BENCHMARK(load_lengths_only)->Unit(benchmark::kMillisecond);

}  // namespace
