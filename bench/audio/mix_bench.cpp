// The device thread's cost: mixing one device buffer (1024 frames, about 23 ms of sound)
// with every game voice busy, half of them ramping their gain. The budget for this is
// the buffer's own length; the figure shows how little of it the mix takes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/audio/voice_manager.hpp"

namespace {

// A second of a quiet tone, mono or stereo.
rt::sound_data tone(int channels, double hz) {
    rt::sound_data d;
    d.channels = channels;
    const int frames = 44100;
    d.samples.resize(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            d.samples[static_cast<size_t>(i * channels + c)] =
                static_cast<std::int16_t>(3000 * std::sin(i * hz * 6.283185307 / 44100));
    return d;
}

void mix_full_budget(benchmark::State& state) {
    rt::sound_table table;
    const rt::sound_id mono = table.add("mono", tone(1, 440));
    const rt::sound_id stereo = table.add("stereo", tone(2, 330));
    rt::voice_manager voices(table);
    for (int i = 0; i < rt::voice_manager::default_budget; ++i) {
        const rt::voice_id v = voices.play(i % 2 ? mono : stereo, 100, true);
        if (i % 2) voices.set_gain(v, 0.2, 100000);  // ramps still running while mixing
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        voices.output_mixer().mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = voices.output_mixer().sounding();
}
BENCHMARK(mix_full_budget)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
